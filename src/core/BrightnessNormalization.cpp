#include "BrightnessNormalization.h"

#include "Operation.h"
#include "ParallelRows.h"

#include <QtEndian>
#include <algorithm>

#include <array>
#include <vector>

namespace {
constexpr double LowestBrightness = 1.0 / 255.0;

double ClampBrightness(double value) {
    return std::clamp(value, LowestBrightness, 1.0);
}

using TByteMap = std::array<uchar, 256>;

// Every method but balanced brightening maps each byte alone, so one table covers a picture.
void MapChannels(const TBgraPixels& pixels, const TByteMap& map) {
    ForRowBands(pixels.Height, qint64(pixels.Width) * pixels.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uchar* p = pixels.Row(y);
            // One load and one store a pixel; alpha stays.
            for (int x = 0; x < pixels.Width; ++x, p += 4) {
                quint32 v = qFromLittleEndian<quint32>(p); // blue in the low byte
                v = (v & 0xFF000000u) | quint32(map[v & 0xFF]) |
                    quint32(map[(v >> 8) & 0xFF]) << 8 | quint32(map[(v >> 16) & 0xFF]) << 16;
                qToLittleEndian(v, p);
            }
        }
    });
}

// Balanced brightening: each pixel has its own factor, set by its middle + maximum channel
// (0..510); one table row per such sum.
void BalanceChannels(const TBgraPixels& pixels, double factor) {
    std::vector<TByteMap> maps(511);
    for (int sum = 0; sum <= 510; ++sum) {
        const double brightness = ClampBrightness(double(sum) / 2.0 / 255.0);
        const double pixelFactor = (factor - 1.0) * (1.0 - brightness) + 1.0;
        for (int v = 0; v < 256; ++v)
            maps[size_t(sum)][size_t(v)] = uchar(ScaleChannel(v, pixelFactor));
    }
    ForRowBands(pixels.Height, qint64(pixels.Width) * pixels.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uchar* p = pixels.Row(y);
            for (int x = 0; x < pixels.Width; ++x, p += 4) {
                const quint32 v = qFromLittleEndian<quint32>(p);
                const quint32 b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF;
                const quint32 small = std::min(b, g), large = std::max(b, g);
                const quint32 middle = std::max(small, std::min(large, r));
                const TByteMap& map = maps[middle + std::max(large, r)];
                qToLittleEndian((v & 0xFF000000u) | quint32(map[b]) | quint32(map[g]) << 8 |
                                    quint32(map[r]) << 16,
                                p);
            }
        }
    });
}

TByteMap ScaleMap(double factor) {
    TByteMap map;
    for (int v = 0; v < 256; ++v)
        map[size_t(v)] = uchar(ScaleChannel(v, factor));
    return map;
}

TByteMap MirrorMap(double brightness, double level) {
    TByteMap map;
    if (brightness < level) {
        // Brightening: the distance to white shrinks.
        const double x = (1.0 - level) / (1.0 - brightness);
        for (int v = 0; v < 256; ++v)
            map[size_t(v)] = uchar(std::min(int(255.0 - double(255 - v) * x), 255));
    } else {
        const double x = level / brightness;
        for (int v = 0; v < 256; ++v)
            map[size_t(v)] = uchar(std::min(int(double(v) * x), 255));
    }
    return map;
}
} // namespace

int ScaleChannel(int value, double x) {
    if (value <= 1)
        return int(x); // x never exceeds 255: the level is at most 1, the brightness at least 1/255
    return std::min(int(double(value) * x), 255);
}

double NormalizePictureBrightness(const TBgraPixels& pixels, const QString& method,
                                  double averageMinimum, double averageMiddle,
                                  double averageMaximum, double level) {
    TOperation op(__FILE__, "NormalizePictureBrightness", __LINE__);
    averageMiddle = std::max(averageMiddle, averageMinimum);
    averageMaximum = std::max(averageMaximum, averageMiddle);
    const double brightness = ClampBrightness((averageMiddle + averageMaximum) / 2.0);
    level = ClampBrightness(level);
    const double factor = level / brightness;
    op.Run(__LINE__, [&] {
        if (!pixels.IsValid()) {
            op.Fail(__LINE__, QStringLiteral("Failed to lock bitmap bits"));
            return;
        }
        if (method.compare(DirectScalingMethod, Qt::CaseInsensitive) == 0) {
            MapChannels(pixels, ScaleMap(factor));
        } else if (method.compare(BalancedScalingMethod, Qt::CaseInsensitive) == 0) {
            if (brightness >= level)
                MapChannels(pixels, ScaleMap(factor));
            else
                BalanceChannels(pixels, factor);
        } else if (method.compare(MirroredScalingMethod, Qt::CaseInsensitive) == 0) {
            MapChannels(pixels, MirrorMap(brightness, level));
        }
    });
    op.Report();
    return factor;
}
