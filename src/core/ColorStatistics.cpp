/*
 * Sums the channels of a picture, and the smallest, middle and largest channel of each pixel, then
 * divides by the pixel count to get averages. Rows of 32-bit pixels go four at a time through SSE2
 * where the build has it, and the scalar code takes what is left of each row. 24-bit rows are
 * first widened so that they pass through the same code. Nothing is divided until the statistics
 * are asked for, so partial sums can be merged without rounding.
 */
#include "ColorStatistics.h"

#include "Operation.h"

#include <QtEndian>

#include <algorithm>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
struct TChannelSums {
    quint64 Blue = 0, Green = 0, Red = 0;
    quint64 Minimum = 0, Middle = 0, Maximum = 0;
};

void AddPixel(const uchar* p, TChannelSums& s) {
    const quint32 pb = p[0], pg = p[1], pr = p[2];
    s.Blue += pb;
    s.Green += pg;
    s.Red += pr;
    const quint32 small = std::min(pb, pg), large = std::max(pb, pg);
    s.Minimum += std::min(small, pr);
    s.Maximum += std::max(large, pr);
    // The middle of three without a full sort: for blue 10, green 200, red 90, small is 10 and
    // large 200, so min(200, 90) is 90 and max(10, 90) is 90.
    s.Middle += std::max(small, std::min(large, pr));
}

#if defined(__SSE2__)
// Four pixels at a time: the channels are sorted with byte minimums and maximums, and each
// sum gathers its bytes with a sum of absolute differences against zero.
struct TVectorSums {
    // Each register holds two 64-bit partial sums, which Total joins at the end.
    __m128i Blue = _mm_setzero_si128(), Green = Blue, Red = Blue;
    __m128i Minimum = Blue, Middle = Blue, Maximum = Blue;
};

quint64 Total(__m128i sums) {
    alignas(16) quint64 halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
    return halves[0] + halves[1];
}

// Returns how many pixels were summed, the width rounded down to a multiple of four; the caller
// must add the remaining up to three itself.
int AddFourPixels(const uchar* row, int width, TVectorSums& v) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstByte = _mm_set1_epi32(0xFF);
    const __m128i secondByte = _mm_set1_epi32(0xFF00);
    const __m128i thirdByte = _mm_set1_epi32(0xFF0000);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i bgra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
        // The shifts bring green and then red down to the lowest byte of each pixel, so the
        // byte-wise minimums and maximums compare the three channels there. The upper bytes of the
        // results mix other channels and mean nothing.
        const __m128i gra = _mm_srli_epi32(bgra, 8);
        const __m128i ra = _mm_srli_epi32(bgra, 16);
        const __m128i small = _mm_min_epu8(bgra, gra);
        const __m128i large = _mm_max_epu8(bgra, gra);
        const __m128i minimum = _mm_min_epu8(small, ra);
        const __m128i maximum = _mm_max_epu8(large, ra);
        const __m128i middle = _mm_max_epu8(small, _mm_min_epu8(large, ra));
        // The sum of absolute differences adds eight bytes into each 64-bit half wherever they
        // stand, so green and red need a mask but no shift.
        v.Blue = _mm_add_epi64(v.Blue, _mm_sad_epu8(_mm_and_si128(bgra, firstByte), zero));
        v.Green = _mm_add_epi64(v.Green, _mm_sad_epu8(_mm_and_si128(bgra, secondByte), zero));
        v.Red = _mm_add_epi64(v.Red, _mm_sad_epu8(_mm_and_si128(bgra, thirdByte), zero));
        // Only the lowest byte of each pixel holds the sorted value, hence firstByte for all
        // three.
        v.Minimum = _mm_add_epi64(v.Minimum, _mm_sad_epu8(_mm_and_si128(minimum, firstByte), zero));
        v.Middle = _mm_add_epi64(v.Middle, _mm_sad_epu8(_mm_and_si128(middle, firstByte), zero));
        v.Maximum = _mm_add_epi64(v.Maximum, _mm_sad_epu8(_mm_and_si128(maximum, firstByte), zero));
    }
    return x;
}
#endif

} // namespace

