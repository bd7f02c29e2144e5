#pragma once

#include <QDateTime>

#include <functional>

// The local date and time; tests put it on a chosen moment.
QDateTime CurrentDateTime();
void SetClockForTesting(std::function<QDateTime()> now);

// The same moment as a local day count (DateTimeToDays), made without allocating and without
// looking at the time zone file more than once a minute: what a once-a-second caller needs.
double CurrentLocalDays();
