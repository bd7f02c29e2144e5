/*
 * Holds the one table that ties each stored key name to a TCalendarSkin field, its kind and its
 * permitted items, with the lookups built on it. Loading and saving walk the table, SkinKeyText
 * turns a field into its stored text, and SkinKeyControlName derives the name of the matching
 * control. The member pointers let one loop handle fields of different types. Table order is also
 * the order in which keys are read and written.
 */
#include "CalendarSkinKeys.h"

#include "AsciiText.h"
#include "ColorText.h"

namespace {
using S = TCalendarSkin;

// The overload is picked by the field's type: an int field fills the number pointer and leaves
// text null. ReadChoice and SkinKeyText later test the text pointer to tell the two sorts of
// choice apart.
constexpr TSkinKey Choice(const char* name, TSkinItems items, int S::*number) {
    return {name, TSkinKeyKind::Choice, items, number, nullptr, nullptr};
}
// The text form, used for the effect name and the font names; here the number pointer stays null,
// so it must not be followed.
constexpr TSkinKey Choice(const char* name, TSkinItems items, QString S::*text) {
    return {name, TSkinKeyKind::Choice, items, nullptr, text, nullptr};
}
// Only the flag pointer is set, so code must look at the kind before following a pointer.
constexpr TSkinKey Check(const char* name, bool S::*flag) {
    return {name, TSkinKeyKind::Check, TSkinItems::None, nullptr, nullptr, flag};
}
// The colour goes into the same slot as an int choice, which works because TColor is the same type
// as int. The kind alone separates a colour from a number.
constexpr TSkinKey Color(const char* name, TColor S::*colour) {
    return {name, TSkinKeyKind::Color, TSkinItems::None, colour, nullptr, nullptr};
}

constexpr TSkinItems Percent = TSkinItems::Percents;

// Both ends are included when the step lands on them: 35, 40, 3 gives 35 and 38. The step must be
// positive or the loop would not end as intended; a first above last gives an empty list.
QStringList Range(int first, int last, int step) {
    QStringList items;
    for (int value = first; value <= last; value += step)
        items.append(QString::number(value));
    return items;
}
} // namespace

