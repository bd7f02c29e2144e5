#pragma once

#include "ColorMatrix.h"

struct TColorRotation;

// The colour adjustments folded into the scaled draw of a picture.
struct TImageAttributes {
    bool UseColorMatrix = false;
    TColorMatrix ColorMatrix = TColorMatrix::Identity();
    // Each colour channel c (a fraction 0..1) becomes c ^ Gamma; 1 changes nothing.
    bool UseGamma = false;
    float Gamma = 1.0f;

    bool IsNone() const { return !UseColorMatrix && !UseGamma; }
};

// The matrix is used when the angles are within -180..180 and not all 0; the gamma when the
// percentage is within 1..1000 and not 100, as percentage / 100.
TImageAttributes MakeImageAttributes(const TColorRotation& rotation, int gammaPercent);
