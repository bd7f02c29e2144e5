#include "Bicubic.h"

#include "ParallelRows.h"
#include "PixelEffects.h"
#include "VectorState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Blue, green, red, alpha; one SSE register on x86-64.
typedef float TPixel4 __attribute__((vector_size(16)));

// For each target position, Taps source positions from First on, with weights summing to 1.
// Every position has the same number of taps, kept inside the source, so that the loops have
// no edge cases and the windows only move forward.
struct TAxisFilter {
    std::vector<int> First;
    std::vector<float> Weights;
    int Taps = 0;
};

TAxisFilter MakeAxisFilter(int sourceLength, int targetLength) {
    const double scale = double(sourceLength) / double(targetLength);
    const double width = std::max(scale, 1.0);
    const double support = 2.0 * width;
    TAxisFilter filter;
    filter.Taps = std::min(int(std::ceil(2.0 * support)) + 1, sourceLength);
    filter.First.resize(size_t(targetLength));
    filter.Weights.assign(size_t(targetLength) * size_t(filter.Taps), 0.0f);
    std::vector<double> weights(size_t(filter.Taps));
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres line up: target pixel i covers source [i * scale, (i + 1) * scale).
        const double centre = (i + 0.5) * scale - 0.5;
        const int low = int(std::ceil(centre - support));
        const int high = int(std::floor(centre + support));
        const int first =
            std::clamp(std::min(low, sourceLength - filter.Taps), 0, sourceLength - filter.Taps);
        std::fill(weights.begin(), weights.end(), 0.0);
        double sum = 0.0;
        for (int j = low; j <= high; ++j) {
            const double k = BicubicKernel((j - centre) / width);
            // Beyond the edges the edge pixel repeats.
            const int at = std::clamp(j, 0, sourceLength - 1) - first;
            if (at >= 0 && at < filter.Taps) {
                weights[size_t(at)] += k;
                sum += k;
            }
        }
        float* out = &filter.Weights[size_t(i) * size_t(filter.Taps)];
        if (std::abs(sum) < 1e-9) {
            out[std::clamp(int(std::lround(centre)), 0, sourceLength - 1) - first] = 1.0f;
        } else {
            for (int k = 0; k < filter.Taps; ++k)
                out[k] = float(weights[size_t(k)] / sum);
        }
        filter.First[size_t(i)] = first;
    }
    return filter;
}

struct TDrawJob {
    const uchar* Source;
    qsizetype SourceBytesPerLine;
    int SourceWidth;
    uchar* Target;
    qsizetype TargetBytesPerLine;
    int Width, Height;
    bool Translucent;
    const TPixelEffects* Effects;
    TAxisFilter Across, Down;
};

TPixel4 ToFloats(const uchar* p) {
#if defined(__SSE2__)
    int bytes;
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero));
#else
    typedef uchar TBytes4 __attribute__((vector_size(4)));
    TBytes4 bytes;
    std::memcpy(&bytes, p, 4);
    return __builtin_convertvector(bytes, TPixel4);
#endif
}

void LoadRow(const TDrawJob& job, int y, TPixel4* row) {
    const uchar* p = job.Source + job.SourceBytesPerLine * y;
    const int width = job.SourceWidth;
    if (!job.Translucent) {
        // Format_RGB32 keeps 0xFF in the alpha byte.
        for (int x = 0; x < width; ++x, p += 4)
            row[x] = ToFloats(p);
        return;
    }
    // Translucent pixels are filtered premultiplied, so that hidden colours do not bleed.
    for (int x = 0; x < width; ++x, p += 4) {
        TPixel4 v = ToFloats(p);
        const float f = v[3] / 255.0f;
        v *= TPixel4{f, f, f, 1.0f};
        row[x] = v;
    }
}

void FilterAcross(const TDrawJob& job, const TPixel4* row, TPixel4* out) {
    const int taps = job.Across.Taps;
    const int quads = taps / 4 * 4;
    for (int x = 0; x < job.Width; ++x) {
        const TPixel4* s = row + job.Across.First[size_t(x)];
        const float* w = &job.Across.Weights[size_t(x) * size_t(taps)];
        // Four sums, so that the additions do not wait on each other.
        TPixel4 a = {0.0f, 0.0f, 0.0f, 0.0f}, b = a, c = a, d = a;
        int k = 0;
        for (; k < quads; k += 4) {
            a += s[k] * w[k];
            b += s[k + 1] * w[k + 1];
            c += s[k + 2] * w[k + 2];
            d += s[k + 3] * w[k + 3];
        }
        for (; k < taps; ++k)
            a += s[k] * w[k];
        out[x] = (a + b) + (c + d);
    }
}

// Each ring row weighted into the sum in turn: the pixels of a row are independent.
void FilterDown(const TDrawJob& job, const TPixel4* const* rows, const float* w, TPixel4* sum) {
    const int taps = job.Down.Taps;
    const TPixel4* r0 = rows[0];
    const float w0 = w[0];
    for (int x = 0; x < job.Width; ++x)
        sum[x] = r0[x] * w0;
    int k = 1;
    for (; k + 1 < taps; k += 2) {
        const TPixel4* r1 = rows[k];
        const TPixel4* r2 = rows[k + 1];
        const float w1 = w[k], w2 = w[k + 1];
        for (int x = 0; x < job.Width; ++x)
            sum[x] += r1[x] * w1 + r2[x] * w2;
    }
    if (k < taps) {
        const TPixel4* r1 = rows[k];
        const float w1 = w[k];
        for (int x = 0; x < job.Width; ++x)
            sum[x] += r1[x] * w1;
    }
}

