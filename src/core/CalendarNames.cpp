/*
 * Fills the month and weekday names from a locale, testing each name separately, so one missing
 * name brings in a single English word and leaves the others in the locale's language.
 */
#include "CalendarNames.h"

#include <QLocale>

namespace {
constexpr std::array<const char*, 12> EnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> EnglishWeekdays = {"Mon", "Tue", "Wed", "Thu",
                                                        "Fri", "Sat", "Sun"};
} // namespace

TCalendarNames CalendarNamesFor(const QLocale& locale) {
    TCalendarNames names;
    for (size_t i = 0; i < names.Months.size(); ++i) {
        // QLocale numbers months from 1 and weekdays from 1 for Monday, hence the shifted index in
        // both loops.
        const QString name = locale.monthName(int(i) + 1, QLocale::LongFormat);
        names.Months[i] = name.isEmpty() ? QString::fromLatin1(EnglishMonths[i]) : name;
    }
    for (size_t i = 0; i < names.Weekdays.size(); ++i) {
        const QString name = locale.dayName(int(i) + 1, QLocale::ShortFormat);
        names.Weekdays[i] = name.isEmpty() ? QString::fromLatin1(EnglishWeekdays[i]) : name;
    }
    return names;
}
