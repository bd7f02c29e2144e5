#pragma once

#include <QtGlobal>

// A picture's pixels as 8-bit blue, green, red, alpha in that byte order, row after row.
struct TBgraPixels {
    uchar* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    qsizetype BytesPerLine = 0;

    bool IsValid() const {
        return Bits && Width > 0 && Height > 0 && BytesPerLine >= qsizetype(Width) * 4;
    }
    uchar* Row(int y) const { return Bits + BytesPerLine * y; }
};
