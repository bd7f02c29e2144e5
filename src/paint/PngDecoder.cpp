#include "PngDecoder.h"

#include "ColorStatistics.h"
#include "LargeImage.h"

#include <QIODevice>

#include <algorithm>
#include <cstdio>

#include <png.h>

namespace {
constexpr size_t MessageSize = 256;

// Keeps the reason where the decoder finds it, and goes back to the frame that set the jump.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), MessageSize, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (a damaged ancillary chunk, which is skipped) are not written to the terminal.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromDevice(png_structp png, png_bytep destination, size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    auto* at = reinterpret_cast<char*>(destination);
    while (length > 0) {
        const qint64 read = device->read(at, qint64(length));
        if (read <= 0)
            png_error(png, read == 0 ? "the file ends early" : "the file cannot be read");
        at += read;
        length -= size_t(read);
    }
}
} // namespace

// libpng reports errors by longjmp to the calling frame: the libpng state lives here, and the
// frames that set the jump hold nothing to destroy.
struct TPngDecoder::TContext {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    char Message[MessageSize] = {};

    TContext() {
        Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, Message, OnError, OnWarning);
        if (Png)
            Info = png_create_info_struct(Png);
    }
    ~TContext() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

TPngDecoder::TPngDecoder(QIODevice& device) : m_device(device), m_context(new TContext) {}

TPngDecoder::~TPngDecoder() = default;

bool TPngDecoder::Fail() {
    m_failed = true;
    const char* reason = m_context->Message[0] ? m_context->Message : "out of memory";
    m_error = QStringLiteral("The PNG file is damaged: %1.").arg(QString::fromLatin1(reason));
    return false;
}

bool TPngDecoder::Open() {
    TContext& c = *m_context;
    if (!c.Png || !c.Info)
        return Fail();
    // NOLINTNEXTLINE(cert-err52-cpp): the library's only way to report an error
    if (setjmp(png_jmpbuf(c.Png)))
        return Fail();
    png_set_read_fn(c.Png, &m_device, ReadFromDevice);
    // Reads on to the first picture data: a file cut short before it fails here.
    png_read_info(c.Png, c.Info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(c.Png, c.Info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    // libpng refuses sizes beyond a million pixels on either axis.
    m_size = QSize(int(width), int(height));
    m_interlaced = interlace != PNG_INTERLACE_NONE;
    m_translucent =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(c.Png, c.Info, PNG_INFO_tRNS);
    // Every layout becomes 8-bit blue, green, red (16-bit channels keep their high byte), with
    // alpha where the picture has transparency; the caller adds the fourth byte of an opaque
    // picture or not.
    if (depth == 16)
        png_set_strip_16(c.Png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(c.Png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(c.Png);
    if (png_get_valid(c.Png, c.Info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(c.Png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(c.Png);
    png_set_bgr(c.Png);
    return true;
}

bool TPngDecoder::StartRows() {
    m_started = true;
    if (m_failed)
        return false;
    if (!UpdateInfo(!m_translucent))
        return false;
    m_row.resize(size_t(m_size.width()) * 4);
    return true;
}

bool TPngDecoder::UpdateInfo(bool filler) {
    TContext& c = *m_context;
    // NOLINTNEXTLINE(cert-err52-cpp): the library's only way to report an error
    if (setjmp(png_jmpbuf(c.Png)))
        return Fail();
    if (filler)
        png_set_filler(c.Png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(c.Png, c.Info);
    return true;
}

bool TPngDecoder::ReadRows(uchar** rows, int count) {
    if (m_failed)
        return false;
    // NOLINTNEXTLINE(cert-err52-cpp): the library's only way to report an error
    if (setjmp(png_jmpbuf(m_context->Png)))
        return Fail();
    png_read_rows(m_context->Png, rows, nullptr, png_uint_32(count));
    return true;
}

const uchar* TPngDecoder::NextRow() {
    if (m_interlaced || m_size.isEmpty() || m_nextRow >= m_size.height())
        return nullptr;
    if (!m_started && !StartRows())
        return nullptr;
    uchar* row = m_row.data();
    if (m_row.empty() || !ReadRows(&row, 1)) {
        m_nextRow = m_size.height();
        return nullptr;
    }
    ++m_nextRow;
    return row;
}

QImage TPngDecoder::DecodeImage(bool compact, TColorSums* sums) {
    if (m_started || m_failed || m_size.isEmpty())
        return QImage();
    m_started = true;
    const bool threeBytes = compact && !m_translucent;
    QImage image = MakeLargeImage(m_size.width(), m_size.height(),
                                  threeBytes      ? QImage::Format_BGR888
                                  : m_translucent ? QImage::Format_ARGB32
                                                  : QImage::Format_RGB32);
    if (image.isNull()) {
        m_error = QStringLiteral("There is not enough memory for the picture.");
        return QImage();
    }
    // Only sets a flag, so outside the jump's reach.
    const int passes = m_interlaced ? png_set_interlace_handling(m_context->Png) : 1;
    // The jump is set in a frame of its own, so that no local here lives across it.
    if (!UpdateInfo(!m_translucent && !threeBytes))
        return QImage();
    std::vector<uchar*> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = image.scanLine(y);
    // An interlaced file fills the rows in passes, each over all of them.
    if (m_interlaced) {
        for (int pass = 0; pass < passes; ++pass)
            if (!ReadRows(rows.data(), image.height()))
                return QImage();
        return image;
    }
    // Otherwise a band at a time; the sums take each band as soon as it is there, while it is
    // still in the cache.
    constexpr int BandRows = 16;
    for (int y = 0; y < image.height(); y += BandRows) {
        const int count = std::min(BandRows, image.height() - y);
        if (!ReadRows(&rows[size_t(y)], count))
            return QImage();
        if (sums && !m_translucent) {
            if (threeBytes)
                sums->Add24(rows[size_t(y)], image.width(), count, image.bytesPerLine(), false);
            else
                sums->Add({rows[size_t(y)], image.width(), count, image.bytesPerLine()});
        }
    }
    return image;
}
