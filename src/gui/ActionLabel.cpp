#include "ActionLabel.h"

#include <QMouseEvent>

TActionLabel::TActionLabel(const QString& objectName, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
}

void TActionLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TActionLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    SetUnderlined(true);
}

void TActionLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    SetUnderlined(false);
}

void TActionLabel::SetUnderlined(bool underlined) {
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}
