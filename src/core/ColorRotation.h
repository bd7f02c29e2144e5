#pragma once

#include "ColorValue.h"

struct TColorStatistics;

// Whole degrees in -180..180; a positive angle moves colour from the first channel named into
// the second.
struct TColorRotation {
    int RedGreen = 0;
    int GreenBlue = 0;
    int BlueRed = 0;

    bool IsNone() const { return RedGreen == 0 && GreenBlue == 0 && BlueRed == 0; }
    bool operator==(const TColorRotation&) const = default;
};

// g(x) = trunc(trunc(180 x / 255) / 2) for a difference of channel differences.
int ColorRotationAngle(int difference);

// The angles that turn a picture of the given average colour toward the filling colour.
TColorRotation ColorRotationAngles(TColor fillingColor, int averageRed, int averageGreen,
                                   int averageBlue);
