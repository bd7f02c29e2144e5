/*
 * Lays out one row of the directory list box as two flag columns and a path column, and answers
 * which of them a horizontal position falls in. Both entry points take their column edges from
 * ActiveWidthFor and RecursiveEndFor, so drawing and hit testing agree as long as the caller
 * passes the same row height and text widths to both.
 */
#include "DirectoryRowGeometry.h"

#include <algorithm>

namespace {
constexpr int TextInsetX = 3;
constexpr int TextInsetY = 2;

int ActiveWidthFor(int h, const TFlagTextWidths& texts) {
    return std::max(2 * h, texts.Active + 2 * TextInsetX);
}
// trunc(2.5h + 2h) in integers: h * 9 / 2 truncates the same way for h >= 0.
int RecursiveEndFor(int h, const TFlagTextWidths& texts) {
    // The second column starts where the first ends, so a wider Active text moves this edge too.
    // For h = 17 and narrow texts it is 34 + (76 - 34) = 76.
    return ActiveWidthFor(h, texts) + std::max(h * 9 / 2 - 2 * h, texts.Recursive + 2 * TextInsetX);
}

// Columns span [left, right) horizontally and the whole row vertically.
QRect Column(const QRect& row, int left, int right) {
    return QRect(left, row.top(), right - left, row.height());
}

QRect TextClip(const QRect& column) {
    return column.adjusted(TextInsetX, TextInsetY, -TextInsetX, -TextInsetY);
}
} // namespace

TDirectoryRowGeometry DirectoryRowGeometry(const QRect& row, int rowHeight, TFlagTextWidths texts) {
    TDirectoryRowGeometry g;
    g.RowHeight = rowHeight;
    g.ActiveWidth = ActiveWidthFor(rowHeight, texts);
    g.RecursiveEnd = RecursiveEndFor(rowHeight, texts);

    const int left = row.left();
    const int right = row.left() + row.width(); // one past the last pixel
    const int top = row.top();
    const int bottom = row.top() + row.height();
    g.ActiveColumn = Column(row, left, left + g.ActiveWidth);
    g.RecursiveColumn = Column(row, left + g.ActiveWidth, left + g.RecursiveEnd);
    g.PathColumn = Column(row, left + g.RecursiveEnd, right);
    g.ActiveText = TextClip(g.ActiveColumn);
    g.RecursiveText = TextClip(g.RecursiveColumn);
    g.PathText = TextClip(g.PathColumn);

    // QLine includes both end points, hence the last pixel rather than the edge one past it.
    g.BottomLine = QLine(left, bottom - 1, right - 1, bottom - 1);
    g.ActiveLine = QLine(left + g.ActiveWidth, top, left + g.ActiveWidth, bottom - 1);
    g.RecursiveLine = QLine(left + g.RecursiveEnd, top, left + g.RecursiveEnd, bottom - 1);
    return g;
}

TDirectoryColumn DirectoryColumnAt(int x, int rowHeight, TFlagTextWidths texts) {
    if (x >= 0 && x < ActiveWidthFor(rowHeight, texts))
        return TDirectoryColumn::Active;
    if (x >= ActiveWidthFor(rowHeight, texts) && x < RecursiveEndFor(rowHeight, texts))
        return TDirectoryColumn::Recursive;
    // A negative x ends up here too.
    return TDirectoryColumn::Path;
}
