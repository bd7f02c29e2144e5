#include "Bicubic.h"

#include "BrightnessMap.h"
#include "ParallelRows.h"
#include "PixelEffects.h"
#include "VectorState.h"

#include <QtEndian>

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
// Two pixels, or one pixel's weight for two neighbouring taps; one AVX register where the
// processor has them, else two SSE ones.
typedef float TPixel8 __attribute__((vector_size(32)));

#define TAPESTRYMIX_INLINE inline __attribute__((always_inline))

// For each target position, Taps source positions from First on, with weights summing to 1.
// Every position has the same number of taps, kept inside the source, so that the loops have
// no edge cases and the windows only move forward.
struct TAxisFilter {
    std::vector<int> First;
    std::vector<float> Weights;
    int Taps = 0;
    // For each target position, its weights two taps at a time, each repeated for the four
    // channels: [w0 w0 w0 w0 w1 w1 w1 w1] ... An odd last tap is paired with a zero weight.
    // Plain floats, loaded unaligned: the vector type is aligned to 16 bytes in the baseline
    // build and to 32 in the AVX2 copy, and a vector's storage only promises 16.
    std::vector<float> Pairs;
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
    const int pairs = (filter.Taps + 1) / 2;
    filter.Pairs.assign(size_t(targetLength) * size_t(pairs) * 8, 0.0f);
    for (int i = 0; i < targetLength; ++i)
        for (int k = 0; k < filter.Taps; ++k) {
            float* pair = &filter.Pairs[(size_t(i) * size_t(pairs) + size_t(k / 2)) * 8];
            for (int c = 0; c < 4; ++c)
                pair[(k % 2) * 4 + c] = filter.Weights[size_t(i) * size_t(filter.Taps) + size_t(k)];
        }
    return filter;
}

// How the source's bytes hold a pixel.
enum class TSourceLayout { Bgra, Bgr, Rgb };

struct TDrawJob {
    const uchar* Source; // the whole picture, or null when Stream or Maker hands the rows
    TSourceLayout Layout;
    TPictureRows* Stream;
    const TPictureRowSource* Maker;
    qsizetype SourceBytesPerLine;
    int SourceWidth;
    uchar* Target;
    qsizetype TargetBytesPerLine;
    int Width, Height;
    bool Translucent;
    const TPixelEffects* Effects;
    const TBrightnessMap* Map; // null when the source pixels are taken as they are
    TAxisFilter Across, Down;
};

TAPESTRYMIX_INLINE TPixel4 ToFloats(quint32 bytes) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), zero);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero));
#else
    return TPixel4{float(bytes & 0xFF), float((bytes >> 8) & 0xFF), float((bytes >> 16) & 0xFF),
                   float(bytes >> 24)};
#endif
}

template <TSourceLayout Layout> TAPESTRYMIX_INLINE quint32 LoadPixel(const uchar* p) {
    if constexpr (Layout == TSourceLayout::Bgra) {
        return qFromLittleEndian<quint32>(p);
    } else if constexpr (Layout == TSourceLayout::Bgr) {
        return 0xFF000000u | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    } else {
        return 0xFF000000u | quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
    }
}

template <TSourceLayout Layout, bool Translucent, bool Mapped>
TAPESTRYMIX_INLINE void LoadPixels(const uchar* p, int width, const TBrightnessMap* map,
                                   TPixel4* row) {
    constexpr int Step = Layout == TSourceLayout::Bgra ? 4 : 3;
    for (int x = 0; x < width; ++x, p += Step) {
        const quint32 bytes = Mapped ? map->Map(LoadPixel<Layout>(p)) : LoadPixel<Layout>(p);
        TPixel4 v = ToFloats(bytes);
        if (Translucent) {
            // Filtered premultiplied, so that hidden colours do not bleed.
            const float f = v[3] / 255.0f;
            v *= TPixel4{f, f, f, 1.0f};
        }
        row[x] = v;
    }
}

template <TSourceLayout Layout, bool Translucent>
TAPESTRYMIX_INLINE void LoadPixels(const uchar* p, int width, const TBrightnessMap* map,
                                   TPixel4* row) {
    if (map)
        LoadPixels<Layout, Translucent, true>(p, width, map, row);
    else
        LoadPixels<Layout, Translucent, false>(p, width, map, row);
}

