#pragma once

#include "ColorValue.h"

#include <QString>

#include <array>

// One named colour of the program's own colour vocabulary.
struct TStockColor {
    TColor Value;
    const char* Name;
};

// The stock colours, in the order the colour dialog shows them; names and values are unique.
extern const std::array<TStockColor, 133> CStockColors;

// " (RGB r-g-b; Decimal = d; Hexadecimal = 0xHHHHHH)", d being the colour with red and blue
// exchanged.
QString GetColorDescription(TColor colour);
// The stock name of the colour, or empty when no stock colour has that value.
QString GetStockColorName(TColor colour);
// Looks a stock colour up by name, ASCII letter case ignored.
bool GetStockColorByName(const QString& name, TColor& colour);

// The stock name (if any) and the description: a swatch's hint in the stock colours dialog.
QString GetStockColorHint(TColor colour);
// A colour panel's hint: the colour's stock hint and how the mouse changes it.
QString GetColorPanelHint(TColor colour);
