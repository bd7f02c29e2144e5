/*
 * Makes a QLabel behave as a link: mouse release, keys and the accessible press action all end in
 * clicked(). Hovering switches the underline of the label's font, and focus adds a frame painted
 * over the label. The first label constructed installs the accessibility factory, through which Qt
 * gets a TActionLabelAccessible for such widgets.
 */
#include "ActionLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
// What screen readers see: a link named by its text that can be pressed.
class TActionLabelAccessible final : public QAccessibleWidget {
public:
    explicit TActionLabelAccessible(TActionLabel* label)
        : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        // The press action comes first, ahead of those QAccessibleWidget offers.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            emit static_cast<TActionLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// The result is null for other classes, which leaves them to Qt's other factories.
QAccessibleInterface* ActionLabelAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TActionLabel") && object && object->isWidgetType())
        return new TActionLabelAccessible(static_cast<TActionLabel*>(object));
    return nullptr;
}
} // namespace

TActionLabel::TActionLabel(const QString& objectName, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    // A static local is initialised once, so later labels do not install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ActionLabelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click leaves the focus where it was, as with any label.
    setFocusPolicy(Qt::TabFocus);
    // Room for the focus frame, so that it never covers the text.
    setContentsMargins(2, 1, 2, 1);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
}

void TActionLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Releasing the button outside the label cancels the click, as with a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TActionLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Holding the key down emits clicked() once; the repeats are still accepted below, so they
        // do not travel on to the parent.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void TActionLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    SetUnderlined(true);
}

void TActionLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    SetUnderlined(false);
}

void TActionLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TActionLabel::SetUnderlined(bool underlined) {
    // This is a copy: the underline has no effect until setFont hands the font back to the label.
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}
