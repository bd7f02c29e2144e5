#pragma once

#include "ColorValue.h"

#include <QString>

// Everything that shapes the calendar on the wallpaper: the keys of the "CalendarSkin" section,
// named after them and holding the built-in skin, plus the calendar's place on the desktop,
// which is stored in the "Calendar" section and which no skin changes.
struct TCalendarSkin {
    // Not part of a skin.
    bool Show = true;
    double RectLeft = 0.7; // fractions of the desktop area
    double RectTop = 0.15;
    double RectWidth = 0.1; // calendar size over desktop area size, as of the last paint
    double RectHeight = 0.1;

    QString TextEffect = QStringLiteral("Outline"); // "None", "Shadow" or "Outline"
    int OutlineThickness = 2;
    bool ShowBack = true;
    bool SimpleBack = true;
    int CalendarOtherMonthsWeeks = 1;
    int HorizontalMarginSpacing = 25;
    int VerticalMarginSpacing = 25;
    int YMBottomSpace = 10;
    int DOWBottomSpace = 10;
    int HorizontalCenterShift = 50; // percent of the background's width
    int VerticalCenterShift = 50;
    int HorizontalCenterFocus = 0;
    int VerticalCenterFocus = 0;
    bool OvalBack = false;
    int OvalBackEccentricity = 100;

    // Translucencies, percent of see-through.
    int TextShadowTranslucency = 0;
    int TodayMarginTranslucency = 0;
    int TodayBackTranslucency = 30;
    int FrameBriskMarginTranslucency = 0;
    int FrameBack1Translucency = 0;
    int FrameBack2Translucency = 0;
    int FrameBack3Translucency = 0;
    int FrameBack4Translucency = 0;
    int FrameBack5Translucency = 70;
    int FrameBack6Translucency = 60;
    int FrameBack7Translucency = 60;
    int FrameCenterTranslucency = 50;

    // Band widths, percent of the way from the edge to the centre.
    int FrameBackThick12 = 2;
    int FrameBackThick23 = 4;
    int FrameBackThick34 = 2;
    int FrameBackThick45 = 1;
    int FrameBackThick56 = 20;
    int FrameBackThick67 = 20;

    int SeparatorLeftTranslucency = 50;
    int SeparatorRightTranslucency = 50;
    int SeparatorThickness = 2;

    QString YearTextFont = QStringLiteral("Arial");
    int YearTextSize = 15;
    bool YearBoldText = true;
    bool YearItalicText = true;
    int YearTextTranslucency = 0;
    int YearHSS = 1;
    int YearVSS = -1;

    QString MonthTextFont = QStringLiteral("Arial");
    int MonthTextSize = 20;
    bool MonthBoldText = true;
    bool MonthItalicText = false;
    int MonthTextTranslucency = 0;
    int MonthHSS = 2;
    int MonthVSS = -2;

    QString DayOfWeekTextFont = QStringLiteral("Arial");
    int DayOfWeekTextSize = 12;
    bool DayOfWeekBoldText = true;
    bool DayOfWeekItalicText = true;
    int DayOfWeekWeekdayTextTranslucency = 0;
    int DayOfWeekWeekendTextTranslucency = 0;
    int DayOfWeekHSS = 1;
    int DayOfWeekVSS = -1;

    QString DaysTextFont = QStringLiteral("Arial");
    int DaysTextSize = 12;
    bool DaysBoldText = true;
    bool DaysItalicText = false;
    int CurrentMonthWeekdayTextTranslucency = 0;
    int CurrentMonthWeekendTextTranslucency = 0;
    int OtherMonthsWeekdayTextTranslucency = 0;
    int OtherMonthsWeekendTextTranslucency = 0;
    int DaysHSS = 1;
    int DaysVSS = -1;

    TColor TextShadowColor = RGBColor(0, 0, 0);
    TColor TodayMarginColor = RGBColor(0, 0, 0);
    TColor TodayBackColor = RGBColor(185, 110, 25);
    TColor FrameBriskMarginColor = RGBColor(50, 50, 50);
    TColor FrameBack1Color = RGBColor(30, 30, 30);
    TColor FrameBack2Color = RGBColor(150, 150, 150);
    TColor FrameBack3Color = RGBColor(50, 50, 50);
    TColor FrameBack4Color = RGBColor(110, 110, 110);
    TColor FrameBack5Color = RGBColor(50, 60, 180);
    TColor FrameBack6Color = RGBColor(80, 150, 250);
    TColor FrameBack7Color = RGBColor(80, 150, 250);
    TColor FrameCenterColor = RGBColor(210, 240, 240);
    TColor SeparatorLeftColor = RGBColor(255, 255, 255);
    TColor SeparatorRightColor = RGBColor(0, 0, 0);
    TColor YearTextColor = RGBColor(185, 110, 25);
    TColor MonthTextColor = RGBColor(185, 110, 25);
    TColor DayOfWeekWeekdayTextColor = RGBColor(255, 255, 255);
    TColor DayOfWeekWeekendTextColor = RGBColor(170, 0, 0);
    TColor CurrentMonthWeekdayTextColor = RGBColor(255, 255, 255);
    TColor CurrentMonthWeekendTextColor = RGBColor(170, 0, 0);
    TColor OtherMonthsWeekdayTextColor = RGBColor(150, 150, 150);
    TColor OtherMonthsWeekendTextColor = RGBColor(130, 65, 65);

    // Puts every skin key back to the built-in skin; Show and the rectangle stay.
    void SetDefaultSkin();
    // The skin for a screen of that device pixel ratio: every length in pixels (text sizes,
    // spaces, thicknesses, shadow shifts) multiplied by it and rounded, so that the calendar
    // keeps its physical size; percentages, counts and colours stay.
    TCalendarSkin ScaledForPixelRatio(double ratio) const;

    bool operator==(const TCalendarSkin&) const = default;
};
