/*
 * Computes the calendar's geometry from a skin, a desktop area and a day. ComputeCalendarLayout
 * settles the month grid first, since the row count decides the height, then the text-driven
 * sizes, then the position, and last the background, which is built around the placed rectangle.
 * The TCalendarLayout methods derive single parts from the stored sizes on demand, so they give
 * useful rectangles only on a computed layout.
 */
#include "CalendarLayout.h"

#include "CalendarSkin.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Extended = long double;

// Whole numbers in the int range; a skin built by hand may hold anything.
int ToInt(Extended value) {
    // The limits are applied before the cast because converting an out-of-range floating value to
    // int is undefined.
    constexpr Extended Low = std::numeric_limits<int>::min();
    constexpr Extended High = std::numeric_limits<int>::max();
    return static_cast<int>(value < Low ? Low : value > High ? High : value);
}

int Trunc(Extended value) {
    return ToInt(std::trunc(value));
}

int Ceil(Extended value) {
    return ToInt(std::ceil(value));
}

double Clamp(double value, double low, double high) {
    // Unlike std::clamp, the bounds may cross: a calendar larger than the area gives a high below
    // 0, and a value of 0 or more then becomes that high.
    if (value < low)
        return low;
    return value > high ? high : value;
}

// A position read from a settings file may be anything; only finite ones place the calendar.
double Finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

int YearMonthBarHeight(int yearSize, int monthSize) {
    // The larger text decides the bar: sizes 15 and 20 give 20 × 1.25 = 25.
    return Trunc(Extended(std::max(yearSize, monthSize)) * 1.25);
}

int DayOfWeekBarHeight(int dayOfWeekSize) {
    return Trunc(Extended(dayOfWeekSize) * 1.2);
}

int OvalDiagonal(int width, int height) {
    // Widened before squaring, as the squares of large int sides would overflow int.
    const qint64 w = width, h = height;
    return Ceil(std::sqrt(Extended(w * w + h * h)));
}

int OvalWidth(int diagonal, int eccentricity) {
    // The double nearest 1.1 lies slightly above it, so diagonal 100 with eccentricity 110 gives
    // 111, not 110.
    const double factor = eccentricity / 100.0;
    return Ceil(Extended(diagonal) * factor);
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    // A month outside 1 to 12 takes the nearest end, so the index stays inside the table.
    return Days[std::clamp(month, 1, 12) - 1];
}

int MondayBasedWeekday(const QDate& date) {
    // Qt counts Monday as 1; an invalid date counts as 0 and would give -1 here.
    return date.dayOfWeek() - 1;
}

QRect DesktopArea(const QRect& workArea, int margin) {
    // A margin of half the width or height or more leaves no area, which ComputeCalendarLayout
    // answers with Valid false.
    return workArea.adjusted(margin, margin, -margin, -margin);
}

QRect TCalendarLayout::YearMonthBar() const {
    return {Calendar.x() + MarginX, Calendar.y() + MarginY, Calendar.width() - 2 * MarginX,
            YearMonthHeight};
}

QRect TCalendarLayout::DayOfWeekCell(int column) const {
    return {Calendar.x() + MarginX + column * CellWidth,
            Calendar.y() + MarginY + YearMonthHeight + YearMonthBottom, CellWidth, DayOfWeekHeight};
}

QRect TCalendarLayout::Separator() const {
    // Centred in the space under the weekday names: with a space of 10 and a thickness of 2 it
    // starts 5 - 1 = 4 pixels below them.
    return {Calendar.x() + MarginX,
            Calendar.y() + MarginY + YearMonthHeight + YearMonthBottom + DayOfWeekHeight +
                DayOfWeekBottom / 2 - SeparatorThickness / 2,
            Calendar.width() - 2 * MarginX, SeparatorThickness};
}

QRect TCalendarLayout::DayCell(int row, int column) const {
    // HeaderHeight leaves out the top margin, so MarginY is added separately.
    return {Calendar.x() + MarginX + column * CellWidth,
            Calendar.y() + HeaderHeight + MarginY + row * RowHeight, CellWidth, RowHeight};
}

QDate TCalendarLayout::CellDate(int row, int column) const {
    return FirstCellDate.addDays(7 * row + column);
}

