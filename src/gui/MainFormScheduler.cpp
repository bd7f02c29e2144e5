// The change scheduler's wiring: the Timer and its waits, the interval lists and their options.
#include "MainForm.h"

#include "CalendarPage.h"
#include "ComboBoxes.h"
#include "DateTimeDays.h"
#include "IntervalText.h"
#include "Logging.h"
#include "Operation.h"
#include "PowerStatus.h"
#include "StoredTextList.h"

#include <QCheckBox>
#include <QComboBox>

// One beat of the scheduler. Tick decides what is due, this method updates the label and the
// wallpaper accordingly, and ScheduleNextTick then plans the next wait.
void TMainForm::TimerTimer() {
    // Names made once: a tick with nothing to do allocates nothing.
    static const QString file = SourceFileName(__FILE__);
    static const QString function = QStringLiteral("TMainForm::TimerTimer");
    TOperation op(file, function, __LINE__);
    op.Run(__LINE__, [&] {
        // The settings are read from the controls on every tick, so a box the user has just
        // switched counts from the next tick on without any signal.
        const TTickActions actions = m_scheduler.Tick(ScheduleSettings(), m_lastCalendarRedrawTime);
        if (actions.Changed || actions.Redraw || actions.Broadcast)
            qCInfo(lcSchedule).nospace() << "Tick: change " << actions.Changed << ", redraw "
                                         << actions.Redraw << ", broadcast " << actions.Broadcast;
        // A redraw can be due without a new picture, for instance for the calendar, so the label
        // is refreshed only when the picture changed.
        if (actions.Changed)
            ShowCurrentPictureLabel();
        if (actions.Redraw) {
            // The argument tells a new picture (true) from a redraw of the present one (false).
            SetFileAsWallpaper(actions.Changed);
            op.Adopt();
        }
    });
    op.Report();
    // Comes last because the wait depends on the times and settings as this tick leaves them.
    ScheduleNextTick();
}

// Leaves a missing or stopped timer alone, so a tick that ends after the timer was stopped does
// not start it again.
void TMainForm::ScheduleNextTick() {
    if (!Timer || !Timer->isActive())
        return;
    // The scheduler answers in seconds; NextTickWait turns that into the timer's interval, which
    // Qt counts in milliseconds.
    const int wait =
        NextTickWait(m_scheduler.SecondsUntilDue(ScheduleSettings(), m_lastCalendarRedrawTime));
    // Restarted only for another wait: a tick with nothing to do allocates nothing.
    if (wait != Timer->interval())
        Timer->start(wait);
}

// Brings a distant tick forward after a setting changed, since the running wait was worked out
// from the old value. A tick due within TickInterval is left as it is, so repeated calls cannot
// keep pushing it back. The next ScheduleNextTick lengthens the wait again if nothing is near.
void TMainForm::TickSoon() {
    if (Timer && Timer->isActive() && Timer->remainingTime() > TickInterval)
        Timer->start(TickInterval);
}

// A snapshot of four check boxes, which all have to be built before the timer first runs. The
// intervals are not part of it: the scheduler holds them itself.
TScheduleSettings TMainForm::ScheduleSettings() const {
    TScheduleSettings settings;
    settings.AutoChange = IsAutoChangeWallpaperCheckBox->isChecked();
    settings.RandomWallpaper = RandomWallpaperCheckBox->isChecked();
    settings.ShowCalendar = CalendarPage->ShowCalendarCheckBox->isChecked();
    settings.Broadcast = IsBroadcastWallpaperChangeCheckBox->isChecked();
    return settings;
}

// Takes ownership; an object held before is destroyed by the assignment.
void TMainForm::SetPowerStatus(std::unique_ptr<TPowerStatus> power) {
    m_power = std::move(power);
}

// Parses the displayed text, not the index. It serves the load step in DeclareScheduleOptions as
// well, where the list has just been read.
void TMainForm::AutoChangeWallpaperIntervalComboBoxChange() {
    m_scheduler.ChangeInterval =
        ParseIntervalText(ComboBoxDisplayedText(AutoChangeWallpaperIntervalComboBox));
    TickSoon();
}

void TMainForm::BroadcastWallpaperChangeIntervalComboBoxChange() {
    m_scheduler.BroadcastInterval =
        ParseIntervalText(ComboBoxDisplayedText(BroadcastWallpaperChangeIntervalComboBox));
    TickSoon();
}

// The table runs its steps in the order declared here, so the order of these calls matters. The
// lambdas copy the section name because they run long after this method has returned.
void TMainForm::DeclareScheduleOptions(const QString& wallpaperSection) {
    m_optionTable.AddCheckBox(wallpaperSection, QStringLiteral("IsAutoChange"),
                              IsAutoChangeWallpaperCheckBox, true);
    m_optionTable.AddComboBox(wallpaperSection, QStringLiteral("AutoChangeInterval"),
                              AutoChangeWallpaperIntervalComboBox, QStringLiteral("1 hour"));
    // A step for loading only; Save skips the null half. It must follow the combo box above, or it
    // would parse the text from before the load.
    m_optionTable.AddStep([this](TStoredTextList&) { AutoChangeWallpaperIntervalComboBoxChange(); },
                          nullptr);
    m_optionTable.AddCheckBox(wallpaperSection, QStringLiteral("IsRandomWallpaper"),
                              RandomWallpaperCheckBox, false);
    m_optionTable.AddStep(
        [this, wallpaperSection](TStoredTextList& list) {
            // Starts from the present time stamp, so if the read leaves the variable alone, the
            // same value is put back.
            QDateTime time = m_pictures.LastAutoChangeTime();
            ReadDateTimeSTL(list, wallpaperSection, QStringLiteral("LastAutoChangeTime"), time);
            m_pictures.SetLastAutoChangeTime(time);
        },
        [this, wallpaperSection](TStoredTextList& list) {
            WriteDateTimeSTL(list, wallpaperSection, QStringLiteral("LastAutoChangeTime"),
                             m_pictures.LastAutoChangeTime());
        });
}

// Uses the same key names as the wallpaper options, so only the section keeps the two sets apart.
// Renaming it to the wallpaper's section would make them overwrite each other.
void TMainForm::DeclareBroadcastOptions() {
    const QString section = QStringLiteral("BroadcastWallpaperChange");
    m_optionTable.AddCheckBox(section, QStringLiteral("IsAutoChange"),
                              IsBroadcastWallpaperChangeCheckBox, true);
    m_optionTable.AddComboBox(section, QStringLiteral("AutoChangeInterval"),
                              BroadcastWallpaperChangeIntervalComboBox, QStringLiteral("1 hour"));
    // Follows its combo box for the same reason as the wallpaper interval step.
    m_optionTable.AddStep(
        [this](TStoredTextList&) { BroadcastWallpaperChangeIntervalComboBoxChange(); }, nullptr);
    // The time of the last broadcast is kept by m_broadcast, not by m_pictures, so the two
    // schedules run independently.
    m_optionTable.AddStep(
        [this, section](TStoredTextList& list) {
            QDateTime time = m_broadcast.LastBroadcastTime();
            ReadDateTimeSTL(list, section, QStringLiteral("LastAutoChangeTime"), time);
            m_broadcast.SetLastBroadcastTime(time);
        },
        [this, section](TStoredTextList& list) {
            WriteDateTimeSTL(list, section, QStringLiteral("LastAutoChangeTime"),
                             m_broadcast.LastBroadcastTime());
        });
}
