#pragma once

#include <QDateTime>
#include <QRect>

class QImage;
struct TCalendarNames;
struct TCalendarSkin;

// What a paint gives back to the main window's state.
struct TCalendarPaintResult {
    bool Painted = false; // false when the calendar is hidden: nothing else changed
    // The skin's RectLeft, RectTop, RectWidth, RectHeight after the paint: the position
    // clamped into the desktop area, the size fractions of the calendar as painted.
    double RectLeft = 0;
    double RectTop = 0;
    double RectWidth = 0;
    double RectHeight = 0;
    QDateTime RedrawTime; // when the paint ended, failed or not
};

// Paints the skin's month calendar for today (CurrentDateTime) onto the wallpaper bitmap,
// placed in the desktop area (the work area shrunk by the desktop margin). The skin's fonts
// must be installed families (see WithInstalledFonts). On a screen of a device pixel ratio
// other than 1 the skin's lengths and the lines are scaled by it, so that the calendar has the
// same physical size. Failures are reported through the status context as
// "TMainForm::PaintCalendar"; what was painted stays.
TCalendarPaintResult PaintCalendar(QImage& bitmap, const QRect& desktopArea,
                                   const TCalendarSkin& skin, const TCalendarNames& names,
                                   double pixelRatio = 1.0);

// The skin with each font name resolved to an installed family.
TCalendarSkin WithInstalledFonts(TCalendarSkin skin);
