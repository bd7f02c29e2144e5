#pragma once

#include "BgraPixels.h"

#include <QString>

// The normalization methods offered, compared without regard to letter case.
inline const QString DirectScalingMethod = QStringLiteral("Direct scaling");
inline const QString BalancedScalingMethod = QStringLiteral("Balanced scaling");
inline const QString MirroredScalingMethod = QStringLiteral("Mirrored scaling");

// Rewrites the red, green and blue bytes of every pixel so that the picture's brightness moves
// to the level (a fraction), and returns the factor level / brightness. Alpha is kept. An unknown
// method leaves the pixels as they are but still returns the factor. Reporting operation.
double NormalizePictureBrightness(const TBgraPixels& pixels, const QString& method,
                                  double averageMinimum, double averageMiddle,
                                  double averageMaximum, double level);

// The brightness normalization works with: (average middle + average maximum) / 2 after the
// guards middle >= minimum and maximum >= middle, clamped to 1/255 .. 1.
double PictureBrightness(double averageMinimum, double averageMiddle, double averageMaximum);
// The applied normalization factor, level / brightness, both clamped to 1/255 .. 1.
double NormalizationFactor(double brightness, double level);

// A channel byte scaled by x: 0 and 1 become trunc(x); larger values trunc(v * x), at most 255.
int ScaleChannel(int value, double x);
