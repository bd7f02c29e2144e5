#pragma once

#include "CalendarSkin.h"
#include "DesktopScreen.h"
#include "ScreenLayout.h"
#include "TilePicture.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a wallpaper build reads from the settings: how the picture is fitted and coloured, the
// margin that shrinks the work area for the calendar, and the calendar skin.
struct TWallpaperSettings {
    TTilePictureSettings Fit;
    int DesktopMargin = 20; // pixels
    TCalendarSkin CalendarSkin;
};

// One build: the picture, whether it is loaded anew (reload) or only the calendar is painted
// again on the kept fitted picture (redraw), the settings and the screens it is made for.
struct TWallpaperRequest {
    QString Picture; // full path; empty when there is none
    bool Reload = false;
    TWallpaperSettings Settings;
    TScreenGeometry Screen;        // the primary
    QList<TScreenGeometry> Others; // the other monitors
    TMultiScreen Mode = TMultiScreen::Same;
    QStringList OtherPictures; // Each: the pictures of slots 1, 2, ...
    QString CalendarScreen;    // the output the calendar goes on; empty for the primary
    // The screens changed: a part whose size is not its kept picture's is fitted anew, also
    // without a reload.
    bool RefitResized = false;
};
