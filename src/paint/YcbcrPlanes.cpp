/*
 * Turns decoded luma and chroma planes, or green, blue and red ones, into 32-bit pixel rows using
 * integer arithmetic. The constructor works out the offsets and fixed-point factors once from
 * depth, range and matrix; Row and ReducedRow then only read them and write to the caller's
 * scratch. Row converts pixel by pixel and lays alpha over the result, while ReducedRow sums whole
 * blocks of samples first and converts each block's totals once.
 */
#include "YcbcrPlanes.h"

#include "VectorState.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int Shift = 16;
constexpr int Half = 1 << (Shift - 1);

// Rounds a factor to the nearest 1/65536. The 8-bit studio luma step, 255 / 219, becomes 76309, so
// luma 235 gives (235 - 16) * 76309 = 16711671, which Clamped rounds to 255.
int Fixed(double value) {
    return int(std::lround(value * (1 << Shift)));
}

// Kr and Kb of the matrices in use; others are read as BT.601, as most decoders do.
std::pair<double, double> RedAndBlueWeights(int matrix) {
    switch (matrix) {
    case 1:
        return {0.2126, 0.0722};
    case 4:
        return {0.30, 0.11};
    case 7:
        return {0.212, 0.087};
    case 9:
    case 10:
        return {0.2627, 0.0593};
    default:
        // Matrices 5 and 6 land here too. So does 0, whose weights go unused when all three planes
        // are there, since GBR needs just the luma offset and scale.
        return {0.299, 0.114};
    }
}

// Adding Half before the shift rounds to the nearest level. The matrix can carry a sum below 0 or
// above 255, so clipping comes after rounding.
inline quint32 Clamped(int value) {
    value = (value + Half) >> Shift;
    return value < 0 ? 0u : value > 255 ? 255u : quint32(value);
}

template <class Sample> const Sample* SampleRow(const TSamplePlane& plane, int y) {
    return reinterpret_cast<const Sample*>(plane.Data + plane.Stride * y);
}

// Each pixel's chroma, less the offset, from the nearest sample.
template <class Sample>
void SpreadChroma(const Sample* row, int first, int width, int shift, int offset, int* out) {
    // first is added before the shift so that a crop starting on an odd column keeps its pairs:
    // with first 3 and shift 1, pixels 0, 1 and 2 take samples 1, 2 and 2. For this, row has to be
    // the uncropped start of the chroma row.
    for (int x = 0; x < width; ++x)
        out[x] = int(row[(first + x) >> shift]) - offset;
}

