#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>

#include <array>

struct TCalendarSkin;

// Sizes are pixel em heights. Products with fractional factors are taken in extended precision
// and truncated only at the end, so that a factor held as a double counts as the double it is.
int YearMonthBarHeight(int yearSize, int monthSize);
// trunc(size × 1.2), 1.2 lying just below 1.2 as a double: 10 → 11, 12 → 14, 15 → 17, 20 → 23.
int DayOfWeekBarHeight(int dayOfWeekSize);
// ceil of the diagonal of a width × height rectangle.
int OvalDiagonal(int width, int height);
// ceil(diagonal × eccentricity / 100), the factor held as a double.
int OvalWidth(int diagonal, int eccentricity);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Monday 0 … Sunday 6.
int MondayBasedWeekday(const QDate& date);

// The work area shrunk by the desktop margin on all four sides.
QRect DesktopArea(const QRect& workArea, int margin);

// Where every part of the calendar goes, for one day and one desktop area.
struct TCalendarLayout {
    bool Valid = false; // false when the desktop area is empty

    int MarginX = 0; // skin spacings
    int MarginY = 0;
    int YearMonthBottom = 0;
    int DayOfWeekBottom = 0;
    int SeparatorThickness = 0;

    int YearMonthHeight = 0;
    int DayOfWeekHeight = 0;
    int HeaderHeight = 0;
    int CellWidth = 0;
    int RowHeight = 0;

    QDate Today;
    int FirstColumn = 0; // column of the 1st of the month
    int Rows = 0;
    QDate FirstCellDate;

    double SizeFractionX = 0; // calendar size over desktop area size
    double SizeFractionY = 0;
    double PositionX = 0; // clamped position, fractions of the desktop area
    double PositionY = 0;

    QRect Calendar;
    QRect Oval;
    QRect Back; // the oval's box or the calendar rectangle

    // The gradient background: centre point, preset blend positions from the edge (0) to the
    // centre (1), focus scales.
    QPoint GradientCenter;
    std::array<float, 8> BlendPositions{};
    float FocusScaleX = 0;
    float FocusScaleY = 0;

    QRect YearMonthBar() const;
    QRect DayOfWeekCell(int column) const;
    QRect Separator() const;
    QRect DayCell(int row, int column) const;
    QDate CellDate(int row, int column) const;
};

// The layout of the skin's calendar in the desktop area on the given day, the position taken
// from the skin's RectLeft and RectTop.
TCalendarLayout ComputeCalendarLayout(const TCalendarSkin& skin, const QRect& desktopArea,
                                      const QDate& today);
