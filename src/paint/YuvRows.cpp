#include "YuvRows.h"

#include "VectorState.h"

namespace {
// The chroma of the pixel beside an edge sample: three parts near, one part far.
inline uchar EdgeChroma(uint nearSample, uint farSample) {
    return uchar((3 * nearSample + farSample + 2) >> 2);
}

// Each pixel's chroma from the near and far rows (libwebp's rounding, in two steps). Pixels
// 2x - 1 and 2x lie between samples x - 1 and x; each takes 9:3:3:1 towards its closer one.
TAPESTRYMIX_WIDE_VECTORS void UpsampleChroma(const uchar* __restrict nearRow,
                                             const uchar* __restrict farRow, int width,
                                             uchar* __restrict out) {
    out[0] = EdgeChroma(nearRow[0], farRow[0]);
    const int pairs = (width - 1) / 2;
    for (int x = 1; x <= pairs; ++x) {
        const quint16 nl = nearRow[x - 1], nr = nearRow[x], fl = farRow[x - 1], fr = farRow[x];
        const quint16 outer = quint16(nl + fr), inner = quint16(nr + fl);
        out[2 * x - 1] = uchar(((quint16(outer + 3 * inner + 8) >> 3) + nl) >> 1);
        out[2 * x] = uchar(((quint16(3 * outer + inner + 8) >> 3) + nr) >> 1);
    }
    // An even width ends on a pixel beside the last sample.
    if (width % 2 == 0)
        out[width - 1] = EdgeChroma(nearRow[width / 2 - 1], farRow[width / 2 - 1]);
}

// (a * b) >> 16 of 16-bit numbers: one vector instruction for eight of them.
inline quint16 MultiplyHigh(quint16 a, quint16 b) {
    return quint16((quint32(a) * b) >> 16);
}

inline quint32 Saturated(qint16 v) {
    return v < 0 ? 0u : v > 255 ? 255u : quint32(v);
}

// libwebp's YUV to RGB: BT.601 studio range, 14-bit coefficients on values scaled by 256, six
// fractional bits left; its clipping too. Blue's sum outgrows 16 signed bits and is kept
// unsigned, stopping at zero.
TAPESTRYMIX_WIDE_VECTORS void ToBgra(const uchar* __restrict y, const uchar* __restrict u,
                                     const uchar* __restrict v, int width,
                                     quint32* __restrict out) {
    for (int x = 0; x < width; ++x) {
        const quint16 luma = MultiplyHigh(quint16(y[x] << 8), 19077);
        const quint16 cb = quint16(u[x] << 8), cr = quint16(v[x] << 8);
        const qint16 r = qint16(qint16(luma + MultiplyHigh(cr, 26149) - 14234) >> 6);
        const qint16 g =
            qint16(qint16(luma - MultiplyHigh(cb, 6419) - MultiplyHigh(cr, 13320) + 8708) >> 6);
        const quint16 blue = quint16(luma + MultiplyHigh(cb, 33050));
        const quint16 b = quint16((blue > 17685 ? blue - 17685 : 0) >> 6);
        out[x] = 0xFF000000u | Saturated(r) << 16 | Saturated(g) << 8 | (b > 255 ? 255u : b);
    }
}
} // namespace

void YuvRowToBgra(const uchar* y, const uchar* nearU, const uchar* nearV, const uchar* farU,
                  const uchar* farV, int width, uchar* bgra, uchar* chroma) {
    if (width < 1)
        return;
    uchar* u = chroma;
    uchar* v = chroma + width;
    UpsampleChroma(nearU, farU, width, u);
    UpsampleChroma(nearV, farV, width, v);
    ToBgra(y, u, v, width, reinterpret_cast<quint32*>(bgra));
}