TCalendarLayout ComputeCalendarLayout(const TCalendarSkin& skin, const QRect& desktopArea,
                                      const QDate& today) {
    TCalendarLayout l;
    l.MarginX = skin.HorizontalMarginSpacing;
    l.MarginY = skin.VerticalMarginSpacing;
    l.YearMonthBottom = skin.YMBottomSpace;
    l.DayOfWeekBottom = skin.DOWBottomSpace;
    l.SeparatorThickness = skin.SeparatorThickness;

    // The month: the column of the 1st follows from today's weekday and day number.
    const int weeks = skin.CalendarOtherMonthsWeeks;
    const int day = today.day();
    l.Today = today;
    // On Friday the 10th: (4 - 9 % 7 + 7) % 7 = 2, so the 1st was a Wednesday. The added 7 keeps
    // the left operand of % from going negative.
    l.FirstColumn = (MondayBasedWeekday(today) - (day - 1) % 7 + 7) % 7;
    // Back to the 1st, then to its Monday, then over the extra weeks: 9 + 2 + 7 = 18 days in that
    // example with one extra week.
    l.FirstCellDate = today.addDays(-qint64((day - 1) + l.FirstColumn + 7 * weeks));
    const int monthDays = DaysInMonth(today.year(), today.month());
    // Adding 6 rounds up to whole weeks: 31 days from column 2 give 39 / 7 = 5 rows, plus the
    // extra weeks above and below.
    l.Rows = (monthDays + l.FirstColumn + 6) / 7 + 2 * weeks;

    const int dayOfWeekSize = skin.DayOfWeekTextSize;
    const int daysSize = skin.DaysTextSize;
    l.YearMonthHeight = YearMonthBarHeight(skin.YearTextSize, skin.MonthTextSize);
    l.DayOfWeekHeight = DayOfWeekBarHeight(dayOfWeekSize);
    l.HeaderHeight = l.YearMonthBottom + l.YearMonthHeight + l.DayOfWeekHeight + l.DayOfWeekBottom;
    l.CellWidth = 3 * std::max(dayOfWeekSize, daysSize);
    l.RowHeight = 2 * daysSize;
    const int width = 7 * l.CellWidth + 2 * l.MarginX;
    const int height = l.Rows * l.RowHeight + 2 * l.MarginY + l.HeaderHeight;

    const int areaWidth = desktopArea.width();
    const int areaHeight = desktopArea.height();
    l.PositionX = Finite(skin.RectLeft);
    l.PositionY = Finite(skin.RectTop);
    // Leaves before the divisions by the area's size. The month and size fields are already
    // filled; the oval, the background and the blend positions keep their defaults.
    if (areaWidth <= 0 || areaHeight <= 0) {
        l.Calendar = QRect(desktopArea.topLeft(), QSize(width, height));
        return l;
    }
    l.Valid = true;
    l.SizeFractionX = double(width) / areaWidth;
    l.SizeFractionY = double(height) / areaHeight;
    // The upper bound keeps the far edge inside: a calendar taking 0.4 of the width starts at 0.6
    // at most.
    l.PositionX = Clamp(l.PositionX, 0, 1 - l.SizeFractionX);
    l.PositionY = Clamp(l.PositionY, 0, 1 - l.SizeFractionY);
    const int x = Trunc(Extended(desktopArea.x()) + Extended(areaWidth) * l.PositionX);
    const int y = Trunc(Extended(desktopArea.y()) + Extended(areaHeight) * l.PositionY);
    l.Calendar = QRect(x, y, width, height);

    const int diagonal = OvalDiagonal(width, height);
    const int ovalWidth = OvalWidth(diagonal, skin.OvalBackEccentricity);
    // As tall as the calendar's diagonal and centred on it, so it reaches beyond the calendar
    // rectangle; the top offset is usually negative.
    l.Oval = QRect(x + (width - ovalWidth) / 2, y + (height - diagonal) / 2, ovalWidth, diagonal);
    l.Back = skin.OvalBack ? l.Oval : l.Calendar;

    l.GradientCenter =
        QPoint(Trunc(l.Back.x() + Extended(skin.HorizontalCenterShift) * l.Back.width() / 100),
               Trunc(l.Back.y() + Extended(skin.VerticalCenterShift) * l.Back.height() / 100));
    const int thicknesses[6] = {skin.FrameBackThick12, skin.FrameBackThick23,
                                skin.FrameBackThick34, skin.FrameBackThick45,
                                skin.FrameBackThick56, skin.FrameBackThick67};
    double position = 0;
    l.BlendPositions[0] = 0;
    for (size_t i = 0; i < 6; ++i) {
        // The widths add up to positions: 2, 4, 2, 1, 20, 20 give 0.02, 0.06, 0.08, 0.09, 0.29,
        // 0.49. The cap stops a large sum from passing the final 1.
        position = std::min(position + thicknesses[i] / 100.0, 1.0);
        l.BlendPositions[i + 1] = float(position);
    }
    l.BlendPositions[7] = 1;
    l.FocusScaleX = float(skin.HorizontalCenterFocus / 100.0);
    l.FocusScaleY = float(skin.VerticalCenterFocus / 100.0);
    return l;
}