void TColorSums::Add(const TBgraPixels& rows) {
    if (!rows.IsValid())
        return;
    TChannelSums s;
#if defined(__SSE2__)
    TVectorSums v;
#endif
    for (int y = 0; y < rows.Height; ++y) {
        const uchar* row = rows.Row(y);
        int x = 0;
#if defined(__SSE2__)
        x = AddFourPixels(row, rows.Width, v);
#endif
        for (; x < rows.Width; ++x)
            AddPixel(row + x * 4, s);
    }
#if defined(__SSE2__)
    // The registers hold the pixels taken in fours and s already holds the row ends, so both parts
    // are added.
    s.Blue += Total(v.Blue);
    s.Green += Total(v.Green);
    s.Red += Total(v.Red);
    s.Minimum += Total(v.Minimum);
    s.Middle += Total(v.Middle);
    s.Maximum += Total(v.Maximum);
#endif
    m_blue += s.Blue;
    m_green += s.Green;
    m_red += s.Red;
    m_minimum += s.Minimum;
    m_middle += s.Middle;
    m_maximum += s.Maximum;
    m_count += quint64(rows.Width) * quint64(rows.Height);
}

void TColorSums::Add24(const uchar* bits, int width, int height, qsizetype bytesPerLine,
                       bool redFirst) {
    if (!bits || width < 1 || height < 1)
        return;
    // Widened a row at a time: four bytes read for each pixel but the last, which may end the
    // picture's memory. The channels keep their order; red and blue change places in the
    // totals only.
    std::vector<quint32> wide(static_cast<size_t>(width));
    // These rows are summed apart so that the swap below cannot touch totals gathered by earlier
    // calls. The minimum, middle and maximum do not depend on channel order and need no swap.
    TColorSums rows;
    for (int y = 0; y < height; ++y) {
        const uchar* in = bits + bytesPerLine * y;
        int x = 0;
        for (; x + 1 < width; ++x, in += 3)
            wide[size_t(x)] = qFromLittleEndian<quint32>(in) & 0xFFFFFFu;
        wide[size_t(x)] = quint32(in[0]) | quint32(in[1]) << 8 | quint32(in[2]) << 16;
        rows.Add({reinterpret_cast<uchar*>(wide.data()), width, 1, qsizetype(width) * 4});
    }
    if (redFirst)
        std::swap(rows.m_blue, rows.m_red);
    Add(rows);
}

void TColorSums::Add(const TColorSums& other) {
    m_blue += other.m_blue;
    m_green += other.m_green;
    m_red += other.m_red;
    m_minimum += other.m_minimum;
    m_middle += other.m_middle;
    m_maximum += other.m_maximum;
    m_count += other.m_count;
}

TColorStatistics TColorSums::Statistics() const {
    TColorStatistics statistics;
    if (m_count == 0)
        return statistics;
    // The channel averages drop their fraction: a red sum of 5 over 2 pixels gives 2. The three
    // means below are divided as doubles and keep theirs.
    statistics.AverageRed = int(m_red / m_count);
    statistics.AverageGreen = int(m_green / m_count);
    statistics.AverageBlue = int(m_blue / m_count);
    statistics.AverageMinimum = double(m_minimum) / double(m_count) / 255.0;
    statistics.AverageMiddle = double(m_middle) / double(m_count) / 255.0;
    statistics.AverageMaximum = double(m_maximum) / double(m_count) / 255.0;
    return statistics;
}

TColorStatistics GetPictureColorStatistics(const TBgraPixels& pixels) {
    TOperation op(__FILE__, "GetPictureColorStatistics", __LINE__);
    TColorStatistics statistics;
    op.Run(__LINE__, [&] {
        if (!pixels.IsValid()) {
            op.Fail(__LINE__, QStringLiteral("Failed to lock bitmap bits"));
            // Leaves only the lambda: the statistics stay all zeros and the report below is still
            // reached.
            return;
        }
        statistics =
            SumInRowBands(
                pixels.Height, qint64(pixels.Width) * pixels.Height,
                [&](TColorSums& sums, int first, int end) {
                    // The band is passed as a picture of its own, starting at row first with end -
                    // first rows and the same line length in bytes.
                    sums.Add({pixels.Row(first), pixels.Width, end - first, pixels.BytesPerLine});
                })
                .Statistics();
    });
    op.Report();
    return statistics;
}
