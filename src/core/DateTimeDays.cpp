/*
 * Converts between QDateTime and a count of days, and passes such counts to the stored list as
 * doubles. Both directions count from DayZero and keep the time of day in the fraction, so 1.5 is
 * noon on 31 December 1899.
 */
#include "DateTimeDays.h"

#include "StoredValues.h"

#include <cmath>

namespace {
constexpr double MillisecondsPerDay = 86400000.0;
// Far beyond any real moment; keeps the conversion to whole days in range.
constexpr double MaxDays = 3.0e6;

QDate DayZero() {
    return QDate(1899, 12, 30);
}
} // namespace

double DateTimeToDays(const QDateTime& moment) {
    if (!moment.isValid())
        return 0.0;
    const QDateTime local = moment.toLocalTime();
    return DateAndTimeToDays(local.date(), local.time().msecsSinceStartOfDay());
}

double DateAndTimeToDays(const QDate& date, qint64 msecsSinceStartOfDay) {
    return static_cast<double>(DayZero().daysTo(date)) +
           static_cast<double>(msecsSinceStartOfDay) / MillisecondsPerDay;
}

QDateTime DaysToDateTime(double days) {
    // NaN, infinities and counts beyond three million days either way become day 0.
    if (!std::isfinite(days) || std::fabs(days) > MaxDays)
        days = 0.0;
    // Rounding down keeps the time of day positive before day zero: -1.25 is day -2 plus 0.75,
    // which is 28 December 1899 at 18:00.
    const double whole = std::floor(days);
    auto msecs = static_cast<int>(std::lround((days - whole) * MillisecondsPerDay));
    auto date = DayZero().addDays(static_cast<qint64>(whole));
    if (msecs >= 86400000) { // the fraction rounded up to the next midnight
        msecs = 0;
        date = date.addDays(1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

void WriteDateTimeSTL(TStoredTextList& list, const QString& section, const QString& key,
                      const QDateTime& moment) {
    WriteDoubleSTL(list, section, key, DateTimeToDays(moment));
}

void ReadDateTimeSTL(const TStoredTextList& list, const QString& section, const QString& key,
                     QDateTime& moment) {
    // The present moment, turned into days, is what the read starts from.
    double days = DateTimeToDays(moment);
    ReadDoubleSTL(list, section, key, days);
    moment = DaysToDateTime(days);
}
