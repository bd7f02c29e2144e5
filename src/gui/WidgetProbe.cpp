/*
 * Describes in one line of text the state, place and text of a widget looked up by object name.
 * The lookup comes first, then visibility, then whether the window is exposed, and the first check
 * that fails decides the answer. A hidden widget gets one more look, as it may be a tab page that
 * a click could bring up.
 */
#include "WidgetProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

namespace {
// Windows are compared before any children, so a window wins over a child of the same name in
// another window.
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

// The tab that shows the page, when the page is hidden behind another one of a shown tab
// widget: "tab" and the tab's place in its window, so that a click there can show it.
QString DescribeTabOf(const QWidget* page) {
    // QTabWidget keeps its pages in an inner stack, so the tab widget is the page's grandparent. A
    // widget deeper inside a page finds none here and counts as hidden.
    const QWidget* stack = page->parentWidget();
    auto* control = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    const int index = control ? control->indexOf(page) : -1;
    if (index < 0 || !control->isVisible())
        return QStringLiteral("hidden");
    const QTabBar* bar = control->tabBar();
    const QRect tab = bar->tabRect(index);
    const QPoint at = bar->mapTo(bar->window(), tab.topLeft());
    // The caption goes in last: a "%1" inside it would otherwise be replaced by the next arg().
    return QStringLiteral("tab %1 %2 %3 %4 %5")
        .arg(at.x())
        .arg(at.y())
        .arg(tab.width())
        .arg(tab.height())
        .arg(control->tabText(index));
}
} // namespace

QString DescribeWidget(const QString& objectName) {
    const QWidget* widget = FindWidget(objectName);
    if (!widget)
        return QStringLiteral("missing");
    // Also false when only an ancestor is hidden.
    if (!widget->isVisible())
        return DescribeTabOf(widget);
    // isVisible() turns true at show(), before the window system has exposed the window, hence the
    // second check.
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
