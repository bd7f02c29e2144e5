/*
 * Tests the conversion between moments and day counts, where whole numbers are days and the
 * fraction is the time of day. It also covers storing moments in a text list and checks that the
 * current local day count agrees with Qt's clock.
 */
#include "DateTimeDays.h"

#include "Clock.h"
#include "StoredTextList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
TEST(DateTimeDaysTest, DaysSinceTheLastDaysOf1899) {
    const struct {
        double days;
        QDateTime moment;
    } cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {45000.5, QDateTime(QDate(2023, 3, 15), QTime(12, 0))},
        {45418.25, QDateTime(QDate(2024, 5, 6), QTime(6, 0))},
        {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(DaysToDateTime(c.days), c.moment);
        EXPECT_DOUBLE_EQ(DateTimeToDays(c.moment), c.days);
    }
    // An invalid moment counts as day 0.
    EXPECT_EQ(DateTimeToDays(QDateTime()), 0.0);
    EXPECT_EQ(DaysToDateTime(1e300), DaysToDateTime(0.0)) << "absurd values fall back to 0";
    // A fraction a hair below the next day rounds up to its midnight.
    EXPECT_EQ(DaysToDateTime(1.9999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

TEST(DateTimeDaysTest, StoredMomentsSurviveTheFile) {
    // The braces matter: with QString() the line would declare a function.
    TStoredTextList list(QString{});
    const QDateTime moment(QDate(2024, 5, 6), QTime(7, 8, 9, 250));
    WriteDateTimeSTL(list, QStringLiteral("Wallpaper"), QStringLiteral("Time"), moment);
    list.FromBytes(list.ToBytes() + "[Other]\r\nBad=soon\r\n");
    QDateTime read;
    ReadDateTimeSTL(list, QStringLiteral("Wallpaper"), QStringLiteral("Time"), read);
    EXPECT_EQ(read, moment);
    ReadDateTimeSTL(list, QStringLiteral("Other"), QStringLiteral("Bad"), read);
    EXPECT_EQ(read, moment) << "unreadable text keeps the value";
    // An invalid moment read from a missing entry ends up as day 0.
    QDateTime missing;
    ReadDateTimeSTL(list, QStringLiteral("Other"), QStringLiteral("Missing"), missing);
    EXPECT_EQ(missing, DaysToDateTime(0.0));
}

// The tick's own clock against Qt's, in zones west, east, at a half hour and near the date line.
TEST(DateTimeDaysTest, TheTickClockIsTheLocalDayCount) {
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv.
    const QByteArray previous = saved ? QByteArray(saved) : QByteArray();
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30", "<+14>-14"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        // Qt's clock is read on both sides, so the tick's value must fall between.
        const double before = DateTimeToDays(QDateTime::currentDateTime());
        const double days = CurrentLocalDays();
        const double after = DateTimeToDays(QDateTime::currentDateTime());
        EXPECT_LE(before, days);
        EXPECT_LE(days, after);
    }
    // The loop uses EXPECT, not ASSERT, so this restore is reached even after a mismatch.
    if (saved)
        setenv("TZ", previous.constData(), 1);
    else
        unsetenv("TZ");
    tzset();
}
} // namespace
