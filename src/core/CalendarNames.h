#pragma once

#include <QString>

#include <array>

class QLocale;

// The names the calendar shows, taken from the user's locale once.
struct TCalendarNames {
    std::array<QString, 12> Months;  // full names, January first
    std::array<QString, 7> Weekdays; // abbreviated names, Monday first
};

// The locale's names; English stands in for a name the locale lacks.
TCalendarNames CalendarNamesFor(const QLocale& locale);
