#include "TranslucentColor.h"

#include <algorithm>

int GetAlphaFromTranslucency(int translucency) {
    const int t = std::clamp(translucency, 0, 100);
    // Whole numbers keep the halves exact: 30 gives 178.5, which rounds up to 179.
    return ((100 - t) * 510 + 100) / 200;
}

QRgb GetTranslucentColor(TColor colour, int translucency) {
    return qRgba(ColorRed(colour), ColorGreen(colour), ColorBlue(colour),
                 GetAlphaFromTranslucency(translucency));
}
