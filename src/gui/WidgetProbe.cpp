#include "WidgetProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

namespace {
QWidget* FindWidget(const QString& objectName) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->objectName() == objectName)
            return window;
    for (QWidget* window : windows)
        if (auto* found = window->findChild<QWidget*>(objectName))
            return found;
    return nullptr;
}

QString TextOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return widget->isWindow() ? widget->windowTitle() : QString();
}
} // namespace

QString DescribeWidget(const QString& objectName) {
    const QWidget* widget = FindWidget(objectName);
    if (!widget)
        return QStringLiteral("missing");
    if (!widget->isVisible())
        return QStringLiteral("hidden");
    const QWindow* window = widget->window()->windowHandle();
    if (!window || !window->isExposed())
        return QStringLiteral("mapping");
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(widget->hasFocus() ? QStringLiteral("focused") : QStringLiteral("shown"))
        .arg(at.x())
        .arg(at.y())
        .arg(widget->width())
        .arg(widget->height())
        .arg(TextOf(widget));
}
