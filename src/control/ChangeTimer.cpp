/*
 * Drives the change scheduler from a single timer. A tick asks the scheduler what is due,
 * announces a changed picture, has the wallpaper control redraw, and then works out how long the
 * next wait may be. Setting changes flow the other way: new intervals are copied into the
 * scheduler and a long wait is cut short. The timer stands still until Start.
 */
#include "ChangeTimer.h"

#include "Logging.h"
#include "Operation.h"
#include "PowerStatus.h"
#include "Random.h"
#include "Settings.h"
#include "WallpaperControl.h"

#include <QCursor>
#include <QTimer>

TChangeTimer::TChangeTimer(TSettings& settings, TPictureList& pictures,
                           TWallpaperBroadcast& broadcast, TWallpaperControl& wallpaper,
                           QObject* parent)
    : QObject(parent), m_settings(settings), m_wallpaper(wallpaper),
      m_scheduler(pictures, broadcast), m_power(CreatePowerStatus()), m_timer(new QTimer(this)) {
    // Looks at m_power at each call, so a source set later counts at once; with none, the machine
    // is taken to be on mains power.
    m_scheduler.AcLineOnline = [this] { return !m_power || m_power->IsAcLineOnline(); };
    m_scheduler.MixCursorPosition = [] { Random.MixCursorPosition(QCursor::pos()); };
    m_scheduler.ChangeInterval = settings.ChangeInterval();
    m_scheduler.BroadcastInterval = settings.BroadcastInterval();
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(TickInterval);
    // Never early: a tick a little before its due moment would find nothing to do.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TChangeTimer::TimerTimer);
    connect(&settings, &TSettings::Changed, this, [this](TOption option) {
        switch (option) {
        case TOption::AutoChangeWallpaperInterval:
            m_scheduler.ChangeInterval = m_settings.ChangeInterval();
            break;
        case TOption::BroadcastWallpaperChangeInterval:
            m_scheduler.BroadcastInterval = m_settings.BroadcastInterval();
            break;
        // These two have no copy here to refresh, but still shorten the wait; an option not listed
        // returns without touching the timer.
        case TOption::IsAutoChangeWallpaper:
        case TOption::IsBroadcastWallpaperChange:
            break;
        default:
            return;
        }
        TickSoon();
    });
    connect(&settings, &TSettings::CalendarSkinChanged, this, &TChangeTimer::TickSoon);
}

TChangeTimer::~TChangeTimer() = default;

void TChangeTimer::Start() {
    m_timer->start();
}

bool TChangeTimer::IsActive() const {
    return m_timer->isActive();
}

void TChangeTimer::TimerTimer() {
    // Names made once: a tick with nothing to do allocates nothing.
    static const QString file = SourceFileName(__FILE__);
    static const QString function = QStringLiteral("TMainForm::TimerTimer");
    TOperation op(file, function, __LINE__);
    op.Run(__LINE__, [&] {
        const TTickActions actions =
            m_scheduler.Tick(m_settings.ScheduleSettings(), m_wallpaper.LastCalendarRedrawTime());
        if (actions.Changed || actions.Redraw || actions.Broadcast)
            qCInfo(lcSchedule).nospace() << "Tick: change " << actions.Changed << ", redraw "
                                         << actions.Redraw << ", broadcast " << actions.Broadcast;
        if (actions.Changed)
            emit PictureChanged();
        if (actions.Redraw) {
            m_wallpaper.SetFileAsWallpaper(actions.Changed);
            op.Adopt();
        }
    });
    op.Report();
    // Comes after the redraw, so the wait is counted from the state this tick left behind.
    ScheduleNextTick();
}

void TChangeTimer::ScheduleNextTick() {
    // A tick called directly before Start must not set the timer going, as start(wait) would.
    if (!m_timer->isActive())
        return;
    const int wait = NextTickWait(m_scheduler.SecondsUntilDue(
        m_settings.ScheduleSettings(), m_wallpaper.LastCalendarRedrawTime()));
    // Restarted only for another wait: a tick with nothing to do allocates nothing.
    if (wait != m_timer->interval())
        m_timer->start(wait);
}

void TChangeTimer::TickSoon() {
    // Compares the time left, not the interval: with 7 s left of a 10 s wait and a TickInterval of
    // 1 s the timer restarts at 1 s, while with 0.4 s left it is not touched. Repeated calls
    // therefore cannot keep pushing the tick away.
    if (m_timer->isActive() && m_timer->remainingTime() > TickInterval)
        m_timer->start(TickInterval);
}

void TChangeTimer::SetPowerStatus(std::unique_ptr<TPowerStatus> power) {
    m_power = std::move(power);
}
