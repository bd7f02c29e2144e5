#pragma once

#include "DesktopScreen.h"

#include <QList>
#include <QRect>
#include <QString>

// How the wallpaper covers several monitors: the same picture fitted to each, a picture for
// each, or one picture across all of them.
enum class TMultiScreen { Same, Each, Span };

// The stored text ("Same", "Each", "Span", letter case ignored); anything else is Same.
TMultiScreen MultiScreenFromText(const QString& text);
QString MultiScreenText(TMultiScreen mode);

// What is built for one monitor.
struct TWallpaperPart {
    TScreenGeometry Screen;
    bool Primary = false;
    // Each: the picture it shows, 0 the current one, 1 the next, ...; otherwise 0.
    int PictureSlot = 0;
    // Span: the monitor's rectangle within the picture fitted to the whole desktop; otherwise
    // the monitor's own size at the origin.
    QRect Cut;
    // The name its bitmap file carries: the output's name made safe for a file name, unique
    // among the parts; empty for the primary.
    QString FileKey;
};

// The parts of the wallpaper for the monitors of the moment, the primary first and the others
// from left to right, then top to bottom. Monitors of no size are left out, and so is a monitor
// that mirrors one before it (the same rectangle).
struct TWallpaperLayout {
    TMultiScreen Mode = TMultiScreen::Same;
    QList<TWallpaperPart> Parts;
    QRect Desktop; // the rectangle around every part, on the virtual desktop
    // The size the span's picture is fitted to; empty unless the mode is Span.
    QSize SpanSize() const { return Mode == TMultiScreen::Span ? Desktop.size() : QSize(); }
    // The part the calendar goes on: the one whose output is named so, else the primary; -1
    // when there is no part.
    int CalendarPart(const QString& outputName) const;
};

// Widest and tallest picture across the desktop: a span larger than this on either side (or
// monitors scattered far apart) is not made, and each monitor gets the same picture instead.
inline constexpr int MaxSpanSide = 16384;

// The layout for the screens, primary first (screens[0]).
TWallpaperLayout PlanWallpaperLayout(const QList<TScreenGeometry>& screens, TMultiScreen mode);

// An output's name as a part of a file name: letters, digits, '-', '_' and '.' kept, anything
// else '_', no leading '.', at most 64 characters; "screen" when nothing is left.
QString SafeOutputName(const QString& outputName);
