#pragma once

#include "BgraPixels.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The byte mapping that brightness normalization applies to every pixel, built once for a
// picture: one table for every channel byte, or for balanced brightening one table per pixel
// brightness. The resampler applies it to each source row as it reads it, which gives the same
// pixels as rewriting the picture first, without a pass over it.
class TBrightnessMap {
public:
    // Maps nothing.
    TBrightnessMap() = default;
    // The map of a normalization method (compared without regard to letter case) for a picture
    // of that brightness (clamped to 1/255 .. 1) and the level (a fraction, clamped the same
    // way); an unknown method maps nothing.
    TBrightnessMap(const QString& method, double brightness, double level);

    bool IsNone() const { return m_tables.empty(); }
    // One pixel, blue in the low byte; alpha is kept.
    quint32 Map(quint32 pixel) const {
        const quint32 b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
        const TByteMap* map = m_tables.data();
        if (m_tables.size() > 1) {
            // Balanced brightening: the table of the pixel's middle + largest channel.
            const quint32 small = qMin(b, g), large = qMax(b, g);
            map += qMax(small, qMin(large, r)) + qMax(large, r);
        }
        return (pixel & 0xFF000000u) | quint32((*map)[b]) | quint32((*map)[g]) << 8 |
               quint32((*map)[r]) << 16;
    }
    // width pixels from in to out (which may be the same row).
    void MapRow(const uchar* in, uchar* out, int width) const;
    // Every pixel in place, rows shared between two threads.
    void MapPixels(const TBgraPixels& pixels) const;

private:
    using TByteMap = std::array<uchar, 256>;
    std::vector<TByteMap> m_tables;
};
