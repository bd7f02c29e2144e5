#pragma once

#include <QtGlobal>

// The EXIF orientation (1..8) of a JPEG file's bytes, read from its APP1 segment; 1 when the
// file has none or it cannot be read.
int JpegExifOrientation(const uchar* data, qsizetype size);

// Orientations 5 to 8 turn the picture a quarter, so its width and height swap.
constexpr bool OrientationSwapsAxes(int orientation) {
    return orientation >= 5 && orientation <= 8;
}
