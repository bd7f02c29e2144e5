#pragma once

#include "ColorValue.h"

#include <QRgb>

// Alpha 0..255 of a translucency (percent of see-through, clamped to 0..100), rounded half up:
// floor((100 − t) × 255 / 100 + 1/2).
int GetAlphaFromTranslucency(int translucency);
// The colour value (red in the low byte; the high byte ignored) with that translucency, as
// 0xAARRGGBB.
QRgb GetTranslucentColor(TColor colour, int translucency);
