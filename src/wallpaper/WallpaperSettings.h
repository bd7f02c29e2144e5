#pragma once

#include "CalendarSkin.h"
#include "DesktopScreen.h"
#include "TilePicture.h"

#include <QString>

// What a wallpaper build reads from the settings: how the picture is fitted and coloured, the
// margin that shrinks the work area for the calendar, and the calendar skin.
struct TWallpaperSettings {
    TTilePictureSettings Fit;
    int DesktopMargin = 20; // pixels
    TCalendarSkin CalendarSkin;
};

// One build: the picture, whether it is loaded anew (reload) or only the calendar is painted
// again on the kept fitted picture (redraw), the settings and the screen it is made for.
struct TWallpaperRequest {
    QString Picture; // full path; empty when there is none
    bool Reload = false;
    TWallpaperSettings Settings;
    TScreenGeometry Screen;
};
