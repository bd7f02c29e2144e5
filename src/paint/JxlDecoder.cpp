/*
 * Turns a JPEG XL file into one sRGB picture, at full size or averaged over blocks of factor x
 * factor pixels. Open creates the decoder and runs it up to the basic info, and Decode carries on
 * with the same decoder, so the data must outlive both calls. In Decode the colour event gives the
 * transform and the request for an output buffer creates the sink. libjxl's threads then push runs
 * of pixels into the sink until the full image event lets Finish build the result.
 */
#include "JxlDecoder.h"

#include "ColorManagedRows.h"
#include "ColorStatistics.h"
#include "LargeImage.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace {
const QString NoMemoryText = QStringLiteral("There is not enough memory for the picture.");

// Grey has no primaries to compare, so only its white point and transfer function count.
bool IsSrgb(const JxlColorEncoding& encoding) {
    return (encoding.color_space == JXL_COLOR_SPACE_RGB ||
            encoding.color_space == JXL_COLOR_SPACE_GRAY) &&
           encoding.white_point == JXL_WHITE_POINT_D65 &&
           (encoding.color_space == JXL_COLOR_SPACE_GRAY ||
            encoding.primaries == JXL_PRIMARIES_SRGB) &&
           encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}
} // namespace

// Takes the runs of pixels libjxl hands over, on its threads, into the picture: whole, or added
// into the sums of the factor x factor blocks of the smaller one; and into the colour sums.
class TJxlDecoder::TSink {
public:
    // A translucent picture is taken at factor 1 whatever was asked, and adds nothing to the
    // colour sums.
    TSink(QSize size, int factor, bool translucent, int channels, QColorTransform toSrgb,
          bool summing)
        : m_size(size), m_factor(translucent ? 1 : factor), m_translucent(translucent),
          m_channels(channels), m_toSrgb(std::move(toSrgb)), m_summing(summing && !translucent) {
        // Rounded up, so that a partial block at the edge gets its own pixel: 1001 columns at
        // factor 8 give 126, the last from a single column.
        m_reduced = QSize((size.width() + m_factor - 1) / m_factor,
                          (size.height() + m_factor - 1) / m_factor);
        if (m_factor == 1) {
            m_image = MakeLargeImage(size.width(), size.height(),
                                     translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            // Taken here, once: QImage::scanLine() detaches, which libjxl's threads must not
            // do side by side.
            if (!m_image.isNull()) {
                m_bits = m_image.bits();
                m_stride = m_image.bytesPerLine();
            }
            return;
        }
        // Three 16-bit sums a block. A full block must fit them, so the factor may be 16 at most:
        // 16 x 16 x 255 is 65280, while 17 x 17 x 255 is 73695.
        m_blockBytes = qsizetype(m_reduced.width()) * m_reduced.height() * 3 * 2;
        m_blocks = AllocateLargeBuffer(m_blockBytes, true);
        // The block may be a kept one with old contents, and Take only adds, so the sums must
        // start at zero.
        if (m_blocks)
            std::fill_n(m_blocks.get(), m_blockBytes, uchar(0));
    }

    // To be checked before libjxl gets the sink: Take writes to the memory without testing for
    // null.
    bool Ready() const { return m_factor == 1 ? !m_image.isNull() : m_blocks != nullptr; }

    // libjxl calls this before the first run, with the thread count and the longest run. The
    // pointer returned is what Take receives as opaque.
    static void* Start(void* opaque, size_t threads, size_t pixelsPerThread) {
        auto* sink = static_cast<TSink*>(opaque);
        sink->m_pixelsPerThread = pixelsPerThread;
        // Each thread has its own stretch and needs no lock for it: with runs of up to 256 pixels,
        // thread 2 writes from byte 2048.
        sink->m_scratch.assign(threads * pixelsPerThread * 4, 0);
        sink->m_sums.assign(threads, TColorSums());
        return sink;
    }

    static void Take(void* opaque, size_t thread, size_t x, size_t y, size_t count,
                     const void* pixels) {
        static_cast<TSink*>(opaque)->Take(thread, x, y, count, static_cast<const uchar*>(pixels));
    }

    static void Stop(void*) {}

    // The picture once every run came; null when the memory could not be had.
    QImage Finish(TColorSums* sums) {
        // Each thread summed on its own; the parts are joined here, once no more runs come.
        if (sums && m_summing)
            for (const TColorSums& part : m_sums)
                sums->Add(part);
        // The picture is moved out, so Finish works only once.
        if (m_factor == 1)
            return std::move(m_image);
        QImage reduced =
            MakeLargeImage(m_reduced.width(), m_reduced.height(), QImage::Format_RGB32);
        if (reduced.isNull())
            return reduced;
        const auto* blocks = reinterpret_cast<const quint16*>(m_blocks.get());
        for (int by = 0; by < m_reduced.height(); ++by) {
            // The last row and column of blocks may be partial: with a height of 1001 and factor
            // 8, row 125 covers min(8, 1001 - 1000) = 1 row. Dividing by the true count keeps the
            // edges from going dark.
            const int rows = std::min(m_factor, m_size.height() - by * m_factor);
            auto* out = reinterpret_cast<quint32*>(reduced.scanLine(by));
            for (int bx = 0; bx < m_reduced.width(); ++bx) {
                const int columns = std::min(m_factor, m_size.width() - bx * m_factor);
                const uint count = uint(rows * columns);
                const quint16* s = blocks + (qsizetype(by) * m_reduced.width() + bx) * 3;
                // Adding half the count rounds to the nearest: a sum of 1000 over 16 pixels is
                // 62.5 and gives (1000 + 8) / 16 = 63.
                out[bx] = 0xFF000000u | (s[0] + count / 2) / count << 16 |
                          (s[1] + count / 2) / count << 8 | (s[2] + count / 2) / count;
            }
        }
        return reduced;
    }

private:
    void Take(size_t thread, size_t x, size_t y, size_t count, const uchar* pixels) {
        // A run that does not fit the picture or the scratch is dropped. The width is compared by
        // subtraction, after x is known to be inside, so nothing can wrap around.
        if (thread >= m_sums.size() || count > m_pixelsPerThread || y >= size_t(m_size.height()) ||
            x >= size_t(m_size.width()) || count > size_t(m_size.width()) - x)
            return;
        const int n = int(count);
        // At factor 1 the run is converted in its final place, otherwise in the thread's scratch.
        uchar* bgra = m_factor == 1 ? m_bits + m_stride * qsizetype(y) + x * 4
                                    : m_scratch.data() + thread * m_pixelsPerThread * 4;
        for (int i = 0; i < n; ++i, pixels += m_channels) {
            bgra[i * 4] = pixels[2];
            bgra[i * 4 + 1] = pixels[1];
            bgra[i * 4 + 2] = pixels[0];
            bgra[i * 4 + 3] = m_channels == 4 ? pixels[3] : 0xFF;
        }
        // Before any summing, so that both the averages and the colour sums are made of sRGB
        // values.
        TransformRow(m_toSrgb, bgra, n, m_translucent);
        // The run goes in as a picture one row high, so the colour sums cover the full-size pixels
        // at any factor.
        if (m_summing)
            m_sums[thread].Add({bgra, n, 1, qsizetype(n) * 4});
        if (m_factor == 1)
            return;
        const int by = int(y) / m_factor;
        auto* row = reinterpret_cast<quint16*>(m_blocks.get()) + qsizetype(by) * m_reduced.width() * 3;
        // Runs of different rows can meet in one row of blocks: at factor 8, y = 16 and y = 23
        // both give 2. Rows 64 apart share a mutex, which costs only some waiting.
        const std::lock_guard lock(m_bands[size_t(by) % m_bands.size()]);
        for (int i = 0; i < n; ++i) {
            // Column 21 at factor 8 falls in block 2, whose sums start at element 6. The scratch
            // has blue first and the sums red first, hence the crossed indices.
            quint16* s = row + (int(x) + i) / m_factor * 3;
            s[0] = quint16(s[0] + bgra[i * 4 + 2]);
            s[1] = quint16(s[1] + bgra[i * 4 + 1]);
            s[2] = quint16(s[2] + bgra[i * 4]);
        }
    }

    QSize m_size;
    int m_factor;
    bool m_translucent;
    int m_channels;
    QColorTransform m_toSrgb;
    bool m_summing;
    QSize m_reduced;
    QImage m_image;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    TLargeBuffer m_blocks; // red, green, blue sums of each block, 16 bits each
    qsizetype m_blockBytes = 0;
    std::array<std::mutex, 64> m_bands; // for the rows of blocks, two threads adding to one
    size_t m_pixelsPerThread = 0;
    std::vector<uchar> m_scratch;
    std::vector<TColorSums> m_sums;
};

TJxlDecoder::TJxlDecoder() = default;

TJxlDecoder::~TJxlDecoder() {
    // The decoder refers to the runner, so it goes first.
    if (m_decoder)
        JxlDecoderDestroy(m_decoder);
    if (m_runner)
        JxlThreadParallelRunnerDestroy(m_runner);
}

// Once per object: the decoder and runner made here are released only by the destructor.
bool TJxlDecoder::Open(const uchar* data, qsizetype size) {
    m_decoder = JxlDecoderCreate(nullptr);
    m_runner = JxlThreadParallelRunnerCreate(nullptr,
                                             JxlThreadParallelRunnerDefaultNumWorkerThreads());
    if (!m_decoder || !m_runner ||
        JxlDecoderSetParallelRunner(m_decoder, JxlThreadParallelRunner, m_runner) !=
            JXL_DEC_SUCCESS)
        return Fail(NoMemoryText);
    // The orientation is applied to the picture at the size it is drawn.
    JxlDecoderSetKeepOrientation(m_decoder, JXL_TRUE);
    // Format_ARGB32 holds colours not multiplied by alpha, and the colour transform needs them so
    // too.
    JxlDecoderSetUnpremultiplyAlpha(m_decoder, JXL_TRUE);
    // JxlDecoderProcessInput stops at each of these events; the first is used up here, the others
    // in Decode.
    JxlDecoderSubscribeEvents(m_decoder,
                              JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE);
    JxlDecoderSetInput(m_decoder, data, size_t(size));
    JxlDecoderCloseInput(m_decoder);
    const JxlDecoderStatus status = JxlDecoderProcessInput(m_decoder);
    JxlBasicInfo info;
    if (status != JXL_DEC_BASIC_INFO ||
        JxlDecoderGetBasicInfo(m_decoder, &info) != JXL_DEC_SUCCESS)
        return Fail(status == JXL_DEC_NEED_MORE_INPUT
                        ? QStringLiteral("The JPEG XL file is cut short.")
                        : QStringLiteral("The JPEG XL file is damaged."));
    // The upper limit keeps the sizes within int, with room for the rounding up in the sink.
    if (info.xsize < 1 || info.ysize < 1 || info.xsize > (1u << 30) || info.ysize > (1u << 30))
        return Fail(QStringLiteral("The JPEG XL file holds a picture without pixels."));
    m_size = QSize(int(info.xsize), int(info.ysize));
    m_orientation = std::clamp(int(info.orientation), 1, 8);
    m_translucent = info.alpha_bits > 0;
    m_grey = info.num_color_channels == 1;
    return true;
}

// XYB pictures are rendered in sRGB by libjxl; others come in their own colours, which Qt then
// brings to sRGB.
QColorTransform TJxlDecoder::TransformOfDecodedColors() {
    // Must run at the colour event, before libjxl asks for the output buffer. The default
    // transform, which changes nothing, is returned for sRGB and also when no usable profile can
    // be had.
    JxlColorEncoding srgb{};
    srgb.color_space = m_grey ? JXL_COLOR_SPACE_GRAY : JXL_COLOR_SPACE_RGB;
    srgb.white_point = JXL_WHITE_POINT_D65;
    srgb.primaries = JXL_PRIMARIES_SRGB;
    srgb.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
    srgb.rendering_intent = JXL_RENDERING_INTENT_RELATIVE;
    JxlDecoderSetPreferredColorProfile(m_decoder, &srgb); // only taken for XYB pictures
    JxlColorEncoding decoded;
    // Asked after the preference is set, since that can change the colours the pixels come in.
    if (JxlDecoderGetColorAsEncodedProfile(m_decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                           &decoded) == JXL_DEC_SUCCESS &&
        IsSrgb(decoded))
        return {};
    size_t iccSize = 0;
    // A profile above 16 MiB is treated as none.
    if (JxlDecoderGetICCProfileSize(m_decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                    &iccSize) != JXL_DEC_SUCCESS ||
        iccSize == 0 || iccSize > (size_t(1) << 24))
        return {};
    QByteArray icc(qsizetype(iccSize), '\0');
    if (JxlDecoderGetColorAsICCProfile(m_decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t*>(icc.data()),
                                       iccSize) != JXL_DEC_SUCCESS)
        return {};
    return TransformToSrgb(icc);
}

QImage TJxlDecoder::Decode(int factor, TColorSums* sums) {
    // The decoder is not rewound, so one Open serves one Decode.
    if (!m_decoder || m_size.isEmpty())
        return QImage();
    QColorTransform toSrgb;
    // Lives outside the loop because libjxl keeps the bare pointer and calls into it during later
    // JxlDecoderProcessInput calls.
    std::unique_ptr<TSink> sink;
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(m_decoder);
        if (status == JXL_DEC_COLOR_ENCODING) {
            toSrgb = TransformOfDecodedColors();
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            const int channels = m_translucent ? 4 : 3;
            sink = std::make_unique<TSink>(m_size, factor, m_translucent, channels, toSrgb,
                                           sums != nullptr);
            if (!sink->Ready()) {
                Fail(NoMemoryText);
                return QImage();
            }
            // Grey is also asked for as three channels, and an alignment of 0 packs the pixels
            // tightly, as Take's stepping by m_channels expects.
            const JxlPixelFormat format{uint32_t(channels), JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
            if (JxlDecoderSetMultithreadedImageOutCallback(m_decoder, &format, &TSink::Start,
                                                           &TSink::Take, &TSink::Stop,
                                                           sink.get()) != JXL_DEC_SUCCESS) {
                Fail(QStringLiteral("The JPEG XL file holds a kind of picture that cannot be "
                                    "shown."));
                return QImage();
            }
        } else if (status == JXL_DEC_FULL_IMAGE && sink) {
            QImage picture = sink->Finish(sums);
            if (picture.isNull())
                Fail(NoMemoryText);
            return picture;
        } else {
            // Cut short, damaged, or at an end without the picture: nothing more will come.
            Fail(status == JXL_DEC_NEED_MORE_INPUT
                     ? QStringLiteral("The JPEG XL file is cut short.")
                     : QStringLiteral("The JPEG XL file is damaged."));
            return QImage();
        }
    }
}
