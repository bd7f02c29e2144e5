#include "HintStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace {
constexpr int HintPause = 400; // ms
} // namespace

int THintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return HintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void SetApplicationHintDelays() {
    if (qobject_cast<THintStyle*>(QApplication::style()))
        return;
    // The proxy owns its base, so it gets a style of its own of the same kind.
    QApplication::setStyle(new THintStyle(QStyleFactory::create(QApplication::style()->name())));
}
