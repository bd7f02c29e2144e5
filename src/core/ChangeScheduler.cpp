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
} // namespace

int NextTickWait(double secondsUntilDue) {
    if (!(secondsUntilDue * 1000.0 < MaxTickWait))
        return MaxTickWait;
    return std::max(TickInterval, static_cast<int>(std::llround(secondsUntilDue * 1000.0)));
}

TChangeScheduler::TChangeScheduler(TPictureList& pictures, TWallpaperBroadcast& broadcast)
    : m_pictures(pictures), m_broadcast(broadcast) {}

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

    if (settings.AutoChange && !m_pictures.IsEmpty() &&
        (ElapsedSeconds(DateTimeToDays(m_pictures.LastAutoChangeTime()), now) >= ChangeInterval ||
         m_pictures.CurrentPicture().isEmpty())) {
        m_pictures.ChooseNextPicture(true, settings.RandomWallpaper);
        actions.Changed = true;
    }

    actions.Redraw =
        actions.Changed ||
        (settings.ShowCalendar && std::trunc(DateTimeToDays(lastRedrawTime)) != std::trunc(now));

    if (settings.Broadcast && !m_pictures.IsEmpty() &&
        ElapsedSeconds(DateTimeToDays(m_broadcast.LastBroadcastTime()), now) >= BroadcastInterval) {
        m_broadcast.Send();
        actions.Broadcast = true;
    }
    return actions;
}

double TChangeScheduler::SecondsUntilDue(const TScheduleSettings& settings,
                                         const QDateTime& lastRedrawTime) const {
    const double now = CurrentLocalDays();
    double until = std::numeric_limits<double>::infinity();
    if (settings.AutoChange && !m_pictures.IsEmpty()) {
        if (m_pictures.CurrentPicture().isEmpty())
            return 0.0;
        until = std::min(until,
                         ChangeInterval -
                             ElapsedSeconds(DateTimeToDays(m_pictures.LastAutoChangeTime()), now));
    }
    if (settings.ShowCalendar) {
        if (std::trunc(DateTimeToDays(lastRedrawTime)) != std::trunc(now))
            return 0.0;
        until = std::min(until, ElapsedSeconds(now, std::floor(now) + 1.0));
    }
    if (settings.Broadcast && !m_pictures.IsEmpty())
        until = std::min(until,
                         BroadcastInterval -
                             ElapsedSeconds(DateTimeToDays(m_broadcast.LastBroadcastTime()), now));
    return std::max(until, 0.0);
}
