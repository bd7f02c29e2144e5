#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a window of fixed size at its designed size, or larger by just what its captions need
// with the style, font and texts in use; refitted when any of them changes.
class TDesignedSize final : public QObject {
    Q_OBJECT
public:
    TDesignedSize(QWidget* window, QSize designed);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QWidget* m_window;
    QSize m_designed;
};