// Source row y as floats; false when a streamed row cannot be read. A made row is made in
// scratch.
TAPESTRYMIX_INLINE bool LoadRow(const TDrawJob& job, int y, uchar* scratch, TPixel4* row) {
    const uchar* p = job.Stream  ? job.Stream->NextRow()
                     : job.Maker ? job.Maker->Row(y, scratch)
                                 : job.Source + job.SourceBytesPerLine * y;
    if (!p)
        return false;
    const int width = job.SourceWidth;
    // Opaque pixels come with 0xFF alpha, and the map keeps alpha.
    switch (job.Layout) {
    case TSourceLayout::Bgr:
        LoadPixels<TSourceLayout::Bgr, false>(p, width, job.Map, row);
        break;
    case TSourceLayout::Rgb:
        LoadPixels<TSourceLayout::Rgb, false>(p, width, job.Map, row);
        break;
    case TSourceLayout::Bgra:
        if (job.Translucent)
            LoadPixels<TSourceLayout::Bgra, true>(p, width, job.Map, row);
        else
            LoadPixels<TSourceLayout::Bgra, false>(p, width, job.Map, row);
        break;
    }
    return true;
}

// Through a reference: a 32-byte vector returned by value would need AVX for its calling
// convention in the baseline build.
TAPESTRYMIX_INLINE void LoadTwo(const TPixel4* s, TPixel8& v) {
    std::memcpy(&v, s, sizeof v);
}

// sum += pixels * weights, the weights read from plain floats.
TAPESTRYMIX_INLINE void AddWeighted(TPixel8& sum, const TPixel8& pixels, const float* weights) {
    TPixel8 w;
    std::memcpy(&w, weights, sizeof w);
    sum += pixels * w;
}

// The row holds one more pixel than the source (zero) for the odd last tap's pair.
TAPESTRYMIX_INLINE void FilterAcross(const TDrawJob& job, const TPixel4* row, TPixel4* out) {
    const int pairs = (job.Across.Taps + 1) / 2;
    const float* w = job.Across.Pairs.data();
    for (int x = 0; x < job.Width; ++x, w += 8 * pairs) {
        const TPixel4* s = row + job.Across.First[size_t(x)];
        // Two sums, so that the additions do not wait on each other.
        TPixel8 a = {}, b = {};
        int p = 0;
        for (; p + 1 < pairs; p += 2) {
            TPixel8 s0, s1;
            LoadTwo(s + 2 * p, s0);
            LoadTwo(s + 2 * p + 2, s1);
            AddWeighted(a, s0, w + 8 * p);
            AddWeighted(b, s1, w + 8 * p + 8);
        }
        if (p < pairs) {
            TPixel8 s0;
            LoadTwo(s + 2 * p, s0);
            AddWeighted(a, s0, w + 8 * p);
        }
        a += b;
        TPixel4 low, high;
        std::memcpy(&low, &a, sizeof low);
        std::memcpy(&high, reinterpret_cast<const char*>(&a) + sizeof low, sizeof high);
        out[x] = low + high;
    }
}

// Each ring row weighted into the sum in turn: the pixels of a row are independent, and so
// are their channels, so the rows are taken as plain runs of floats.
TAPESTRYMIX_INLINE void FilterDown(const TDrawJob& job, const TPixel4* const* rows, const float* w,
                                   TPixel4* sum) {
    const int taps = job.Down.Taps;
    const int n = job.Width * 4;
    float* out = reinterpret_cast<float*>(sum);
    const auto row = [rows](int k) { return reinterpret_cast<const float*>(rows[k]); };
    const float* r0 = row(0);
    const float w0 = w[0];
    for (int i = 0; i < n; ++i)
        out[i] = r0[i] * w0;
    int k = 1;
    for (; k + 1 < taps; k += 2) {
        const float* r1 = row(k);
        const float* r2 = row(k + 1);
        const float w1 = w[k], w2 = w[k + 1];
        for (int i = 0; i < n; ++i)
            out[i] += r1[i] * w1 + r2[i] * w2;
    }
    if (k < taps) {
        const float* r1 = row(k);
        const float w1 = w[k];
        for (int i = 0; i < n; ++i)
            out[i] += r1[i] * w1;
    }
}

TAPESTRYMIX_INLINE uint ToByte(float v) {
    return v <= 0.0f ? 0u : v >= 255.0f ? 255u : uint(v + 0.5f);
}

TAPESTRYMIX_INLINE void StoreOpaqueRow(const TDrawJob& job, const TPixel4* row, uint* out) {
    for (int x = 0; x < job.Width; ++x) {
        float b = std::clamp(row[x][0], 0.0f, 255.0f);
        float g = std::clamp(row[x][1], 0.0f, 255.0f);
        float r = std::clamp(row[x][2], 0.0f, 255.0f);
        if (job.Effects)
            job.Effects->Apply(b, g, r);
        out[x] = 0xFF000000u | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
    }
}