// The names must match the stored keys, since they are used for reading and writing alike;
// renaming one makes its old stored value count as missing. The size has to be kept equal to the
// number of entries: too small does not compile, while too large leaves unfilled entries at the
// end that the loops would still visit. Keeping the colours last lets a bad colour end a load only
// after the choices and checks are in.
const std::array<TSkinKey, 90> CalendarSkinKeys = {{
    Choice("TextEffect", TSkinItems::TextEffects, &S::TextEffect),
    Choice("OutlineThickness", TSkinItems::OneToFive, &S::OutlineThickness),
    Check("ShowBack", &S::ShowBack),
    Check("SimpleBack", &S::SimpleBack),
    Choice("CalendarOtherMonthsWeeks", TSkinItems::ZeroToFour, &S::CalendarOtherMonthsWeeks),
    Choice("HorizontalMarginSpacing", TSkinItems::Spacings, &S::HorizontalMarginSpacing),
    Choice("VerticalMarginSpacing", TSkinItems::Spacings, &S::VerticalMarginSpacing),
    Choice("YMBottomSpace", TSkinItems::Spacings, &S::YMBottomSpace),
    Choice("DOWBottomSpace", TSkinItems::Spacings, &S::DOWBottomSpace),
    Choice("HorizontalCenterShift", Percent, &S::HorizontalCenterShift),
    Choice("VerticalCenterShift", Percent, &S::VerticalCenterShift),
    Choice("HorizontalCenterFocus", Percent, &S::HorizontalCenterFocus),
    Choice("VerticalCenterFocus", Percent, &S::VerticalCenterFocus),
    Check("OvalBack", &S::OvalBack),
    Choice("OvalBackEccentricity", TSkinItems::Eccentricities, &S::OvalBackEccentricity),
    Choice("TextShadowTranslucency", Percent, &S::TextShadowTranslucency),
    Choice("TodayMarginTranslucency", Percent, &S::TodayMarginTranslucency),
    Choice("TodayBackTranslucency", Percent, &S::TodayBackTranslucency),
    Choice("FrameBriskMarginTranslucency", Percent, &S::FrameBriskMarginTranslucency),
    Choice("FrameBack1Translucency", Percent, &S::FrameBack1Translucency),
    Choice("FrameBack2Translucency", Percent, &S::FrameBack2Translucency),
    Choice("FrameBack3Translucency", Percent, &S::FrameBack3Translucency),
    Choice("FrameBack4Translucency", Percent, &S::FrameBack4Translucency),
    Choice("FrameBack5Translucency", Percent, &S::FrameBack5Translucency),
    Choice("FrameBack6Translucency", Percent, &S::FrameBack6Translucency),
    Choice("FrameBack7Translucency", Percent, &S::FrameBack7Translucency),
    Choice("FrameCenterTranslucency", Percent, &S::FrameCenterTranslucency),
    Choice("FrameBackThick12", TSkinItems::BandThicknesses, &S::FrameBackThick12),
    Choice("FrameBackThick23", TSkinItems::BandThicknesses, &S::FrameBackThick23),
    Choice("FrameBackThick34", TSkinItems::BandThicknesses, &S::FrameBackThick34),
    Choice("FrameBackThick45", TSkinItems::BandThicknesses, &S::FrameBackThick45),
    Choice("FrameBackThick56", TSkinItems::BandThicknesses, &S::FrameBackThick56),
    Choice("FrameBackThick67", TSkinItems::BandThicknesses, &S::FrameBackThick67),
    Choice("SeparatorLeftTranslucency", Percent, &S::SeparatorLeftTranslucency),
    Choice("SeparatorRightTranslucency", Percent, &S::SeparatorRightTranslucency),
    Choice("SeparatorThickness", TSkinItems::OneToFive, &S::SeparatorThickness),
    Choice("YearTextFont", TSkinItems::Fonts, &S::YearTextFont),
    Choice("YearTextSize", TSkinItems::LargeTextSizes, &S::YearTextSize),
    Check("YearBoldText", &S::YearBoldText),
    Check("YearItalicText", &S::YearItalicText),
    Choice("YearTextTranslucency", Percent, &S::YearTextTranslucency),
    Choice("YearHSS", TSkinItems::ShadowShifts, &S::YearHSS),
    Choice("YearVSS", TSkinItems::ShadowShifts, &S::YearVSS),
    Choice("MonthTextFont", TSkinItems::Fonts, &S::MonthTextFont),
    Choice("MonthTextSize", TSkinItems::LargeTextSizes, &S::MonthTextSize),
    Check("MonthBoldText", &S::MonthBoldText),
    Check("MonthItalicText", &S::MonthItalicText),
    Choice("MonthTextTranslucency", Percent, &S::MonthTextTranslucency),
    Choice("MonthHSS", TSkinItems::ShadowShifts, &S::MonthHSS),
    Choice("MonthVSS", TSkinItems::ShadowShifts, &S::MonthVSS),
    Choice("DayOfWeekTextFont", TSkinItems::Fonts, &S::DayOfWeekTextFont),
    Choice("DayOfWeekTextSize", TSkinItems::SmallTextSizes, &S::DayOfWeekTextSize),
    Check("DayOfWeekBoldText", &S::DayOfWeekBoldText),
    Check("DayOfWeekItalicText", &S::DayOfWeekItalicText),
    Choice("DayOfWeekWeekdayTextTranslucency", Percent, &S::DayOfWeekWeekdayTextTranslucency),
    Choice("DayOfWeekWeekendTextTranslucency", Percent, &S::DayOfWeekWeekendTextTranslucency),
    Choice("DayOfWeekHSS", TSkinItems::ShadowShifts, &S::DayOfWeekHSS),
    Choice("DayOfWeekVSS", TSkinItems::ShadowShifts, &S::DayOfWeekVSS),
    Choice("DaysTextFont", TSkinItems::Fonts, &S::DaysTextFont),
    Choice("DaysTextSize", TSkinItems::SmallTextSizes, &S::DaysTextSize),
    Check("DaysBoldText", &S::DaysBoldText),
    Check("DaysItalicText", &S::DaysItalicText),
    Choice("CurrentMonthWeekdayTextTranslucency", Percent, &S::CurrentMonthWeekdayTextTranslucency),
    Choice("CurrentMonthWeekendTextTranslucency", Percent, &S::CurrentMonthWeekendTextTranslucency),
    Choice("OtherMonthsWeekdayTextTranslucency", Percent, &S::OtherMonthsWeekdayTextTranslucency),
    Choice("OtherMonthsWeekendTextTranslucency", Percent, &S::OtherMonthsWeekendTextTranslucency),
    Choice("DaysHSS", TSkinItems::ShadowShifts, &S::DaysHSS),
    Choice("DaysVSS", TSkinItems::ShadowShifts, &S::DaysVSS),
    Color("TextShadowColor", &S::TextShadowColor),
    Color("TodayMarginColor", &S::TodayMarginColor),
    Color("TodayBackColor", &S::TodayBackColor),
    Color("FrameBriskMarginColor", &S::FrameBriskMarginColor),
    Color("FrameBack1Color", &S::FrameBack1Color),
    Color("FrameBack2Color", &S::FrameBack2Color),
    Color("FrameBack3Color", &S::FrameBack3Color),
    Color("FrameBack4Color", &S::FrameBack4Color),
    Color("FrameBack5Color", &S::FrameBack5Color),
    Color("FrameBack6Color", &S::FrameBack6Color),
    Color("FrameBack7Color", &S::FrameBack7Color),
    Color("FrameCenterColor", &S::FrameCenterColor),
    Color("SeparatorLeftColor", &S::SeparatorLeftColor),
    Color("SeparatorRightColor", &S::SeparatorRightColor),
    Color("YearTextColor", &S::YearTextColor),
    Color("MonthTextColor", &S::MonthTextColor),
    Color("DayOfWeekWeekdayTextColor", &S::DayOfWeekWeekdayTextColor),
    Color("DayOfWeekWeekendTextColor", &S::DayOfWeekWeekendTextColor),
    Color("CurrentMonthWeekdayTextColor", &S::CurrentMonthWeekdayTextColor),
    Color("CurrentMonthWeekendTextColor", &S::CurrentMonthWeekendTextColor),
    Color("OtherMonthsWeekdayTextColor", &S::OtherMonthsWeekdayTextColor),
    Color("OtherMonthsWeekendTextColor", &S::OtherMonthsWeekendTextColor),
}};

