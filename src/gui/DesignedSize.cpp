/*
 * Pins a window to the larger of its designed size and its layout's minimum size hint, taken per
 * dimension, and refits it from an event filter.
 */
#include "DesignedSize.h"

#include <QEvent>
#include <QWidget>

TDesignedSize::TDesignedSize(QWidget* window, QSize designed)
    : QObject(window), m_window(window), m_designed(designed) {
    window->installEventFilter(this);
    Fit();
}

bool TDesignedSize::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutRequest: // a caption's text changed
        if (watched == m_window)
            Fit();
        break;
    default:
        break;
    }
    return false;
}

void TDesignedSize::Fit() {
    const QSize size = m_designed.expandedTo(m_window->minimumSizeHint());
    // An unchanged size is not set again on every layout request.
    if (m_window->minimumSize() != size || m_window->maximumSize() != size)
        m_window->setFixedSize(size);
}
