#pragma once

#include <QtGlobal>

// A colour as the settings files store it: R + 256 * G + 65536 * B in a signed 32-bit value.
// The top byte is zero for plain colours; the toolkit's special values (none, default) set it.
using TColor = qint32;

constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int ColorRed(TColor colour) {
    return colour & 0xFF;
}
constexpr int ColorGreen(TColor colour) {
    return (colour >> 8) & 0xFF;
}
constexpr int ColorBlue(TColor colour) {
    return (colour >> 16) & 0xFF;
}
