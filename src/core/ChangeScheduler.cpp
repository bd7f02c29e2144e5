#include "ChangeScheduler.h"

#include "Clock.h"
#include "DateTimeDays.h"
#include "PictureList.h"
#include "WallpaperBroadcast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Seconds between two day counts, to the millisecond the stamps hold: a day count carries
// rounding errors far below that, which would otherwise put a change due after exactly one
// interval a tick late.
double ElapsedSeconds(double fromDays, double toDays) {
    return std::round((toDays - fromDays) * 86400000.0) / 1000.0;
}

// A new date (either way) since the calendar was last painted.
bool RedrawDue(const TScheduleSettings& settings, const QDateTime& lastRedrawTime, double now) {
    return settings.ShowCalendar && std::trunc(DateTimeToDays(lastRedrawTime)) != std::trunc(now);
}
} // namespace

int NextTickWait(double secondsUntilDue) {
    if (!(secondsUntilDue * 1000.0 < MaxTickWait))
        return MaxTickWait;
    return std::max(TickInterval, static_cast<int>(std::llround(secondsUntilDue * 1000.0)));
}

TChangeScheduler::TChangeScheduler(TPictureList& pictures, TWallpaperBroadcast& broadcast)
    : m_pictures(pictures), m_broadcast(broadcast) {}

double TChangeScheduler::SecondsUntilChange(const TScheduleSettings& settings, double now) const {
    if (!settings.AutoChange || m_pictures.IsEmpty())
        return std::numeric_limits<double>::infinity();
    if (m_pictures.CurrentPicture().isEmpty())
        return 0.0;
    return ChangeInterval - ElapsedSeconds(DateTimeToDays(m_pictures.LastAutoChangeTime()), now);
}

double TChangeScheduler::SecondsUntilBroadcast(const TScheduleSettings& settings,
                                               double now) const {
    if (!settings.Broadcast || m_pictures.IsEmpty())
        return std::numeric_limits<double>::infinity();
    return BroadcastInterval - ElapsedSeconds(DateTimeToDays(m_broadcast.LastBroadcastTime()), now);
}

TTickActions TChangeScheduler::Tick(const TScheduleSettings& settings,
                                    const QDateTime& lastRedrawTime) {
    TTickActions actions;
    if (AcLineOnline && !AcLineOnline())
        return actions;
    if (MixCursorPosition)
        MixCursorPosition();
    // Stamps are local day counts, as the options file keeps them: a stamp in the future
    // (the clock set back) gives a negative difference, due again once the clock passes it.
    const double now = CurrentLocalDays();

    if (SecondsUntilChange(settings, now) <= 0.0) {
        m_pictures.ChooseNextPicture(true, settings.RandomWallpaper);
        actions.Changed = true;
    }

    actions.Redraw = actions.Changed || RedrawDue(settings, lastRedrawTime, now);

    if (SecondsUntilBroadcast(settings, now) <= 0.0) {
        m_broadcast.Send();
        actions.Broadcast = true;
    }
    return actions;
}

double TChangeScheduler::SecondsUntilDue(const TScheduleSettings& settings,
                                         const QDateTime& lastRedrawTime) const {
    const double now = CurrentLocalDays();
    if (RedrawDue(settings, lastRedrawTime, now))
        return 0.0;
    double until =
        std::min(SecondsUntilChange(settings, now), SecondsUntilBroadcast(settings, now));
    if (settings.ShowCalendar)
        until = std::min(until, ElapsedSeconds(now, std::floor(now) + 1.0));
    return std::max(until, 0.0);
}
