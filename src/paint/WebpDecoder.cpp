/*
 * Decodes WebP data held in memory, either to a BGR or BGRA image or to the luma and chroma planes
 * of a lossy picture. Open must succeed first: it records the size and the traits that both
 * decoding methods check and choose their layout by. In both, libwebp writes directly into memory
 * allocated here beforehand, so no second copy of the pixels is made.
 */
#include "WebpDecoder.h"

#include "LargeImage.h"
#include "YuvPicture.h"

#include <webp/decode.h>

namespace {
QString StatusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return QStringLiteral("There is not enough memory for the picture.");
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return QStringLiteral("The WebP file is cut short.");
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return QStringLiteral("The WebP file uses a feature that cannot be decoded.");
    default:
        return QStringLiteral("The WebP file is damaged (status %1).").arg(int(status));
    }
}
} // namespace

// Keeps the pointer, not a copy, so the bytes must stay in place until the last decode.
bool TWebpDecoder::Open(const uchar* data, qsizetype size) {
    m_data = data;
    m_dataSize = size;
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(data, size_t(size), &features);
    // A header that parses but gives no pixels is reported as damaged too, through the bitstream
    // error status.
    if (status != VP8_STATUS_OK || features.width < 1 || features.height < 1) {
        m_error = StatusText(status == VP8_STATUS_OK ? VP8_STATUS_BITSTREAM_ERROR : status);
        return false;
    }
    m_size = QSize(features.width, features.height);
    m_translucent = features.has_alpha != 0;
    m_animated = features.has_animation != 0;
    m_lossy = features.format == 1;
    return true;
}

// Only full size or smaller is accepted; a larger or empty size, or a picture not opened, gives a
// null image.
QImage TWebpDecoder::Decode(QSize size, bool compact) {
    if (m_size.isEmpty() || size.isEmpty() || size.width() > m_size.width() ||
        size.height() > m_size.height())
        return QImage();
    const bool threeBytes = compact && !m_translucent;
    QImage image = MakeLargeImage(size.width(), size.height(),
                                  threeBytes      ? QImage::Format_BGR888
                                  : m_translucent ? QImage::Format_ARGB32
                                                  : QImage::Format_RGB32);
    if (image.isNull()) {
        m_error = StatusText(VP8_STATUS_OUT_OF_MEMORY);
        return QImage();
    }
    WebPDecoderConfig config;
    // Fails when the libwebp headers and the library at run time have incompatible versions.
    if (!WebPInitDecoderConfig(&config))
        return QImage();
    if (size != m_size) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.width();
        config.options.scaled_height = size.height();
    }
    // Straight into the image: not premultiplied, 0xFF alpha for an opaque picture.
    config.output.colorspace = threeBytes ? MODE_BGR : MODE_BGRA;
    // With external memory libwebp allocates no output of its own; it checks the stride and size
    // given here and fails if the picture would not fit.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    // The image's own stride, since rows may be padded: 5 pixels in 24 bits take 15 bytes, which
    // is no multiple of four.
    config.output.u.RGBA.stride = int(image.bytesPerLine());
    config.output.u.RGBA.size = size_t(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(m_data, size_t(m_dataSize), &config);
    // Runs before the status check so that both outcomes pass through it; external memory is left
    // alone, so the image keeps its pixels.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        m_error = StatusText(status);
        return QImage();
    }
    return image;
}

// Only opaque lossy pictures qualify, as lossless WebP stores no luma and chroma planes and there
// is no plane here for alpha.
std::unique_ptr<TYuvPicture> TWebpDecoder::DecodePlanes() {
    if (m_size.isEmpty() || !m_lossy || m_translucent)
        return nullptr;
    auto picture = std::make_unique<TYuvPicture>(m_size);
    if (picture->IsNull()) {
        m_error = StatusText(VP8_STATUS_OUT_OF_MEMORY);
        return nullptr;
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return nullptr;
    config.output.colorspace = MODE_YUV;
    config.output.is_external_memory = 1;
    WebPYUVABuffer& planes = config.output.u.YUVA;
    planes.y = picture->Luma();
    // Luma rows are packed, one byte a pixel. Chroma is halved on both axes, rounding up: a 5 x 3
    // picture needs 3 x 2 in each chroma plane.
    planes.y_stride = m_size.width();
    planes.y_size = size_t(picture->LumaBytes());
    planes.u = picture->BlueChroma();
    planes.v = picture->RedChroma();
    planes.u_stride = planes.v_stride = picture->ChromaWidth();
    planes.u_size = planes.v_size = size_t(picture->ChromaBytes());
    const VP8StatusCode status = WebPDecode(m_data, size_t(m_dataSize), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        m_error = StatusText(status);
        return nullptr;
    }
    return picture;
}
