#pragma once

#include "CalendarSkin.h"
#include "ColorValue.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class TStoredTextList;
struct TCalendarPaintResult;
struct TScheduleSettings;
struct TTilePictureSettings;

// The settings of the options file that the program's logic reads, named after the controls
// that show them (HotkeyComboBox shows Hotkey).
enum class TOption {
    Autorun,
    HideOnClose,
    Hotkey,
    DesktopMargin,
    IsAutoChangeWallpaper,
    AutoChangeWallpaperInterval,
    RandomWallpaper,
    FillingPictureColor,
    PictureMinStretchSize,
    PictureMaxStretchSkew,
    StretchPicture,
    FitBeforeTile,
    UsePictureNormalizeBrightness,
    PictureNormalizeBrightnessLevel,
    PictureNormalizeBrightnessMethod,
    UseColorsAutoRotation,
    GammaPicture,
    IsBroadcastWallpaperChange,
    BroadcastWallpaperChangeInterval,
    MultiScreen,
    CalendarScreen,
};
inline constexpr int OptionCount = int(TOption::CalendarScreen) + 1;

// A check is "TRUE" or "FALSE"; a choice one text of its items; a colour a decimal TColor; a
// text any short line (a longer one reads as empty).
enum class TOptionKind { Check, Choice, Color, Text };
// The longest text option kept.
inline constexpr int MaxOptionTextLength = 255;

// Where an option is stored, what it holds when its key is missing and what it may hold.
struct TOptionDeclaration {
    TOption Option;
    const char* Name; // the control's name without its kind: "Hotkey"
    TOptionKind Kind;
    const char* Section;
    const char* Key;
    QVariant Default; // bool, QString or TColor
    QStringList Items;
};

// Every option, declared once. A value read from the options file or set by anyone goes
// through the option's rule: a check is only what it is, a choice that is empty takes its
// default and one that is no item (letter case ignored) the first item, a colour is taken as
// it is. Changed tells each change of a value, after it.
class TSettings final : public QObject {
    Q_OBJECT
public:
    explicit TSettings(QObject* parent = nullptr);

    static const TOptionDeclaration& Declaration(TOption option);

    bool Flag(TOption option) const;
    // A choice's text: always one of its items; a text option's text.
    QString Text(TOption option) const;
    // A choice's text as an integer; 0 when it is none.
    int Number(TOption option) const;
    TColor Color(TOption option) const;
    void SetFlag(TOption option, bool on);
    void SetText(TOption option, const QString& text);
    void SetColor(TOption option, TColor colour);

    // Reads one option from its section and key by its rule; a colour that names no colour
    // throws and keeps the value. Writes it as the options file keeps it.
    void Load(const TStoredTextList& list, TOption option);
    void Save(TStoredTextList& list, TOption option) const;

    // The calendar: its skin, whether it shows and where it goes on the desktop.
    const TCalendarSkin& CalendarSkin() const { return m_calendarSkin; }
    void SetCalendarSkin(const TCalendarSkin& skin);
    // Where the last paint put the calendar; told to nobody, as it only follows the paint.
    void KeepCalendarPlacement(const TCalendarPaintResult& painted);
    // The name of the skin file used last, for the skin dialogs.
    QString LastCalendarSkinName;

    // What the change scheduler and the wallpaper build read.
    TScheduleSettings ScheduleSettings() const;
    TTilePictureSettings TilePictureSettings() const;
    double ChangeInterval() const;    // seconds
    double BroadcastInterval() const; // seconds

signals:
    void Changed(TOption option);
    void CalendarSkinChanged();

private:
    void Set(TOption option, const QVariant& value);

    std::array<QVariant, OptionCount> m_values;
    TCalendarSkin m_calendarSkin;
};
