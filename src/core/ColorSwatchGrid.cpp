/*
 * Lays out the stock colours as a grid of swatches inside a panel, row by row, and marks the
 * current colour by a smaller rectangle.
 */
#include "ColorSwatchGrid.h"

#include "StockColors.h"

#include <algorithm>

namespace {
constexpr int Border = 5;

// trunc(0.75 × cell − 2), never below zero: a panel too small for its cells stays empty.
int SmallSide(int cell) {
    // A cell of 30 gives 20, against 28 for an ordinary swatch.
    return std::max(0, int(0.75 * cell - 2));
}
} // namespace

std::vector<TColorSwatch> ColorSwatchGrid(QSize panel, TColor current) {
    // Whole-pixel division: what is left over stays empty at the right and bottom.
    const int cellWidth = (panel.width() - 2 * Border) / ColorGridColumns;
    const int cellHeight = (panel.height() - 2 * Border) / ColorGridRows;
    std::vector<TColorSwatch> swatches;
    swatches.reserve(ColorGridColumns * ColorGridRows);
    for (int row = 0; row < ColorGridRows; ++row) {
        for (int column = 0; column < ColorGridColumns; ++column) {
            const size_t index = size_t(ColorGridColumns * row + column);
            // Cells beyond the end of the table repeat its first colour.
            const TStockColor& entry =
                index < CStockColors.size() ? CStockColors[index] : CStockColors[0];
            TColorSwatch swatch;
            swatch.Color = entry.Value;
            swatch.Hint = QString::fromLatin1(entry.Name) + GetColorDescription(entry.Value);
            // Compared by value, so each cell with the current colour shrinks, repeats included;
            // the top left corner stays put.
            const QSize size = entry.Value == current
                                   ? QSize(SmallSide(cellWidth), SmallSide(cellHeight))
                                   : QSize(std::max(0, cellWidth - 2), std::max(0, cellHeight - 2));
            swatch.Rect =
                QRect(QPoint(column * cellWidth + Border, row * cellHeight + Border), size);
            swatches.push_back(swatch);
        }
    }
    return swatches;
}
