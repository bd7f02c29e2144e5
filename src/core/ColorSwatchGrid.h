#pragma once

#include "ColorValue.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// One swatch of the stock colours dialog: its colour, its hint and its place in the panel.
struct TColorSwatch {
    TColor Color = 0;
    QString Hint;
    QRect Rect;
};

constexpr int ColorGridColumns = 12;
constexpr int ColorGridRows = 12;

// The 144 swatches of a colours panel of the given client size, row by row: the stock colours
// in their order, then black. Cells are (size - 10) / 12 with a 5-pixel border; a swatch fills
// its cell less 2 pixels, or three quarters of it when it shows the current colour.
std::vector<TColorSwatch> ColorSwatchGrid(QSize panel, TColor current);
