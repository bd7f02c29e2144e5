#pragma once

#include "CalendarSkin.h"

#include <QStringList>

#include <array>

// The texts a choice key offers; the calendar page fills its combo boxes from them.
enum class TSkinItems {
    None,            // check and colour keys
    TextEffects,     // "None", "Shadow", "Outline"
    OneToFive,       // outline and separator thickness
    ZeroToFour,      // weeks from other months
    Spacings,        // 0 … 50 in steps of 5
    Percents,        // 0 … 100 in steps of 5: centre shift and focus, translucencies
    Eccentricities,  // 100 … 150 in steps of 5
    BandThicknesses, // 1 … 99
    LargeTextSizes,  // 8 … 30, 32, 35, 38, 40, 45, 50, 55, 60
    SmallTextSizes,  // 8 … 30, 32, 35, 38, 40
    ShadowShifts,    // -5 … 5
    Fonts,           // the installed font families, known only at run time
};

enum class TSkinKeyKind { Choice, Check, Color };

// One key of the "CalendarSkin" section and the skin value it holds: Number for numeric
// choices and colours, Text for text choices, Flag for checks.
struct TSkinKey {
    const char* Name;
    TSkinKeyKind Kind;
    TSkinItems Items;
    int TCalendarSkin::*Number;
    QString TCalendarSkin::*Text;
    bool TCalendarSkin::*Flag;
};

// Every key of a skin in the order in which files hold them: choices and checks, then the
// colours.
extern const std::array<TSkinKey, 90> CalendarSkinKeys;

inline const QString CalendarSkinSection = QStringLiteral("CalendarSkin");

// The item texts of a list; empty for None and Fonts.
QStringList SkinChoiceItems(TSkinItems items);
// "Calendar" + key + the kind of control, as the calendar page names its controls.
QString SkinKeyControlName(const TSkinKey& key);
// The key's value as a skin file writes it.
QString SkinKeyText(const TCalendarSkin& skin, const TSkinKey& key);
// The key of that name (ASCII case ignored), or null.
const TSkinKey* FindSkinKey(const QString& name);
