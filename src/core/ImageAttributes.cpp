/*
 * Turns a rotation and a gamma percentage into draw attributes; a part that is out of range or
 * neutral stays off.
 */
#include "ImageAttributes.h"

#include "ColorRotation.h"

namespace {
bool IsAngle(int degrees) {
    return degrees >= -180 && degrees <= 180;
}
} // namespace

TImageAttributes MakeImageAttributes(const TColorRotation& rotation, int gammaPercent) {
    TImageAttributes attributes;
    // One angle out of range drops the whole rotation but leaves the gamma alone.
    if (IsAngle(rotation.RedGreen) && IsAngle(rotation.GreenBlue) && IsAngle(rotation.BlueRed) &&
        !rotation.IsNone()) {
        attributes.UseColorMatrix = true;
        attributes.ColorMatrix = ColorRotationMatrix(rotation);
    }
    if (gammaPercent >= 1 && gammaPercent <= 1000 && gammaPercent != 100) {
        attributes.UseGamma = true;
        attributes.Gamma = float(gammaPercent) / 100.0f;
    }
    return attributes;
}
