/*
 * Converts between TColor values and their text in settings files. TryColorFromText holds the
 * whole lookup, and ColorFromText only adds the exception for a text it refuses. ColorToText
 * writes numbers alone, so a colour read by name goes back as its value.
 */
#include "ColorText.h"

#include "AsciiText.h"
#include "IntFromText.h"
#include "Operation.h"
#include "StockColors.h"

#include <array>

namespace {
struct TNamedColor {
    const char* Name;
    // Blue is the high byte: clNavy, 0x800000, has blue 128 and no red or green.
    TColor Value;
};

// The named colours that older settings files may hold besides the stock names.
constexpr std::array<TNamedColor, 24> ToolkitColors = {{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000},
    {"clOlive", 0x008080},      {"clNavy", 0x800000},    {"clPurple", 0x800080},
    {"clTeal", 0x808000},       {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},    {"clNone", 0x1FFFFFFF},  {"clDefault", 0x20000000},
}};
} // namespace

bool TryColorFromText(const QString& text, TColor& colour) {
    // Stock names are tried first, so they win over a toolkit name spelt the same.
    if (GetStockColorByName(text, colour))
        return true;
    if (text.isEmpty()) {
        colour = 0;
        return true;
    }
    for (const TNamedColor& named : ToolkitColors) {
        if (SameTextAscii(text, QLatin1String(named.Name))) {
            colour = named.Value;
            return true;
        }
    }
    return TryIntFromStoredText(text, colour);
}

TColor ColorFromText(const QString& text) {
    TColor colour = 0;
    if (!TryColorFromText(text, colour))
        TM_THROW(ConversionErrorMessage(text));
    return colour;
}

QString ColorToText(TColor colour) {
    // clNone, for instance, is written as 536870911.
    return QString::number(colour);
}
