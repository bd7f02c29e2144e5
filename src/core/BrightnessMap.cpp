/*
 * Prepares byte tables that bring a picture of a given brightness to a wanted level, then runs its
 * pixels through them. The constructor picks the tables by the method's name: one for the whole
 * picture, or 511 chosen by each pixel's own brightness. A name that matches no method adds no
 * table.
 */
#include "BrightnessMap.h"

#include "BrightnessNormalization.h"
#include "ParallelRows.h"

#include <QtEndian>

#include <algorithm>

namespace {
// The lower bound keeps level / brightness finite: a fully black picture counts as 1/255, not 0.
double ClampBrightness(double value) {
    return std::clamp(value, 1.0 / 255.0, 1.0);
}
} // namespace

TBrightnessMap::TBrightnessMap(const QString& method, double brightness, double level) {
    brightness = ClampBrightness(brightness);
    level = ClampBrightness(level);
    const double factor = level / brightness;
    const auto scaled = [](double x) {
        TByteMap map;
        for (int v = 0; v < 256; ++v)
            map[size_t(v)] = uchar(ScaleChannel(v, x));
        return map;
    };
    if (method.compare(DirectScalingMethod, Qt::CaseInsensitive) == 0) {
        m_tables.push_back(scaled(factor));
    } else if (method.compare(BalancedScalingMethod, Qt::CaseInsensitive) == 0) {
        // Darkening, or no change, takes one factor for all pixels.
        if (brightness >= level) {
            m_tables.push_back(scaled(factor));
            return;
        }
        // Brightening: each pixel has its own factor, set by its middle + largest channel
        // (0..510). Dark pixels get nearly the whole factor, bright ones barely change.
        m_tables.reserve(511);
        // With brightness 0.25 and level 0.5 the factor is 2: sum 255 gives 1.5, and sum 510 gives
        // 1, which leaves white as it is.
        for (int sum = 0; sum <= 510; ++sum) {
            const double pixelBrightness = ClampBrightness(double(sum) / 2.0 / 255.0);
            m_tables.push_back(scaled((factor - 1.0) * (1.0 - pixelBrightness) + 1.0));
        }
    } else if (method.compare(MirroredScalingMethod, Qt::CaseInsensitive) == 0) {
        TByteMap map;
        if (brightness < level) {
            // Brightening: the distance to white shrinks.
            const double x = (1.0 - level) / (1.0 - brightness);
            // With brightness 0.5 and level 0.75, x is 0.5: value 55 lies 200 below white and
            // moves to 155. The divisor is above zero, as brightness is below a level of at most
            // 1.
            for (int v = 0; v < 256; ++v)
                map[size_t(v)] = uchar(std::min(int(255.0 - double(255 - v) * x), 255));
        } else {
            for (int v = 0; v < 256; ++v)
                map[size_t(v)] = uchar(std::min(int(double(v) * factor), 255));
        }
        m_tables.push_back(map);
    }
}

void TBrightnessMap::MapRow(const uchar* in, uchar* out, int width) const {
    if (IsNone()) {
        if (in != out)
            std::copy(in, in + qsizetype(width) * 4, out);
        return;
    }
    // One load and one store a pixel.
    for (int x = 0; x < width; ++x, in += 4, out += 4)
        qToLittleEndian(Map(qFromLittleEndian<quint32>(in)), out);
}

// Works in place: MapRow loads a pixel before it stores to the same spot. The pixel count is
// widened to qint64 before the multiplication, so a large picture does not overflow int.
void TBrightnessMap::MapPixels(const TBgraPixels& pixels) const {
    if (IsNone())
        return;
    ForRowBands(pixels.Height, qint64(pixels.Width) * pixels.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            MapRow(pixels.Row(y), pixels.Row(y), pixels.Width);
    });
}
