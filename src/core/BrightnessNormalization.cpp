/*
 * Reduces a picture's average channel figures to one brightness, derives the factor that leads to
 * the wanted level, and has a TBrightnessMap rewrite the pixels in place. Invalid pixels fail the
 * operation before a map is built.
 */
#include "BrightnessNormalization.h"

#include "BrightnessMap.h"
#include "Operation.h"

#include <algorithm>

namespace {
double ClampBrightness(double value) {
    return std::clamp(value, 1.0 / 255.0, 1.0);
}
} // namespace

int ScaleChannel(int value, double x) {
    // 0 and 1 share one result, so black is lifted too: with x = 2.5 both become 2, while 2
    // becomes 5.
    if (value <= 1)
        return int(x); // x never exceeds 255: the level is at most 1, the brightness at least 1/255
    return std::min(int(double(value) * x), 255);
}

double PictureBrightness(double averageMinimum, double averageMiddle, double averageMaximum) {
    // The middle goes first because the maximum is compared with the raised value: 0.4, 0.3, 0.2
    // becomes 0.4 throughout.
    averageMiddle = std::max(averageMiddle, averageMinimum);
    averageMaximum = std::max(averageMaximum, averageMiddle);
    return ClampBrightness((averageMiddle + averageMaximum) / 2.0);
}

double NormalizationFactor(double brightness, double level) {
    return ClampBrightness(level) / ClampBrightness(brightness);
}

double NormalizePictureBrightness(const TBgraPixels& pixels, const QString& method,
                                  double averageMinimum, double averageMiddle,
                                  double averageMaximum, double level) {
    TOperation op(__FILE__, "NormalizePictureBrightness", __LINE__);
    const double brightness = PictureBrightness(averageMinimum, averageMiddle, averageMaximum);
    const double factor = NormalizationFactor(brightness, level);
    op.Run(__LINE__, [&] {
        if (!pixels.IsValid()) {
            op.Fail(__LINE__, QStringLiteral("Failed to lock bitmap bits"));
            return;
        }
        TBrightnessMap(method, brightness, level).MapPixels(pixels);
    });
    op.Report();
    return factor;
}