template <class Sample>
TAPESTRYMIX_WIDE_VECTORS void YcbcrToBgra(const Sample* __restrict luma, const int* __restrict cb,
                                          const int* __restrict cr, int width, int lumaOffset,
                                          int lumaScale, int redFromCr, int greenFromCb,
                                          int greenFromCr, int blueFromCb,
                                          quint32* __restrict out) {
    for (int x = 0; x < width; ++x) {
        // Luma stays in fixed point until the chroma terms are in, so each channel is rounded
        // once. In 8-bit full-range BT.601, luma 100 with cr 50 gives red 6553600 + 91881 * 50 =
        // 11147650, or 170.
        const int y = (int(luma[x]) - lumaOffset) * lumaScale;
        const quint32 r = Clamped(y + redFromCr * cr[x]);
        const quint32 g = Clamped(y - greenFromCb * cb[x] - greenFromCr * cr[x]);
        const quint32 b = Clamped(y + blueFromCb * cb[x]);
        out[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// Matrix 0: the planes hold green, blue and red themselves.
template <class Sample>
void GbrToBgra(const Sample* green, const Sample* blue, const Sample* red, int chromaFirst,
               int width, int shift, int offset, int scale, quint32* out) {
    for (int x = 0; x < width; ++x) {
        const int c = (chromaFirst + x) >> shift;
        out[x] = 0xFF000000u | Clamped((int(red[c]) - offset) * scale) << 16 |
                 Clamped((int(green[x]) - offset) * scale) << 8 |
                 Clamped((int(blue[c]) - offset) * scale);
    }
}

// Adds to what sums already holds, so the caller must clear it before a block's first row.
template <class Sample>
TAPESTRYMIX_WIDE_VECTORS void AddSamples(const Sample* __restrict row, int count,
                                         int* __restrict sums) {
    for (int i = 0; i < count; ++i)
        sums[i] += int(row[i]);
}

// A block's channel from its sum over count pixels, fixed point with Shift fractional bits.
inline quint32 ClampedMean(qint64 total, int count) {
    // The sum is divided by the count and by the fixed-point scale in one step, so a mean is
    // rounded once. Totals are 64-bit because those of an 8 x 8 block can pass the range of int.
    const qint64 whole = qint64(count) << Shift;
    // A negative total has to be caught here, as the conversion to unsigned would turn it into a
    // huge number.
    if (total + whole / 2 < 0)
        return 0;
    return quint32(std::min<qint64>((total + whole / 2) / whole, 255));
}

template <class Sample>
void SetAlpha(const Sample* alpha, int width, int depth, bool premultiplied, quint32* out) {
    const quint32 top = (1u << depth) - 1;
    for (int x = 0; x < width; ++x) {
        // Scales alpha to 8 bits with rounding: at depth 10, 512 becomes (512 * 255 + 511) / 1023
        // = 128.
        const quint32 a = (quint32(alpha[x]) * 255 + top / 2) / top;
        quint32 pixel = out[x] & 0xFFFFFFu;
        if (premultiplied) {
            quint32 unmultiplied = 0;
            // Divides each colour byte by alpha: 64 under alpha 128 becomes (64 * 255 + 64) / 128
            // = 128. A colour above its alpha would pass 255 and spill into the next byte, hence
            // the min. Zero alpha skips the loop, which avoids dividing by zero and leaves black.
            for (int shift = 0; shift < 24 && a > 0; shift += 8)
                unmultiplied |= std::min(255u, (((pixel >> shift) & 0xFF) * 255 + a / 2) / a)
                                << shift;
            pixel = unmultiplied;
        }
        out[x] = a << 24 | pixel;
    }
}
} // namespace

TYcbcrPlanes::TYcbcrPlanes(QSize size, QPoint origin, const TYcbcrFormat& format,
                           TSamplePlane luma, TSamplePlane blue, TSamplePlane red,
                           TSamplePlane alpha)
    : m_size(size), m_origin(origin), m_format(format), m_luma(luma), m_blue(blue), m_red(red),
      m_alpha(alpha) {
    // The clamped depth is stored back, so the choice of sample type in Row and ReducedRow agrees
    // with the factors made here. A depth below 8 would make the shift for studio negative.
    const int depth = std::clamp(format.Depth, 8, 16);
    m_format.Depth = depth;
    m_format.AlphaDepth = std::clamp(format.AlphaDepth, 1, 16);
    const double top = double((1 << depth) - 1);
    const int studio = 1 << (depth - 8);
    double lumaStep = 255.0 / top, chromaStep = 255.0 / top;
    if (!format.FullRange) {
        // Studio limits grow with depth: at 10 bits studio is 4, so black sits at 64 and luma
        // spans 876 steps. Full range keeps the offset at 0.
        m_lumaOffset = 16 * studio;
        lumaStep = 255.0 / (219.0 * studio);
        chromaStep = 255.0 / (224.0 * studio);
    }
    m_chromaOffset = 1 << (depth - 1);
    m_lumaScale = Fixed(lumaStep);
    const auto [kr, kb] = RedAndBlueWeights(format.Matrix);
    const double kg = 1.0 - kr - kb;
    m_redFromCr = Fixed(chromaStep * 2.0 * (1.0 - kr));
    m_blueFromCb = Fixed(chromaStep * 2.0 * (1.0 - kb));
    // Green has no chroma plane of its own. Its factors come from solving luma = kr * r + kg * g +
    // kb * b for g, which is why they are divided by kg and subtracted later.
    m_greenFromCb = Fixed(chromaStep * 2.0 * kb * (1.0 - kb) / kg);
    m_greenFromCr = Fixed(chromaStep * 2.0 * kr * (1.0 - kr) / kg);
}

const uchar* TYcbcrPlanes::Row(int y, uchar* scratch) const {
    const int width = m_size.width();
    auto* out = reinterpret_cast<quint32*>(scratch);
    // Scratch holds width output pixels, then width ints each of cb and cr: the 12 bytes a pixel
    // that ScratchBytes asks for. It must be aligned for int.
    int* cb = reinterpret_cast<int*>(scratch + qsizetype(width) * 4);
    int* cr = cb + width;
    const int lumaRow = m_origin.y() + y;
    // Taken from the row in the planes, not from y: with an origin at row 1, y = 1 is luma row 2
    // and so chroma row 1.
    const int chromaRow = lumaRow >> m_format.ChromaShiftY;
    const int first = m_origin.x();
    // The argument's value is ignored; its type selects 8-bit or 16-bit samples.
    const auto convert = [&](auto sample) {
        using Sample = decltype(sample);
        const Sample* luma = SampleRow<Sample>(m_luma, lumaRow) + first;
        // A monochrome picture skips this branch even with matrix 0, so its missing colour planes
        // are not read.
        if (m_format.Matrix == 0 && !m_format.Monochrome) {
            GbrToBgra(luma, SampleRow<Sample>(m_blue, chromaRow),
                      SampleRow<Sample>(m_red, chromaRow), first, width, m_format.ChromaShiftX,
                      m_lumaOffset, m_lumaScale, out);
            return;
        }
        if (m_format.Monochrome) {
            // cr follows cb directly, so one fill clears both; zero chroma makes the three
            // channels equal.
            std::fill(cb, cb + 2 * width, 0);
        } else {
            SpreadChroma(SampleRow<Sample>(m_blue, chromaRow), first, width,
                         m_format.ChromaShiftX, m_chromaOffset, cb);
            SpreadChroma(SampleRow<Sample>(m_red, chromaRow), first, width,
                         m_format.ChromaShiftX, m_chromaOffset, cr);
        }
        YcbcrToBgra(luma, cb, cr, width, m_lumaOffset, m_lumaScale, m_redFromCr, m_greenFromCb,
                    m_greenFromCr, m_blueFromCb, out);
    };
    if (m_format.Depth > 8)
        convert(quint16());
    else
        convert(uchar());
    // Runs last, since it rewrites the finished pixels. Alpha is read at luma resolution, with the
    // same row and first column.
    if (m_alpha.Data) {
        if (m_format.AlphaDepth > 8)
            SetAlpha(SampleRow<quint16>(m_alpha, lumaRow) + first, width, m_format.AlphaDepth,
                     m_format.AlphaPremultiplied, out);
        else
            SetAlpha(SampleRow<uchar>(m_alpha, lumaRow) + first, width, 8,
                     m_format.AlphaPremultiplied, out);
    }
    return scratch;
}

int TYcbcrPlanes::ChromaColumns() const {
    // Counts samples touched, not width halved: 4 pixels from column 3 at shift 1 touch samples 1
    // to 3, so 3 columns.
    const int first = m_origin.x();
    return ((first + m_size.width() - 1) >> m_format.ChromaShiftX) -
           (first >> m_format.ChromaShiftX) + 1;
}

qsizetype TYcbcrPlanes::ReducedScratchBytes(int factor) const {
    const qsizetype width = m_size.width();
    // Column sums for luma and both chroma planes, then the reduced pixels. ReducedRow lays out
    // its scratch in this order, so the two must change together.
    return (width + 2 * ChromaColumns()) * qsizetype(sizeof(int)) +
           (width + factor - 1) / factor * 4;
}

const uchar* TYcbcrPlanes::ReducedRow(int y, int factor, uchar* scratch) const {
    const int width = m_size.width();
    const int chromaWidth = ChromaColumns();
    int* luma = reinterpret_cast<int*>(scratch);
    int* blue = luma + width;
    int* red = blue + chromaWidth;
    auto* out = reinterpret_cast<quint32*>(red + chromaWidth);
    std::fill(luma, red + chromaWidth, 0);
    const bool chroma = !m_format.Monochrome;
    const int first = m_origin.x();
    const int chromaFirst = first >> m_format.ChromaShiftX;
    const int top = y * factor;
    // The bottom block may be short: height 10 with factor 4 leaves 2 rows for y = 2. A y beyond
    // the reduced height would leave none, and count, the divisor, would be zero.
    const int rows = std::min(factor, m_size.height() - top);
    // Column sums of the block's rows; a chroma row counts once for each luma row it serves.
    const auto add = [&](auto sample) {
        using Sample = decltype(sample);
        for (int r = 0; r < rows; ++r) {
            const int lumaRow = m_origin.y() + top + r;
            AddSamples(SampleRow<Sample>(m_luma, lumaRow) + first, width, luma);
            if (!chroma)
                continue;
            const int chromaRow = lumaRow >> m_format.ChromaShiftY;
            AddSamples(SampleRow<Sample>(m_blue, chromaRow) + chromaFirst, chromaWidth, blue);
            AddSamples(SampleRow<Sample>(m_red, chromaRow) + chromaFirst, chromaWidth, red);
        }
    };
    if (m_format.Depth > 8)
        add(quint16());
    else
        add(uchar());
    const int reducedWidth = (width + factor - 1) / factor;
    for (int bx = 0; bx < reducedWidth; ++bx) {
        const int left = bx * factor;
        const int columns = std::min(factor, width - left);
        const int count = rows * columns;
        qint64 sumY = 0, sumB = 0, sumR = 0;
        for (int x = left; x < left + columns; ++x) {
            sumY += luma[x];
            if (chroma) {
                // The sums start at the crop's first chroma column, hence the subtraction. A
                // sample is added once for each pixel it covers, so sumB and sumR hold count
                // samples just as sumY does.
                const int c = ((first + x) >> m_format.ChromaShiftX) - chromaFirst;
                sumB += blue[c];
                sumR += red[c];
            }
        }
        quint32 r, g, b;
        if (m_format.Matrix == 0 && chroma) {
            const qint64 offset = qint64(count) * m_lumaOffset;
            r = ClampedMean((sumR - offset) * m_lumaScale, count);
            g = ClampedMean((sumY - offset) * m_lumaScale, count);
            b = ClampedMean((sumB - offset) * m_lumaScale, count);
        } else {
            // The sum contains the offset count times, so it is taken off count times. The
            // conversion is linear up to the clipping, which is why totals can go through it in
            // place of pixels.
            const qint64 l = (sumY - qint64(count) * m_lumaOffset) * m_lumaScale;
            const qint64 cb = chroma ? sumB - qint64(count) * m_chromaOffset : 0;
            const qint64 cr = chroma ? sumR - qint64(count) * m_chromaOffset : 0;
            r = ClampedMean(l + m_redFromCr * cr, count);
            g = ClampedMean(l - m_greenFromCb * cb - m_greenFromCr * cr, count);
            b = ClampedMean(l + m_blueFromCb * cb, count);
        }
        out[bx] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    // The pixels lie behind the sums, so the returned pointer is not scratch itself.
    return reinterpret_cast<const uchar*>(out);
}
