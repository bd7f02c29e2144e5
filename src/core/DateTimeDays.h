#pragma once

#include <QDateTime>
#include <QString>

class TStoredTextList;

// Moments as the options file keeps them: days since 30 December 1899, local time, with the
// time of day as the fraction. An invalid moment is 0.
double DateTimeToDays(const QDateTime& moment);
// The same for a local date and the milliseconds since its midnight.
double DateAndTimeToDays(const QDate& date, qint64 msecsSinceStartOfDay);
QDateTime DaysToDateTime(double days);

void WriteDateTimeSTL(TStoredTextList& list, const QString& section, const QString& key,
                      const QDateTime& moment);
// A missing or unreadable value keeps moment (an invalid one becomes day 0).
void ReadDateTimeSTL(const TStoredTextList& list, const QString& section, const QString& key,
                     QDateTime& moment);
