#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal dialog from inside its event loop, as soon as the dialog shows: at
// every pass of the event loop it looks for a shown modal widget, then runs the action once.
// A dialog that never shows leaves the action unrun; the timer ends with this object.
class TModalAction {
public:
    explicit TModalAction(std::function<void(QWidget*)> action) : m_action(std::move(action)) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            m_timer.stop();
            Ran = true;
            m_action(modal);
        });
        m_timer.start();
    }
    TModalAction(const TModalAction&) = delete;
    TModalAction& operator=(const TModalAction&) = delete;

    bool Ran = false;

private:
    std::function<void(QWidget*)> m_action;
    QTimer m_timer;
};
