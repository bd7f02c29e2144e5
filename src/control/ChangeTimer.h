#pragma once

#include "ChangeScheduler.h"

#include <QObject>

#include <memory>

class QTimer;
class TPowerStatus;
class TSettings;
class TWallpaperControl;

// The change scheduler with its timer: each tick changes the picture, redraws the calendar or
// broadcasts when that is due. The timer ticks every second while something is due within a
// second; otherwise it waits until the next due moment, up to ten seconds (an idle program
// must not wake each second); anything that may bring a due moment closer calls TickSoon.
class TChangeTimer final : public QObject {
    Q_OBJECT
public:
    TChangeTimer(TSettings& settings, TPictureList& pictures, TWallpaperBroadcast& broadcast,
                 TWallpaperControl& wallpaper, QObject* parent = nullptr);
    ~TChangeTimer() override;

    // Enabled once the start-up is over, then never stopped.
    void Start();
    bool IsActive() const;
    QTimer& Timer() { return *m_timer; }

    // One scheduler tick (the Timer's handler). Reporting operation whose failure is recorded,
    // never shown.
    void TimerTimer();
    void TickSoon();

    TChangeScheduler& Scheduler() { return m_scheduler; }
    // The power source; by default the machine's (tests replace it).
    void SetPowerStatus(std::unique_ptr<TPowerStatus> power);

signals:
    // A tick made another picture current.
    void PictureChanged();

private:
    void ScheduleNextTick();

    TSettings& m_settings;
    TWallpaperControl& m_wallpaper;
    TChangeScheduler m_scheduler;
    std::unique_ptr<TPowerStatus> m_power;
    QTimer* m_timer;
};
