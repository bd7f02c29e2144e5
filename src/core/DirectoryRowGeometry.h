#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>

// Where the parts of one row of the directory list box go. Rectangles are Qt rectangles
// (width and height are pixel counts); the flag columns are measured from the row's left edge.
struct TDirectoryRowGeometry {
    int RowHeight = 0;    // h
    int ActiveWidth = 0;  // w1 = 2h
    int RecursiveEnd = 0; // w2 = trunc(4.5h)

    QRect ActiveColumn;    // "Active" / "NA"
    QRect RecursiveColumn; // "Recurs" / "NR"
    QRect PathColumn;
    // Text of each column: drawn from the clip's top-left corner, clipped to it.
    QRect ActiveText;
    QRect RecursiveText;
    QRect PathText;

    QLine BottomLine;    // along the row's last pixel line
    QLine ActiveLine;    // between the flag columns
    QLine RecursiveLine; // between the flag columns and the path
};

enum class TDirectoryColumn { Active, Recursive, Path };

// The widths of the widest texts of the flag columns ("Active" or "NA", "Recurs" or "NR") in
// the list box's font. A column is as designed (2h, then 2.5h) unless its text needs more.
struct TFlagTextWidths {
    int Active = 0;
    int Recursive = 0;
};

// The row height of the list box for a font of the given cell height.
constexpr int DirectoryRowHeight(int fontHeight) {
    return fontHeight + 4;
}

TDirectoryRowGeometry DirectoryRowGeometry(const QRect& row, int rowHeight,
                                           TFlagTextWidths texts = {});

// Which column a press at x (list box coordinates) falls on: the columns as drawn.
TDirectoryColumn DirectoryColumnAt(int x, int rowHeight, TFlagTextWidths texts = {});
