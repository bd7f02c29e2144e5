/*
 * Turns the gap between a filling colour and a picture's average into three plane angles.
 */
#include "ColorRotation.h"

// A difference of 510 gives 360, then 180; 2 gives 1, then 0, so tiny differences turn nothing.
int ColorRotationAngle(int difference) {
    return 180 * difference / 255 / 2; // both divisions truncate toward zero
}

TColorRotation ColorRotationAngles(TColor fillingColor, int averageRed, int averageGreen,
                                   int averageBlue) {
    const int dRed = ColorRed(fillingColor) - averageRed;
    const int dGreen = ColorGreen(fillingColor) - averageGreen;
    const int dBlue = ColorBlue(fillingColor) - averageBlue;
    TColorRotation rotation;
    rotation.RedGreen = ColorRotationAngle(dGreen - dRed);
    rotation.GreenBlue = ColorRotationAngle(dBlue - dGreen);
    rotation.BlueRed = ColorRotationAngle(dRed - dBlue);
    return rotation;
}
