/*
 * Checks the arithmetic that turns a skin, a desktop rectangle and a date into the position, bars
 * and day grid of a month calendar. The first tests pin the small helper functions on their own;
 * the later ones go through LayoutOn to a complete TCalendarLayout and read its rectangles and
 * cell dates. Many expected values are sums of the built-in skin's measures, so changing a
 * built-in spacing or text size moves numbers in several tests. The grid is also compared with the
 * output of the external ncal program, and the last test covers the month and weekday names.
 */
#include "CalendarLayout.h"

#include "CalendarNames.h"
#include "CalendarSkin.h"

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {
const QRect Desktop(0, 0, 800, 600);

// Puts the date first so that a test can leave out the skin and the desktop.
TCalendarLayout LayoutOn(const QDate& today, const TCalendarSkin& skin = {},
                         const QRect& desktop = Desktop) {
    return ComputeCalendarLayout(skin, desktop, today);
}

TEST(CalendarLayout, BarHeightsFollowTheDoubleNearestTheFactors) {
    const struct {
        int size;
        int height;
    } dayOfWeek[] = {{8, 9}, {10, 11}, {12, 14}, {15, 17}, {20, 23}, {25, 29}, {30, 35}, {40, 47}};
    for (const auto& c : dayOfWeek)
        EXPECT_EQ(DayOfWeekBarHeight(c.size), c.height) << "size " << c.size;
    // The larger of the two text sizes decides, whichever argument holds it. The results agree
    // with 1.25 times that size, rounded down: 20 gives 25, 21 gives 26.25 and so 26.
    EXPECT_EQ(YearMonthBarHeight(15, 20), 25);
    EXPECT_EQ(YearMonthBarHeight(21, 9), 26);
    EXPECT_EQ(YearMonthBarHeight(60, 8), 75);
}

TEST(CalendarLayout, OvalTakesTheCeilingOfTheDiagonalTimesTheEccentricity) {
    // 300 × 1.1 is 330 on paper, but the stored factor is a hair too large and the ceiling lifts
    // the product to 331. 1.5 is exact in binary, so 410 × 1.5 stays at 615.
    EXPECT_EQ(OvalWidth(300, 110), 331) << "the double nearest 1.1 lies above 1.1";
    EXPECT_EQ(OvalWidth(300, 100), 300);
    EXPECT_EQ(OvalWidth(410, 150), 615);
    EXPECT_EQ(OvalDiagonal(300, 400), 500);
    // √(302² + 277²) is about 409.8 and becomes 410.
    EXPECT_EQ(OvalDiagonal(302, 277), 410);
}

TEST(CalendarLayout, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
}

// October 2025 has 31 days and begins on a Wednesday.
TEST(CalendarLayout, DefaultSkinInALongMonthBeginningOnWednesday) {
    // The first, a middle and the last day must give the same grid: it depends on the month, not
    // on the day.
    for (int day : {1, 15, 31}) {
        SCOPED_TRACE(day);
        const TCalendarLayout l = LayoutOn(QDate(2025, 10, day));
        ASSERT_TRUE(l.Valid);
        EXPECT_EQ(l.FirstColumn, 2);
        EXPECT_EQ(l.YearMonthHeight, 25);
        EXPECT_EQ(l.DayOfWeekHeight, 14);
        // 25 for the year and month bar, 10 below it, 14 for the weekday bar and 10 for the gap
        // that holds the separator.
        EXPECT_EQ(l.HeaderHeight, 59);
        EXPECT_EQ(l.CellWidth, 36);
        EXPECT_EQ(l.RowHeight, 24);
        // Two columns before the 1st and 31 days make 33 cells, so 5 weeks, plus one neighbouring
        // week above and below. The height follows as 7 × 24 + 2 × 25 + 59 = 277, the width as 7 ×
        // 36 + 2 × 25 = 302.
        EXPECT_EQ(l.Rows, 7);
        EXPECT_EQ(l.Calendar.size(), QSize(302, 277));
        EXPECT_EQ(l.FirstCellDate, QDate(2025, 9, 22)) << "the Monday 9 days before the 1st";
        EXPECT_EQ(l.CellDate(6, 6), QDate(2025, 11, 9));
    }
}

TEST(CalendarLayout, ShortFebruaryBeginningOnMondayWithoutNeighbouringWeeks) {
    TCalendarSkin skin;
    skin.CalendarOtherMonthsWeeks = 0;
    const TCalendarLayout l = LayoutOn(QDate(2021, 2, 10), skin);
    EXPECT_EQ(l.Rows, 4);
    EXPECT_EQ(l.FirstCellDate, QDate(2021, 2, 1));
    EXPECT_EQ(l.CellDate(3, 6), QDate(2021, 2, 28));
    EXPECT_EQ(l.Calendar.height(), 4 * 24 + 2 * 25 + 59);

    // The setting counts for both sides: 4 + 2 × 4 = 12 rows, starting 28 days before February 1.
    skin.CalendarOtherMonthsWeeks = 4;
    const TCalendarLayout wide = LayoutOn(QDate(2021, 2, 10), skin);
    EXPECT_EQ(wide.Rows, 12);
    EXPECT_EQ(wide.FirstCellDate, QDate(2021, 1, 4));
}

TEST(CalendarLayout, PlacementUsesExtendedPrecisionAndClampsThePosition) {
    const TCalendarLayout l = LayoutOn(QDate(2025, 10, 15));
    EXPECT_DOUBLE_EQ(l.SizeFractionX, 302.0 / 800);
    EXPECT_DOUBLE_EQ(l.SizeFractionY, 277.0 / 600);
    EXPECT_DOUBLE_EQ(l.PositionX, 1 - 302.0 / 800) << "0.7 leaves no room: clamped";
    EXPECT_DOUBLE_EQ(l.PositionY, 0.15);
    EXPECT_EQ(l.Calendar.x(), 498);
    // The double nearest 0.15 lies slightly below it. A product rounded to double would be 90;
    // extended precision keeps the 89.99…, and dropping the fraction gives 89.
    EXPECT_EQ(l.Calendar.y(), 89) << "600 × 0.15 is just below 90 in extended precision";

    TCalendarSkin skin;
    // A negative position is raised to 0, and the result is added to the desktop's own origin.
    skin.RectLeft = -0.5;
    skin.RectTop = 0.5;
    const TCalendarLayout moved = LayoutOn(QDate(2025, 10, 15), skin, QRect(20, 30, 1880, 1040));
    EXPECT_EQ(moved.PositionX, 0);
    EXPECT_EQ(moved.Calendar.topLeft(), QPoint(20, 30 + 520));

    // The upper limit 1 − 1.51 = −0.51 is below 0 here and wins over the lower limit. x becomes
    // 100 − 102 = −2, so the right edges meet at 300.
    const TCalendarLayout large = LayoutOn(QDate(2025, 10, 15), {}, QRect(100, 0, 200, 200));
    EXPECT_DOUBLE_EQ(large.PositionX, 1 - 302.0 / 200) << "right-aligned, sticking out left";
    EXPECT_EQ(large.Calendar.x() + large.Calendar.width(), 100 + 200);

    // The size fractions divide by the desktop's width and height, so an empty desktop has no
    // layout.
    EXPECT_FALSE(LayoutOn(QDate(2025, 10, 15), {}, QRect(0, 0, 0, 600)).Valid);
    EXPECT_EQ(DesktopArea(QRect(0, 0, 1920, 1080), 20), QRect(20, 20, 1880, 1040));
}

TEST(CalendarLayout, PartsOfTheCalendar) {
    const TCalendarLayout l = LayoutOn(QDate(2025, 10, 15));
    const int x = l.Calendar.x(), y = l.Calendar.y();
    EXPECT_EQ(l.YearMonthBar(), QRect(x + 25, y + 25, 252, 25));
    EXPECT_EQ(l.DayOfWeekCell(6), QRect(x + 25 + 216, y + 25 + 25 + 10, 36, 14));
    EXPECT_EQ(l.Separator(), QRect(x + 25, y + 25 + 25 + 10 + 14 + 5 - 1, 252, 2));
    EXPECT_EQ(l.DayCell(3, 2), QRect(x + 25 + 72, y + 59 + 25 + 72, 36, 24));
    EXPECT_EQ(l.CellDate(3, 2), QDate(2025, 10, 15));
    EXPECT_EQ(l.Back, l.Calendar);
    // The square is centred on the calendar: (302 − 410) / 2 = −54, and (277 − 410) / 2 = −66.5 is
    // cut to −66.
    EXPECT_EQ(l.Oval, QRect(x - 54, y - 66, 410, 410));
}

TEST(CalendarLayout, GradientCentreBlendPositionsAndFocus) {
    TCalendarSkin skin;
    skin.OvalBack = true;
    skin.OvalBackEccentricity = 110;
    skin.HorizontalCenterFocus = 30;
    skin.VerticalCenterFocus = 55;
    const TCalendarLayout l = LayoutOn(QDate(2025, 10, 15), skin);
    EXPECT_EQ(l.Back, l.Oval);
    EXPECT_EQ(l.Back.size(), QSize(452, 410)) << "410 × 1.1 lies just above 451";
    EXPECT_EQ(l.Back.x(), l.Calendar.x() - 75);
    EXPECT_EQ(l.GradientCenter, QPoint(l.Back.x() + 226, l.Back.y() + 205));
    // Running sums of the band thicknesses in percent: 2, 4, 2, 1, 20 and 20 lead up to 0.49, and
    // the centre itself is at 1.
    const std::array<float, 8> positions = {0, 0.02f, 0.06f, 0.08f, 0.09f, 0.29f, 0.49f, 1};
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_NEAR(l.BlendPositions[i], positions[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(l.FocusScaleX, 0.3f);
    EXPECT_FLOAT_EQ(l.FocusScaleY, 0.55f);

    skin.HorizontalCenterShift = 0;
    skin.VerticalCenterShift = 100;
    skin.FrameBackThick12 = 60;
    skin.FrameBackThick23 = 50;
    const TCalendarLayout corner = LayoutOn(QDate(2025, 10, 15), skin);
    // QRect::bottom() is the last row inside, so + 1 gives the edge that a shift of 100 percent
    // reaches.
    EXPECT_EQ(corner.GradientCenter, QPoint(corner.Back.x(), corner.Back.bottom() + 1));
    // 60 + 50 percent would pass the centre, so the sum is capped at 1 and the positions cannot
    // decrease.
    EXPECT_FLOAT_EQ(corner.BlendPositions[1], 0.6f);
    for (size_t i = 2; i < 8; ++i)
        EXPECT_EQ(corner.BlendPositions[i], 1.0f) << "later bands collapse onto the centre";
}

// The day numbers of a month as `ncal -M -b` prints them: one row per week, Monday first.
QList<QStringList> NcalMonth(int year, int month) {
    QProcess ncal;
    // -h switches off the highlighting of today, whose extra characters could shift the columns of
    // the current month.
    ncal.start(QStringLiteral("ncal"),
               {QStringLiteral("-M"), QStringLiteral("-b"), QStringLiteral("-h"),
                QString::number(month), QString::number(year)});
    // An empty list means that ncal did not start, took too long or failed; the caller asserts on
    // it.
    if (!ncal.waitForFinished(10000) || ncal.exitCode() != 0)
        return {};
    const QStringList lines =
        QString::fromLocal8Bit(ncal.readAllStandardOutput()).split(QLatin1Char('\n'));
    QList<QStringList> weeks;
    for (qsizetype i = 2; i < lines.size(); ++i) { // after the title and the weekday names
        if (lines[i].trimmed().isEmpty())
            continue;
        QStringList week;
        // A column is two digits and a space, so column 2 starts at character 6. Past the end of a
        // short line mid() yields an empty string, which stands for a blank cell.
        for (int column = 0; column < 7; ++column)
            week.append(lines[i].mid(3 * column, 2).trimmed());
        weeks.append(week);
    }
    return weeks;
}

TEST(CalendarLayout, DayGridMatchesNcalForEveryMonthOfSeveralYears) {
    if (QStandardPaths::findExecutable(QStringLiteral("ncal")).isEmpty())
        GTEST_SKIP() << "ncal is not installed";
    TCalendarSkin skin;
    skin.CalendarOtherMonthsWeeks = 0;
    for (int year : {1900, 1999, 2000, 2023, 2024, 2025, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(QStringLiteral("%1-%2").arg(year).arg(month).toStdString());
            const QList<QStringList> weeks = NcalMonth(year, month);
            ASSERT_FALSE(weeks.isEmpty());
            const int days = DaysInMonth(year, month);
            for (int day : {1, 13, days}) {
                const TCalendarLayout l = LayoutOn(QDate(year, month, day), skin);
                // Fatal on purpose: the loops below index weeks by this row count.
                ASSERT_EQ(l.Rows, weeks.size()) << "day " << day;
                for (int row = 0; row < l.Rows; ++row) {
                    for (int column = 0; column < 7; ++column) {
                        const QDate date = l.CellDate(row, column);
                        // ncal leaves the cells of neighbouring months blank.
                        const QString expected =
                            date.month() == month ? QString::number(date.day()) : QString();
                        ASSERT_EQ(weeks[row][column], expected)
                            << "day " << day << ", row " << row << ", column " << column;
                    }
                }
            }
        }
    }
}

TEST(CalendarNames, LocaleNamesMondayFirst) {
    const TCalendarNames english = CalendarNamesFor(QLocale(QLocale::English));
    EXPECT_EQ(english.Months[0], QStringLiteral("January"));
    EXPECT_EQ(english.Months[11], QStringLiteral("December"));
    EXPECT_EQ(english.Weekdays[0], QStringLiteral("Mon"));
    EXPECT_EQ(english.Weekdays[6], QStringLiteral("Sun"));
    const TCalendarNames german = CalendarNamesFor(QLocale(QLocale::German));
    EXPECT_EQ(german.Months[2], QStringLiteral("März"));
    // Compares just the beginning, so an abbreviation with a trailing dot passes too.
    EXPECT_TRUE(german.Weekdays[6].startsWith(QStringLiteral("So")));
}
} // namespace
