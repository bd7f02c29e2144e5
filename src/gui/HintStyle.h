#pragma once

#include <QProxyStyle>

// The application's own style with the program's hint timing: a hint shows once the mouse has
// rested on a control for 400 ms. Qt keeps a hint up for 10 s (longer for a long text) and
// shows the hint of a neighbouring control at once.
class THintStyle final : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

// Puts THintStyle over the application's style, keeping its look; once.
void SetApplicationHintDelays();