// The first item of each list doubles as the fallback for a stored value that matches none, so
// reordering a list changes how such values load: a percentage of 33 becomes 0 and a shadow shift
// of 9 becomes -5. Each built-in value in TCalendarSkin must also appear in its list, or a missing
// key would not give the built-in skin.
QStringList SkinChoiceItems(TSkinItems items) {
    switch (items) {
    case TSkinItems::TextEffects:
        return {QStringLiteral("None"), QStringLiteral("Shadow"), QStringLiteral("Outline")};
    case TSkinItems::OneToFive:
        return Range(1, 5, 1);
    case TSkinItems::ZeroToFour:
        return Range(0, 4, 1);
    case TSkinItems::Spacings:
        return Range(0, 50, 5);
    case TSkinItems::Percents:
        return Range(0, 100, 5);
    case TSkinItems::Eccentricities:
        // Starts at 100, so the oval is never narrower than the diagonal it is computed from.
        return Range(100, 150, 5);
    case TSkinItems::BandThicknesses:
        return Range(1, 99, 1);
    case TSkinItems::LargeTextSizes:
        // The steps widen with size: 8 to 30 singly, then 32, 35, 38, 40, 45, 50, 55, 60. The
        // range from 35 stops at 38, so 40 is not listed twice.
        return Range(8, 30, 1) + Range(32, 32, 1) + Range(35, 40, 3) + Range(40, 60, 5);
    case TSkinItems::SmallTextSizes:
        // The same sizes, ending at 40.
        return Range(8, 30, 1) + Range(32, 32, 1) + Range(35, 40, 3) + Range(40, 40, 1);
    case TSkinItems::ShadowShifts:
        return Range(-5, 5, 1);
    // Checks and colours have no items, and the fonts are not known here; these give an empty
    // list, which callers must not index.
    case TSkinItems::None:
    case TSkinItems::Fonts:
        break;
    }
    return {};
}

QString SkinKeyControlName(const TSkinKey& key) {
    const QString name = QString::fromLatin1(key.Name);
    // These three controls do not follow the general pattern, which would give
    // CalendarShowBackCheckBox, for example, and a doubled "Calendar" for the weeks.
    if (name == QLatin1String("ShowBack"))
        return QStringLiteral("ShowCalendarBackCheckBox");
    if (name == QLatin1String("SimpleBack"))
        return QStringLiteral("SimpleCalendarBackCheckBox");
    if (name == QLatin1String("CalendarOtherMonthsWeeks"))
        return QStringLiteral("CalendarOtherMonthsWeeksComboBox");
    // The kind decides the ending: YearTextSize becomes CalendarYearTextSizeComboBox and
    // YearBoldText becomes CalendarYearBoldTextCheckBox.
    switch (key.Kind) {
    case TSkinKeyKind::Choice:
        return QStringLiteral("Calendar") + name + QStringLiteral("ComboBox");
    case TSkinKeyKind::Check:
        return QStringLiteral("Calendar") + name + QStringLiteral("CheckBox");
    case TSkinKeyKind::Color:
        break;
    }
    // Reached by colours only: YearTextColor becomes CalendarYearTextColorPanel.
    return QStringLiteral("Calendar") + name + QStringLiteral("Panel");
}

// Besides saving, this supplies the text of a missing choice when called on a default skin, so its
// number format has to equal that of the item lists.
QString SkinKeyText(const TCalendarSkin& skin, const TSkinKey& key) {
    switch (key.Kind) {
    case TSkinKeyKind::Choice:
        // A null text pointer means the value is a number.
        return key.Text ? skin.*key.Text : QString::number(skin.*key.Number);
    case TSkinKeyKind::Check:
        return skin.*key.Flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TSkinKeyKind::Color:
        break;
    }
    // Colours share the number slot but need their own text form, so they must not reach the plain
    // number conversion above.
    return ColorToText(skin.*key.Number);
}

// Searches from the front and returns a pointer into the table itself, so the result stays usable
// while the program runs and must not be deleted. An unknown name gives null, which the caller has
// to test.
const TSkinKey* FindSkinKey(const QString& name) {
    for (const TSkinKey& key : CalendarSkinKeys) {
        if (SameTextAscii(name, QLatin1String(key.Name)))
            return &key;
    }
    return nullptr;
}