TAPESTRYMIX_INLINE void StoreTranslucentRow(const TDrawJob& job, const TPixel4* row, uint* out) {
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
    std::vector<uchar> Scratch; // for the rows a maker makes

    explicit TBandRows(const TDrawJob& job)
        : SourceRow(size_t(job.SourceWidth) + 1), Ring(size_t(job.Down.Taps) * size_t(job.Width)),
          Sum(size_t(job.Width)), Rows(size_t(job.Down.Taps)),
          Scratch(job.Maker ? size_t(job.Maker->ScratchBytes()) : 0) {}
};

TAPESTRYMIX_WIDE_VECTORS bool DrawRows(const TDrawJob& job, TBandRows& band, int firstRow,
                                       int endRow) {
    const int taps = job.Down.Taps;
    std::vector<TPixel4>& sourceRow = band.SourceRow;
    std::vector<TPixel4>& ring = band.Ring;
    std::vector<TPixel4>& sum = band.Sum;
    std::vector<const TPixel4*>& rows = band.Rows;
    int nextSourceRow = job.Down.First[size_t(firstRow)];
    for (int y = firstRow; y < endRow; ++y) {
        const int first = job.Down.First[size_t(y)];
        for (; nextSourceRow < first + taps; ++nextSourceRow) {
            if (!LoadRow(job, nextSourceRow, band.Scratch.data(), sourceRow.data()))
                return false;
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
    return true;
}

bool TargetFits(const QImage& target, QSize size) {
    return !size.isEmpty() && target.format() == QImage::Format_ARGB32_Premultiplied &&
           size.width() <= target.width() && size.height() <= target.height();
}

TDrawJob MakeJob(const uchar* source, TSourceLayout layout, TPictureRows* stream,
                 const TPictureRowSource* maker, qsizetype sourceBytesPerLine, QSize sourceSize,
                 bool translucent, QImage& target, QSize size, const TPixelEffects& effects,
                 const TBrightnessMap* map) {
    // Raw rows: the threads must not call QImage's detaching accessors.
    return {source,
            layout,
            stream,
            maker,
            sourceBytesPerLine,
            sourceSize.width(),
            target.bits(),
            target.bytesPerLine(),
            size.width(),
            size.height(),
            translucent,
            effects.IsNone() ? nullptr : &effects,
            map && !map->IsNone() ? map : nullptr,
            MakeAxisFilter(sourceSize.width(), size.width()),
            MakeAxisFilter(sourceSize.height(), size.height())};
}

// A held source's rows: drawn in two bands, on two threads where there is enough to share.
void DrawInBands(const TDrawJob& job, int threadCount, QSize sourceSize) {
    TBandRows bands[2] = {TBandRows(job), TBandRows(job)};
    const auto work = [&](int first, int end) {
        DrawRows(job, bands[first == 0 ? 0 : 1], first, end);
    };
    if (threadCount < 2) {
        ClearUpperVectorState();
        work(0, job.Height);
    } else {
        ForRowBands(job.Height, qint64(sourceSize.width()) * sourceSize.height(), work);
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
                       const TImageAttributes& attributes, int threadCount,
                       const TBrightnessMap* sourceMap) {
    TSourceLayout layout = TSourceLayout::Bgra;
    switch (source.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    case QImage::Format_BGR888:
        layout = TSourceLayout::Bgr;
        break;
    case QImage::Format_RGB888:
        layout = TSourceLayout::Rgb;
        break;
    default:
        return false;
    }
    if (source.isNull() || !TargetFits(target, size))
        return false;
    const TPixelEffects effects(attributes);
    const TDrawJob job =
        MakeJob(source.constBits(), layout, nullptr, nullptr, source.bytesPerLine(), source.size(),
                source.format() == QImage::Format_ARGB32, target, size, effects, sourceMap);
    DrawInBands(job, threadCount, source.size());
    return true;
}

bool DrawScaledBicubic(const TPictureRowSource& source, QImage& target, QSize size,
                       const TImageAttributes& attributes, const TBrightnessMap* sourceMap) {
    if (source.Size().isEmpty() || !TargetFits(target, size))
        return false;
    const TPixelEffects effects(attributes);
    const TDrawJob job = MakeJob(nullptr, TSourceLayout::Bgra, nullptr, &source, 0, source.Size(),
                                 false, target, size, effects, sourceMap);
    DrawInBands(job, 2, source.Size());
    return true;
}

bool DrawScaledBicubic(TPictureRows& source, QImage& target, QSize size,
                       const TImageAttributes& attributes, const TBrightnessMap* sourceMap) {
    if (source.Size().isEmpty() || !TargetFits(target, size))
        return false;
    const TPixelEffects effects(attributes);
    const TDrawJob job = MakeJob(nullptr, TSourceLayout::Bgra, &source, nullptr, 0, source.Size(),
                                 source.Translucent(), target, size, effects, sourceMap);
    TBandRows band(job);
    ClearUpperVectorState();
    return DrawRows(job, band, 0, job.Height);
}
