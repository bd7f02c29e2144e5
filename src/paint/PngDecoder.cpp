#include "PngDecoder.h"

#include "ColorStatistics.h"
#include "LargeImage.h"

#include <QIODevice>
#include <QtEndian>

#include <spng.h>

namespace {
// Ancillary chunks (text, colour profiles) are not needed and may not take much memory, alone
// or together; libspng refuses a chunk limit above the cache limit. Picture data is read as it
// comes, in chunks of any size.
constexpr size_t ChunkLimit = size_t(64) << 20;

int ReadFromDevice(spng_ctx*, void* user, void* destination, size_t length) {
    auto* device = static_cast<QIODevice*>(user);
    auto* at = static_cast<char*>(destination);
    while (length > 0) {
        const qint64 read = device->read(at, qint64(length));
        if (read <= 0)
            return read == 0 ? SPNG_IO_EOF : SPNG_IO_ERROR;
        at += read;
        length -= size_t(read);
    }
    return 0;
}

// libspng gives red, green, blue, alpha; the program's rows are blue, green, red, alpha.
void SwapRedAndBlue(uchar* row, int width) {
    for (int x = 0; x < width; ++x, row += 4) {
        const quint32 v = qFromLittleEndian<quint32>(row);
        qToLittleEndian((v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16), row);
    }
}
} // namespace

struct TPngDecoder::TContext {
    spng_ctx* Context = spng_ctx_new(0);
    ~TContext() { spng_ctx_free(Context); }
};

TPngDecoder::TPngDecoder(QIODevice& device) : m_device(device), m_context(new TContext) {}

TPngDecoder::~TPngDecoder() = default;

bool TPngDecoder::Fail(int code) {
    m_error = QStringLiteral("The PNG file is damaged: %1.")
                  .arg(QString::fromLatin1(spng_strerror(code)));
    return false;
}

bool TPngDecoder::Open() {
    spng_ctx* c = m_context->Context;
    if (!c)
        return Fail(SPNG_EMEM);
    int code = spng_set_png_stream(c, ReadFromDevice, &m_device);
    if (code == 0)
        code = spng_set_chunk_limits(c, ChunkLimit, ChunkLimit);
    spng_ihdr header{};
    if (code == 0)
        code = spng_get_ihdr(c, &header);
    if (code != 0)
        return Fail(code);
    // libspng refuses sizes beyond 2^31 - 1 on either axis; QSize holds ints.
    m_size = QSize(int(header.width), int(header.height));
    m_interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
    // Reads on to the first picture data: a file cut short before it fails here.
    spng_trns transparency{};
    code = spng_get_trns(c, &transparency);
    if (code != 0 && code != SPNG_ECHUNKAVAIL)
        return Fail(code);
    m_translucent = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                    header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || code == 0;
    return true;
}

bool TPngDecoder::StartRows() {
    m_started = true;
    const int code = spng_decode_image(m_context->Context, nullptr, 0, SPNG_FMT_RGBA8,
                                       SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    if (code != 0)
        return Fail(code);
    m_row.resize(size_t(m_size.width()) * 4);
    return true;
}

const uchar* TPngDecoder::NextRow() {
    if (m_interlaced || m_size.isEmpty() || m_nextRow >= m_size.height())
        return nullptr;
    if (!m_started && !StartRows())
        return nullptr;
    if (m_row.empty())
        return nullptr; // the start failed
    const int code = spng_decode_row(m_context->Context, m_row.data(), m_row.size());
    ++m_nextRow;
    // The last row comes with the end of the image.
    if (code != 0 && !(code == SPNG_EOI && m_nextRow == m_size.height())) {
        Fail(code);
        m_nextRow = m_size.height();
        return nullptr;
    }
    SwapRedAndBlue(m_row.data(), m_size.width());
    return m_row.data();
}

QImage TPngDecoder::DecodeImage(bool compact, TColorSums* sums) {
    if (m_started || m_size.isEmpty())
        return QImage();
    m_started = true;
    const bool threeBytes = compact && !m_translucent;
    QImage image = MakeLargeImage(m_size.width(), m_size.height(),
                                  threeBytes      ? QImage::Format_RGB888
                                  : m_translucent ? QImage::Format_ARGB32
                                                  : QImage::Format_RGB32);
    if (image.isNull()) {
        m_error = QStringLiteral("There is not enough memory for the picture.");
        return QImage();
    }
    spng_ctx* c = m_context->Context;
    int code = spng_decode_image(c, nullptr, 0, threeBytes ? SPNG_FMT_RGB8 : SPNG_FMT_RGBA8,
                                 SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    // Row by row into the image's own rows; an interlaced file names the row each pass fills.
    // The sums take a band of rows as soon as it is there, while it is still in the cache.
    constexpr int BandRows = 16;
    const size_t rowBytes = size_t(m_size.width()) * (threeBytes ? 3 : 4);
    const bool summing = sums && !m_translucent && !m_interlaced;
    const auto addBand = [&](int first, int end) {
        if (first >= end)
            return;
        if (threeBytes)
            sums->Add24(image.constScanLine(first), image.width(), end - first,
                        image.bytesPerLine(), true);
        else
            sums->Add({image.scanLine(first), image.width(), end - first, image.bytesPerLine()});
    };
    int summed = 0;
    spng_row_info row{};
    while (code == 0) {
        code = spng_get_row_info(c, &row);
        if (code == 0)
            code = spng_decode_row(c, image.scanLine(int(row.row_num)), rowBytes);
        const int done = int(row.row_num) + 1;
        if (!threeBytes && !m_interlaced && (code == 0 || code == SPNG_EOI))
            SwapRedAndBlue(image.scanLine(int(row.row_num)), image.width());
        if (summing && (code == 0 || code == SPNG_EOI) && done - summed >= BandRows) {
            addBand(summed, done);
            summed = done;
        }
    }
    if (code != SPNG_EOI) {
        Fail(code);
        return QImage();
    }
    if (summing)
        addBand(summed, image.height());
    if (!threeBytes && m_interlaced)
        for (int y = 0; y < image.height(); ++y)
            SwapRedAndBlue(image.scanLine(y), image.width());
    return image;
}
