#include "CalendarSkin.h"

void TCalendarSkin::SetDefaultSkin() {
    TCalendarSkin skin;
    skin.Show = Show;
    skin.RectLeft = RectLeft;
    skin.RectTop = RectTop;
    skin.RectWidth = RectWidth;
    skin.RectHeight = RectHeight;
    *this = skin;
}
