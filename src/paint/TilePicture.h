#pragma once

#include "ColorValue.h"

#include <QImage>
#include <QString>

// How a picture is fitted to the desktop and which colour effects it gets.
struct TTilePictureSettings {
    TColor FillingColor = 0;
    int Gamma = 100; // percent
    bool UseColorRotation = false;
    bool UseNormalizeBrightness = false;
    QString NormalizeBrightnessMethod;
    double NormalizeBrightnessLevel = 0.5; // a fraction
    bool FitBeforeTile = true;
    bool Stretch = true;
    double MaxStretchSkew = 1.2; // a fraction; 0 or less allows any skew
    int MinStretchSize = 300;    // pixels; 0 or less sets no minimum
};

// The fitted picture's pixel format; every pixel of it is opaque.
constexpr QImage::Format FittedPictureFormat = QImage::Format_ARGB32_Premultiplied;

// Loads the picture file and makes the fitted picture: a desktop-sized image filled with the
// filling colour, the picture drawn scaled at its top-left corner (through the colour effects)
// and, unless stretched, tiled over the rest by copying that first tile.
//
// fullSkew is set to 1.0 and appliedNormFactor to 0.0 first; the factor is written only when
// brightness normalization runs. An empty file name changes nothing. On failure ("Failed to
// load picture." with the file name) fittedPicture is left null. Reporting operation.
void LoadTilePictureToBitmap(const QString& fileName, const TTilePictureSettings& settings,
                             int desktopHeight, int desktopWidth, QImage& fittedPicture,
                             double& fullSkew, double& appliedNormFactor);
