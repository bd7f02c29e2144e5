#include "ImageOrientation.h"

#include "JpegExifOrientation.h"
#include "LargeImage.h"

namespace {
// Stored pixel of shown pixel (x, y): sx = X[0] x + X[1] y + X[2] (w - 1),
// sy = Y[0] x + Y[1] y + Y[2] (h - 1).
struct TOrientationMap {
    int X[3];
    int Y[3];
};

constexpr TOrientationMap Maps[9] = {
    {{1, 0, 0}, {0, 1, 0}},   // 0: unused
    {{1, 0, 0}, {0, 1, 0}},   // 1: as stored
    {{-1, 0, 1}, {0, 1, 0}},  // 2: mirrored left to right
    {{-1, 0, 1}, {0, -1, 1}}, // 3: turned half round
    {{1, 0, 0}, {0, -1, 1}},  // 4: mirrored top to bottom
    {{0, 1, 0}, {1, 0, 0}},   // 5: transposed
    {{0, 1, 0}, {-1, 0, 1}},  // 6: turned a quarter clockwise
    {{0, -1, 1}, {-1, 0, 1}}, // 7: transversed
    {{0, -1, 1}, {1, 0, 0}},  // 8: turned a quarter anticlockwise
};
} // namespace

QImage OrientedImage(const QImage& image, int orientation) {
    if (orientation < 2 || orientation > 8 || image.isNull() || image.depth() != 32)
        return image;
    const int w = image.width();
    const int h = image.height();
    const bool swap = OrientationSwapsAxes(orientation);
    QImage shown = MakeLargeImage(swap ? h : w, swap ? w : h, image.format());
    if (shown.isNull())
        return shown;
    const TOrientationMap& map = Maps[orientation];
    const auto* stored = reinterpret_cast<const quint32*>(image.constBits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const qsizetype step = map.X[0] + map.Y[0] * stride;
    for (int y = 0; y < shown.height(); ++y) {
        const qsizetype sx = qsizetype(map.X[1]) * y + qsizetype(map.X[2]) * (w - 1);
        const qsizetype sy = qsizetype(map.Y[1]) * y + qsizetype(map.Y[2]) * (h - 1);
        qsizetype at = sy * stride + sx;
        auto* out = reinterpret_cast<quint32*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x, at += step)
            out[x] = stored[at];
    }
    return shown;
}
