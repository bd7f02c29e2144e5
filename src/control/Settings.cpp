/*
 * Keeps each option's value in an array indexed by TOption, beside one table that gives the
 * option's section, key, kind, default and items. The setters and Load end in Set, which stores a
 * value and emits Changed only when it differs; text for a choice is first mapped to one of its
 * items by ChoiceItem. Save writes the value back under the section and key that Load reads. The
 * calendar skin lives outside the array and has its own signal. The last methods turn the stored
 * texts into the numbers and structures that scheduling and the picture build take.
 */
#include "Settings.h"

#include "CalendarPainter.h"
#include "ChangeScheduler.h"
#include "IntFromText.h"
#include "IntervalText.h"
#include "StoredTextList.h"
#include "StoredValues.h"
#include "TilePicture.h"

#include <vector>

namespace {
// The last number is included when the steps meet it: NumberItems(0, 50, 5) gives the eleven texts
// "0" to "50". The step must be positive, or the loop would not advance towards its end.
QStringList NumberItems(int first, int last, int step) {
    QStringList items;
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
    return items;
}

// One item for each capital letter; a stored "w" still finds "W", since ChoiceItem ignores case.
QStringList Letters() {
    QStringList letters;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        letters.append(QString(QChar(letter)));
    return letters;
}

// The item list stays empty, as a check's value goes through SetFlag, which does not look at
// items.
TOptionDeclaration Check(TOption option, const char* name, const char* section, const char* key,
                         bool checked) {
    return {option, name, TOptionKind::Check, section, key, checked, {}};
}

// Spell defaultText exactly as one of the items: the constructor stores it without passing it
// through ChoiceItem, so any other text would remain the option's value until the first SetText.
TOptionDeclaration Choice(TOption option, const char* name, const char* section, const char* key,
                          const char* defaultText, QStringList items) {
    return {option,          name, TOptionKind::Choice,
            section,         key,  QString::fromLatin1(defaultText),
            std::move(items)};
}

// In the order of TOption.
const std::vector<TOptionDeclaration>& Declarations() {
    // Built on the first call and shared by all TSettings objects. The vector is const, so
    // references into it stay good.
    static const std::vector<TOptionDeclaration> declarations = [] {
        const char* main = "Main";
        const char* wallpaper = "Wallpaper";
        const char* broadcast = "BroadcastWallpaperChange";
        // An entry's position must equal its TOption value, because Declaration uses that value as
        // the index: Hotkey is 2 and stands third. An entry put elsewhere would give the options
        // around it the wrong section, key and kind. CalendarScreen has to stay last in the enum,
        // as OptionCount is computed from it.
        return std::vector<TOptionDeclaration>{
            Check(TOption::Autorun, "Autorun", main, "Autorun", true),
            Check(TOption::HideOnClose, "HideOnClose", main, "HideOnClose", true),
            Choice(TOption::Hotkey, "Hotkey", main, "Hotkey", "W", Letters()),
            Choice(TOption::DesktopMargin, "DesktopMargin", main, "DesktopMargin", "20",
                   NumberItems(0, 50, 5)),
            Check(TOption::IsAutoChangeWallpaper, "IsAutoChangeWallpaper", wallpaper,
                  "IsAutoChange", true),
            Choice(TOption::AutoChangeWallpaperInterval, "AutoChangeWallpaperInterval", wallpaper,
                   "AutoChangeInterval", "1 hour", IntervalTexts()),
            Check(TOption::RandomWallpaper, "RandomWallpaper", wallpaper, "IsRandomWallpaper",
                  false),
            {TOption::FillingPictureColor,
             "FillingPicture",
             TOptionKind::Color,
             wallpaper,
             "FillingPictureColor",
             TColor(0),
             {}},
            Choice(TOption::PictureMinStretchSize, "PictureMinStretchSize", wallpaper,
                   "PictureMinStretchSize", "300",
                   QStringList{QStringLiteral("-1")} + NumberItems(100, 500, 50) +
                       NumberItems(600, 1000, 100)),
            Choice(TOption::PictureMaxStretchSkew, "PictureMaxStretchSkew", wallpaper,
                   "PictureMaxStretchSkew", "120",
                   QStringList{QStringLiteral("-1")} + NumberItems(105, 150, 5) +
                       NumberItems(160, 180, 10)),
            Check(TOption::StretchPicture, "StretchPicture", wallpaper, "StretchPicture", true),
            Check(TOption::FitBeforeTile, "FitBeforeTile", wallpaper, "IsFitBeforeTilePicture",
                  true),
            Check(TOption::UsePictureNormalizeBrightness, "UsePictureNormalizeBrightness",
                  wallpaper, "UsePictureNormalizeBrightness", false),
            Choice(TOption::PictureNormalizeBrightnessLevel, "PictureNormalizeBrightnessLevel",
                   wallpaper, "PictureNormalizeBrightnessLevel", "50", NumberItems(5, 95, 5)),
            Choice(TOption::PictureNormalizeBrightnessMethod, "PictureNormalizeBrightnessMethod",
                   wallpaper, "PictureNormalizeBrightnessMethod", "Balanced scaling",
                   {QStringLiteral("Direct scaling"), QStringLiteral("Balanced scaling"),
                    QStringLiteral("Mirrored scaling")}),
            Check(TOption::UseColorsAutoRotation, "UseColorsAutoRotation", wallpaper,
                  "UsePictureColorsAutoRotation", false),
            Choice(TOption::GammaPicture, "GammaPicture", wallpaper, "GammaPicture", "100",
                   QStringList{QStringLiteral("1")} + NumberItems(5, 30, 5) +
                       NumberItems(40, 200, 10) + NumberItems(250, 500, 50) +
                       NumberItems(600, 1000, 100)),
            Check(TOption::IsBroadcastWallpaperChange, "IsBroadcastWallpaperChange", broadcast,
                  "IsAutoChange", true),
            Choice(TOption::BroadcastWallpaperChangeInterval, "BroadcastWallpaperChangeInterval",
                   broadcast, "AutoChangeInterval", "1 hour", IntervalTexts()),
            Choice(TOption::MultiScreen, "MultiScreen", wallpaper, "MultiScreen", "Same",
                   {QStringLiteral("Same"), QStringLiteral("Each"), QStringLiteral("Span")}),
            {TOption::CalendarScreen,
             "CalendarScreen",
             TOptionKind::Text,
             "Calendar",
             "CalendarScreen",
             QString(),
             {}},
        };
    }();
    return declarations;
}

// The choice's rule: empty takes the default, an item (letter case ignored) is that item,
// anything else the first item.
QString ChoiceItem(const TOptionDeclaration& declaration, const QString& text) {
    // The default takes the same search as a given text. For MultiScreen, "span" gives "Span", an
    // empty text gives its default "Same", and "Both" matches nothing and gives the first item,
    // also "Same".
    const QString wanted = text.isEmpty() ? declaration.Default.toString() : text;
    for (const QString& item : declaration.Items)
        if (item.compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    // With an empty item list value(0) gives an empty string instead of reading past the end.
    return declaration.Items.value(0);
}

QString Section(const TOptionDeclaration& declaration) {
    return QString::fromLatin1(declaration.Section);
}

QString Key(const TOptionDeclaration& declaration) {
    return QString::fromLatin1(declaration.Key);
}
} // namespace

// The defaults go straight into the array, so no Changed is emitted for them.
TSettings::TSettings(QObject* parent) : QObject(parent) {
    for (const TOptionDeclaration& declaration : Declarations())
        m_values[std::size_t(declaration.Option)] = declaration.Default;
}

// The reference points into the shared table and does not depend on the life of a TSettings
// object. The option must be a declared value, since it is the index itself.
const TOptionDeclaration& TSettings::Declaration(TOption option) {
    return Declarations()[std::size_t(option)];
}

bool TSettings::Flag(TOption option) const {
    return m_values[std::size_t(option)].toBool();
}

QString TSettings::Text(TOption option) const {
    return m_values[std::size_t(option)].toString();
}

// Parses the text anew on each call; when that fails the result is 0, whatever the attempt left in
// value.
int TSettings::Number(TOption option) const {
    qint32 value = 0;
    return TryIntFromText(Text(option), value) ? value : 0;
}

TColor TSettings::Color(TOption option) const {
    return m_values[std::size_t(option)].value<TColor>();
}

void TSettings::SetFlag(TOption option, bool on) {
    Set(option, on);
}

// A text option is kept whole or emptied, not cut: 255 characters are stored, 256 become an empty
// string. A choice ends up with the item's own spelling, whatever letter case was passed in.
void TSettings::SetText(TOption option, const QString& text) {
    const TOptionDeclaration& declaration = Declaration(option);
    if (declaration.Kind == TOptionKind::Text)
        Set(option, text.size() > MaxOptionTextLength ? QString() : text);
    else
        Set(option, ChoiceItem(declaration, text));
}

// Wrapped as a TColor variant, the form that Color takes out again with value<TColor>().
void TSettings::SetColor(TOption option, TColor colour) {
    Set(option, QVariant::fromValue(colour));
}

// The value is stored before the signal, so a slot that reads the option sees the new one. The
// early return for an equal value also stops a control and its option from setting each other in
// an endless loop.
void TSettings::Set(TOption option, const QVariant& value) {
    QVariant& current = m_values[std::size_t(option)];
    if (current == value)
        return;
    current = value;
    emit Changed(option);
}

void TSettings::Load(const TStoredTextList& list, TOption option) {
    const TOptionDeclaration& declaration = Declaration(option);
    switch (declaration.Kind) {
    case TOptionKind::Check: {
        // The value in force is the starting value here, whereas the colour case below starts from
        // the declared default.
        bool checked = Flag(option);
        ReadBoolSTL(list, Section(declaration), Key(declaration), checked);
        SetFlag(option, checked);
        break;
    }
    case TOptionKind::Choice:
    case TOptionKind::Text:
        // The text read still passes SetText, so a stored text that is no item becomes the first
        // item, and a text option that is too long becomes empty.
        SetText(option, list.ReadString(Section(declaration), Key(declaration),
                                        declaration.Default.toString()));
        break;
    case TOptionKind::Color: {
        // Read with the default as the current value.
        TColor colour = declaration.Default.value<TColor>();
        // SetColor comes after the read, so a throw from here leaves the stored colour untouched
        // and emits nothing.
        ReadColorSTL(list, Section(declaration), Key(declaration), colour);
        SetColor(option, colour);
        break;
    }
    }
}

// A choice is written in its item's spelling, so a file that held "w" for Hotkey holds "W" after a
// Load and a Save.
void TSettings::Save(TStoredTextList& list, TOption option) const {
    const TOptionDeclaration& declaration = Declaration(option);
    switch (declaration.Kind) {
    case TOptionKind::Check:
        WriteBoolSTL(list, Section(declaration), Key(declaration), Flag(option));
        break;
    case TOptionKind::Choice:
    case TOptionKind::Text:
        WriteTextSTL(list, Section(declaration), Key(declaration), Text(option));
        break;
    case TOptionKind::Color:
        WriteColorSTL(list, Section(declaration), Key(declaration), Color(option));
        break;
    }
}

// The new skin is in place before the signal, so a slot that calls CalendarSkin() gets it; an
// equal skin is dropped without a signal.
void TSettings::SetCalendarSkin(const TCalendarSkin& skin) {
    if (skin == m_calendarSkin)
        return;
    m_calendarSkin = skin;
    emit CalendarSkinChanged();
}

// Goes around SetCalendarSkin, so no signal follows and the skin's other fields stay as they were.
// TWallpaperControl::Build calls it after a build that reports a calendar, and the next wallpaper
// request carries the new rectangle along with the skin.
void TSettings::KeepCalendarPlacement(const TCalendarPaintResult& painted) {
    m_calendarSkin.RectLeft = painted.RectLeft;
    m_calendarSkin.RectTop = painted.RectTop;
    m_calendarSkin.RectWidth = painted.RectWidth;
    m_calendarSkin.RectHeight = painted.RectHeight;
}

// A copy of the moment: later changes do not reach it, so the caller has to ask again after
// Changed or CalendarSkinChanged. ShowCalendar comes from the skin, not from an option.
TScheduleSettings TSettings::ScheduleSettings() const {
    TScheduleSettings settings;
    settings.AutoChange = Flag(TOption::IsAutoChangeWallpaper);
    settings.RandomWallpaper = Flag(TOption::RandomWallpaper);
    settings.ShowCalendar = m_calendarSkin.Show;
    settings.Broadcast = Flag(TOption::IsBroadcastWallpaperChange);
    return settings;
}

TTilePictureSettings TSettings::TilePictureSettings() const {
    TTilePictureSettings settings;
    settings.FillingColor = Color(TOption::FillingPictureColor);
    // Passed on as the item's whole number, 100 by default, unlike the level and the skew below,
    // which are divided by 100.
    settings.Gamma = Number(TOption::GammaPicture);
    settings.UseColorRotation = Flag(TOption::UseColorsAutoRotation);
    settings.UseNormalizeBrightness = Flag(TOption::UsePictureNormalizeBrightness);
    settings.NormalizeBrightnessMethod = Text(TOption::PictureNormalizeBrightnessMethod);
    // The item "50" becomes 0.5; dividing by 100.0 instead of 100 keeps the fraction.
    settings.NormalizeBrightnessLevel = Number(TOption::PictureNormalizeBrightnessLevel) / 100.0;
    settings.FitBeforeTile = Flag(TOption::FitBeforeTile);
    settings.Stretch = Flag(TOption::StretchPicture);
    // The item "120" becomes 1.2. The item "-1", once parsed, becomes -0.01: still negative, but
    // no longer equal to -1.
    settings.MaxStretchSkew = Number(TOption::PictureMaxStretchSkew) / 100.0;
    settings.MinStretchSize = Number(TOption::PictureMinStretchSize);
    return settings;
}

// The interval is kept as its item text and parsed on each call, so there is no stored number to
// update when the option changes.
double TSettings::ChangeInterval() const {
    return ParseIntervalText(Text(TOption::AutoChangeWallpaperInterval));
}

// This option shares the key "AutoChangeInterval" with the one above; only the section keeps the
// two apart in the file.
double TSettings::BroadcastInterval() const {
    return ParseIntervalText(Text(TOption::BroadcastWallpaperChangeInterval));
}
