#include "ChangeScheduler.h"

#include "Clock.h"
#include "DateTimeDays.h"
#include "PictureList.h"
#include "WallpaperBroadcast.h"

#include <cmath>

namespace {
// Seconds between two day counts, to the millisecond the stamps hold: a day count carries
// rounding errors far below that, which would otherwise put a change due after exactly one
// interval a tick late.
double ElapsedSeconds(double fromDays, double toDays) {
    return std::round((toDays - fromDays) * 86400000.0) / 1000.0;
}
} // namespace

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