uint ToByte(float v) {
    return v <= 0.0f ? 0u : v >= 255.0f ? 255u : uint(v + 0.5f);
}

void StoreOpaqueRow(const TDrawJob& job, const TPixel4* row, uint* out) {
    for (int x = 0; x < job.Width; ++x) {
        float b = std::clamp(row[x][0], 0.0f, 255.0f);
        float g = std::clamp(row[x][1], 0.0f, 255.0f);
        float r = std::clamp(row[x][2], 0.0f, 255.0f);
        if (job.Effects)
            job.Effects->Apply(b, g, r);
        out[x] = 0xFF000000u | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
    }
}

void StoreTranslucentRow(const TDrawJob& job, const TPixel4* row, uint* out) {
    for (int x = 0; x < job.Width; ++x) {
        const float a = std::clamp(row[x][3], 0.0f, 255.0f);
        if (a < 0.5f)
            continue;
        const float f = a / 255.0f;
        float b = std::clamp(row[x][0], 0.0f, a) / f;
        float g = std::clamp(row[x][1], 0.0f, a) / f;
        float r = std::clamp(row[x][2], 0.0f, a) / f;
        if (job.Effects)
            job.Effects->Apply(b, g, r, f);
        // Over what the target holds, both premultiplied.
        const uint d = out[x];
        const float keep = 1.0f - f;
        out[x] = ToByte(a + float(d >> 24) * keep) << 24 |
                 ToByte(r * f + float((d >> 16) & 0xFF) * keep) << 16 |
                 ToByte(g * f + float((d >> 8) & 0xFF) * keep) << 8 |
                 ToByte(b * f + float(d & 0xFF) * keep);
    }
}

// Target rows [firstRow, endRow); the rows filtered across sit in a ring as tall as the
// vertical filter, so each source row is filtered across once per band.
// The working rows of one band, allocated before any thread starts.
struct TBandRows {
    std::vector<TPixel4> SourceRow, Ring, Sum;
    std::vector<const TPixel4*> Rows;

    explicit TBandRows(const TDrawJob& job)
        : SourceRow(size_t(job.SourceWidth)), Ring(size_t(job.Down.Taps) * size_t(job.Width)),
          Sum(size_t(job.Width)), Rows(size_t(job.Down.Taps)) {}
};

void DrawRows(const TDrawJob& job, TBandRows& band, int firstRow, int endRow) {
    const int taps = job.Down.Taps;
    std::vector<TPixel4>& sourceRow = band.SourceRow;
    std::vector<TPixel4>& ring = band.Ring;
    std::vector<TPixel4>& sum = band.Sum;
    std::vector<const TPixel4*>& rows = band.Rows;
    int nextSourceRow = job.Down.First[size_t(firstRow)];
    for (int y = firstRow; y < endRow; ++y) {
        const int first = job.Down.First[size_t(y)];
        for (; nextSourceRow < first + taps; ++nextSourceRow) {
            LoadRow(job, nextSourceRow, sourceRow.data());
            FilterAcross(job, sourceRow.data(),
                         &ring[size_t(nextSourceRow % taps) * size_t(job.Width)]);
        }
        for (int k = 0; k < taps; ++k)
            rows[size_t(k)] = &ring[size_t((first + k) % taps) * size_t(job.Width)];
        FilterDown(job, rows.data(), &job.Down.Weights[size_t(y) * size_t(taps)], sum.data());
        uint* out = reinterpret_cast<uint*>(job.Target + job.TargetBytesPerLine * y);
        if (job.Translucent)
            StoreTranslucentRow(job, sum.data(), out);
        else
            StoreOpaqueRow(job, sum.data(), out);
    }
}
} // namespace

double BicubicKernel(double x) {
    x = std::abs(x);
    if (x < 1.0)
        return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0)
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

bool DrawScaledBicubic(const QImage& source, QImage& target, QSize size,
                       const TImageAttributes& attributes, int threadCount) {
    const bool sourceOk =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32;
    if (!sourceOk || source.isNull() || size.isEmpty() ||
        target.format() != QImage::Format_ARGB32_Premultiplied || size.width() > target.width() ||
        size.height() > target.height())
        return false;
    const TPixelEffects effects(attributes);
    // Raw rows: the threads must not call QImage's detaching accessors.
    uchar* targetBits = target.bits();
    TDrawJob job{source.constBits(),
                 source.bytesPerLine(),
                 source.width(),
                 targetBits,
                 target.bytesPerLine(),
                 size.width(),
                 size.height(),
                 source.format() == QImage::Format_ARGB32,
                 effects.IsNone() ? nullptr : &effects,
                 MakeAxisFilter(source.width(), size.width()),
                 MakeAxisFilter(source.height(), size.height())};
    TBandRows bands[2] = {TBandRows(job), TBandRows(job)};
    const auto work = [&](int first, int end) {
        DrawRows(job, bands[first == 0 ? 0 : 1], first, end);
    };
    if (threadCount < 2) {
        ClearUpperVectorState();
        work(0, job.Height);
    } else {
        ForRowBands(job.Height, qint64(source.width()) * source.height(), work);
    }
    return true;
}
