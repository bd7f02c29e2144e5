#pragma once

#include <QDateTime>

#include <functional>

class TPictureList;
class TWallpaperBroadcast;

// The controls a tick reads, taken at the tick.
struct TScheduleSettings {
    bool AutoChange = true;
    bool RandomWallpaper = false;
    bool ShowCalendar = true;
    bool Broadcast = true;
};

// What a tick did and what it leaves to the wallpaper build: with Redraw, a build that
// reloads the picture when Changed, else repaints only the calendar.
struct TTickActions {
    bool Changed = false;
    bool Redraw = false;
    bool Broadcast = false;
    bool operator==(const TTickActions&) const = default;
};

// The milliseconds to wait for the next tick, given SecondsUntilDue: a second while something
// is due within a second (or already, as on battery), else until it falls due, but no more
// than MaxTickWait so that a clock set forward or a resume from suspend is noticed soon.
constexpr int TickInterval = 1000;
constexpr int MaxTickWait = 10000;
int NextTickWait(double secondsUntilDue);

// Decides at each tick whether the picture changes, the calendar is redrawn for a new date
// or the wallpaper change is broadcast. The clock is CurrentDateTime(); the power source and
// the cursor come from the caller, so tests drive all three.
class TChangeScheduler {
public:
    TChangeScheduler(TPictureList& pictures, TWallpaperBroadcast& broadcast);

    // The AC line's state, asked first at every tick; unset counts as on line.
    std::function<bool()> AcLineOnline;
    // Stirs the random source with the mouse cursor.
    std::function<void()> MixCursorPosition;

    // Seconds between changes and between broadcasts (ParseIntervalText of the lists).
    double ChangeInterval = 3600.0;
    double BroadcastInterval = 3600.0;

    // One tick: on battery nothing; else a due picture change (also when there is no current
    // picture), the redraw test against the date of the last calendar painting, and a due
    // broadcast, in that order. A change stamps the last change time, a broadcast its own.
    TTickActions Tick(const TScheduleSettings& settings, const QDateTime& lastRedrawTime);

    // Seconds from now until the first moment a tick would have something to do, power
    // aside: 0 when something is due already, infinity when nothing ever falls due.
    double SecondsUntilDue(const TScheduleSettings& settings,
                           const QDateTime& lastRedrawTime) const;

private:
    // Seconds from the day count now until a change or a broadcast falls due: 0 or less when
    // it is due, infinity when it is switched off or the list is empty.
    double SecondsUntilChange(const TScheduleSettings& settings, double now) const;
    double SecondsUntilBroadcast(const TScheduleSettings& settings, double now) const;

    TPictureList& m_pictures;
    TWallpaperBroadcast& m_broadcast;
};
