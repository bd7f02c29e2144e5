/*
 * Resets a skin or scales its pixel lengths, each time working on a second skin object.
 */
#include "CalendarSkin.h"

#include <algorithm>
#include <cmath>

void TCalendarSkin::SetDefaultSkin() {
    // Starts from the member defaults, so only the fields copied below survive the reset.
    TCalendarSkin skin;
    skin.Show = Show;
    skin.RectLeft = RectLeft;
    skin.RectTop = RectTop;
    skin.RectWidth = RectWidth;
    skin.RectHeight = RectHeight;
    *this = skin;
}

TCalendarSkin TCalendarSkin::ScaledForPixelRatio(double ratio) const {
    TCalendarSkin skin = *this;
    if (!std::isfinite(ratio) || ratio <= 0 || ratio == 1.0)
        return skin;
    // Clamped before rounding so the result fits an int; halves round away from zero: 15 × 1.5
    // gives 23, -1 × 1.5 gives -2.
    for (int* length :
         {&skin.OutlineThickness, &skin.HorizontalMarginSpacing, &skin.VerticalMarginSpacing,
          &skin.YMBottomSpace, &skin.DOWBottomSpace, &skin.SeparatorThickness, &skin.YearTextSize,
          &skin.YearHSS, &skin.YearVSS, &skin.MonthTextSize, &skin.MonthHSS, &skin.MonthVSS,
          &skin.DayOfWeekTextSize, &skin.DayOfWeekHSS, &skin.DayOfWeekVSS, &skin.DaysTextSize,
          &skin.DaysHSS, &skin.DaysVSS})
        *length = int(std::lround(std::clamp(*length * ratio, -1e6, 1e6)));
    return skin;
}
