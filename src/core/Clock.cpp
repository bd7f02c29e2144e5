#include "Clock.h"

#include "DateTimeDays.h"

#include <QDate>

#include <ctime>

namespace {
std::function<QDateTime()>& ClockOverride() {
    static std::function<QDateTime()> now;
    return now;
}

// How often the time zone is looked up again, so that a zone changed while the program runs
// is followed.
constexpr time_t ZoneRefreshSeconds = 60;
} // namespace

QDateTime CurrentDateTime() {
    auto& now = ClockOverride();
    return now ? now() : QDateTime::currentDateTime();
}

void SetClockForTesting(std::function<QDateTime()> now) {
    ClockOverride() = std::move(now);
}

double CurrentLocalDays() {
    if (ClockOverride())
        return DateTimeToDays(ClockOverride()());
    // QDateTime's local time calls tzset() every time, which without TZ copies a string and
    // stats /etc/localtime; localtime_r keeps the rules of the last tzset().
    static time_t zoneRead = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (zoneRead == 0 || now.tv_sec - zoneRead >= ZoneRefreshSeconds || now.tv_sec < zoneRead) {
        tzset();
        zoneRead = now.tv_sec;
    }
    tm local{};
    if (!localtime_r(&now.tv_sec, &local))
        return DateTimeToDays(QDateTime::currentDateTime());
    return DateAndTimeToDays(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                             ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000LL +
                                 now.tv_nsec / 1000000);
}
