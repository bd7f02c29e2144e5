#pragma once

#include <QString>
#include <QStringList>

// The 13 items of the change and broadcast interval lists, shortest first.
QStringList IntervalTexts();

// Seconds of an interval text: its leading number times the first unit word found ("second",
// "minute", "hour", "day", "week", letter case kept); 0 for an empty text or one without a
// leading number, 1 when no unit word occurs.
double ParseIntervalText(const QString& text);
