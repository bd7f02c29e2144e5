#pragma once

#include <QDateTime>

#include <functional>

// The local date and time; tests put it on a chosen moment.
QDateTime CurrentDateTime();
void SetClockForTesting(std::function<QDateTime()> now);
