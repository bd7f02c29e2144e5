/*
 * Decodes an AVIF picture from memory with libavif in two steps. Open parses the header and
 * settles size, crop, orientation and translucency; Decode then has the codec make the frame,
 * checks it against that header and turns its planes into an image. Both work on the one decoder
 * object, which lives until the destructor, and both report failures through Fail.
 */
#include "AvifDecoder.h"

#include "ColorManagedRows.h"
#include "PictureMemory.h"
#include "PlanesPicture.h"
#include "YcbcrPlanes.h"

#include <QThread>

#include <avif/avif.h>

#include <algorithm>

namespace {
// Lack of memory gets its own wording; other failures carry libavif's result text, followed by its
// detail message when there is one.
QString FailureText(const avifDecoder* decoder, avifResult result) {
    if (result == AVIF_RESULT_OUT_OF_MEMORY)
        return QStringLiteral("There is not enough memory for the picture.");
    QString text = QString::fromUtf8(avifResultToString(result));
    if (decoder->diag.error[0])
        text += QStringLiteral(": ") + QString::fromUtf8(decoder->diag.error);
    return QStringLiteral("The AVIF file cannot be decoded (%1).").arg(text);
}
} // namespace

TAvifDecoder::~TAvifDecoder() {
    if (m_decoder)
        avifDecoderDestroy(m_decoder);
}

int TAvifDecoder::OrientationOf(int quarterTurns, int mirror) {
    // Rows go by mirroring, columns by quarter turns. One turn without mirroring reads row 0,
    // column 1, which is 8; the same turn followed by top to bottom reads row 1, column 1, which
    // is 5.
    static constexpr int Orientations[3][4] = {
        {1, 8, 3, 6}, // not mirrored
        {4, 5, 2, 7}, // then top to bottom
        {2, 7, 4, 5}, // then left to right
    };
    // Out-of-range input stays inside the table: 4 turns count as 0, a mirror value of 5 as 1.
    return Orientations[std::clamp(mirror, -1, 1) + 1][quarterTurns & 3];
}

// libavif reads from data without copying it, so the bytes must outlive the decoding. After a
// failure the decoder is kept for the destructor to free.
bool TAvifDecoder::Open(const uchar* data, qsizetype size) {
    m_decoder = avifDecoderCreate();
    if (!m_decoder)
        return Fail(QStringLiteral("There is not enough memory for the picture."));
    m_decoder->maxThreads = std::max(1, QThread::idealThreadCount());
    // What other programs show is shown, also from files that bend the rules a little.
    m_decoder->strictFlags = AVIF_STRICT_DISABLED;
    m_decoder->ignoreExif = m_decoder->ignoreXMP = AVIF_TRUE;
    avifResult result = avifDecoderSetIOMemory(m_decoder, data, size_t(size));
    if (result == AVIF_RESULT_OK)
        result = avifDecoderParse(m_decoder);
    if (result != AVIF_RESULT_OK)
        return Fail(FailureText(m_decoder, result));
    const avifImage* image = m_decoder->image;
    // The header's sizes are unsigned 32-bit numbers; the cap keeps them positive as int. A width
    // of 3000000000 becomes 1073741824.
    m_codedSize = QSize(int(std::min<uint32_t>(image->width, 1u << 30)),
                        int(std::min<uint32_t>(image->height, 1u << 30)));
    m_size = m_codedSize;
    if (image->transformFlags & AVIF_TRANSFORM_CLAP) {
        avifCropRect crop;
        avifDiagnostics diagnostics;
        // A crop box that does not convert to a valid rectangle is ignored, and the whole coded
        // picture is shown.
        if (avifCropRectConvertCleanApertureBox(&crop, &image->clap, image->width, image->height,
                                                image->yuvFormat, &diagnostics)) {
            m_cropOrigin = QPoint(int(crop.x), int(crop.y));
            m_size = QSize(int(crop.width), int(crop.height));
        }
    }
    if (m_size.isEmpty())
        return Fail(QStringLiteral("The AVIF file holds a picture without pixels."));
    const int turns = image->transformFlags & AVIF_TRANSFORM_IROT ? image->irot.angle : 0;
    // An absent mirror property must become -1, because 0 already means top to bottom.
    const int mirror = image->transformFlags & AVIF_TRANSFORM_IMIR ? image->imir.mode : -1;
    m_orientation = OrientationOf(turns, mirror);
    // What the header promises; Decode sets it again from the frame itself.
    m_translucent = m_decoder->alphaPresent != 0;
    return true;
}

// Needs a successful Open. A null image means failure.
QImage TAvifDecoder::Decode(int factor, TColorSums* sums) {
    if (!m_decoder)
        return QImage();
    // The header's size was found to fit; the codec refuses frames that claim more, before it
    // allocates them.
    m_decoder->imageSizeLimit = uint32_t(
        std::clamp<qint64>(PictureMemoryLimit() / 4, 1, AVIF_DEFAULT_IMAGE_SIZE_LIMIT));
    // The first call after parsing yields the first frame; another would move on to the next one
    // in a sequence.
    const avifResult result = avifDecoderNextImage(m_decoder);
    if (result != AVIF_RESULT_OK) {
        Fail(FailureText(m_decoder, result));
        return QImage();
    }
    const avifImage* image = m_decoder->image;
    const avifPixelFormat layout = image->yuvFormat;
    TYcbcrFormat format;
    format.Depth = int(image->depth);
    format.Monochrome = layout == AVIF_PIXEL_FORMAT_YUV400;
    // 4:2:0 halves the chroma planes both ways, 4:2:2 only across, and 4:4:4 neither.
    format.ChromaShiftX = layout == AVIF_PIXEL_FORMAT_YUV420 || layout == AVIF_PIXEL_FORMAT_YUV422;
    format.ChromaShiftY = layout == AVIF_PIXEL_FORMAT_YUV420;
    format.Matrix = int(image->matrixCoefficients);
    format.FullRange = image->yuvRange == AVIF_RANGE_FULL;
    format.AlphaDepth = format.Depth;
    format.AlphaPremultiplied = image->alphaPremultiplied != 0;
    // The codec's frame must be the one the header announced, cropping and all.
    const bool known = QSize(int(image->width), int(image->height)) == m_codedSize &&
                       image->yuvPlanes[AVIF_CHAN_Y] && format.Depth >= 8 &&
                       format.Depth <= 16 && layout != AVIF_PIXEL_FORMAT_NONE &&
                       (format.Monochrome ||
                        (image->yuvPlanes[AVIF_CHAN_U] && image->yuvPlanes[AVIF_CHAN_V]));
    // Past this point the luma plane exists, and so do both chroma planes unless the picture is
    // monochrome, so the code below takes them without further checks.
    if (!known) {
        Fail(QStringLiteral("The AVIF file holds a kind of picture that cannot be shown."));
        return QImage();
    }
    // Points into the frame owned by m_decoder; nothing is copied here.
    const auto plane = [&](int channel) {
        return TSamplePlane{image->yuvPlanes[channel], qsizetype(image->yuvRowBytes[channel])};
    };
    TSamplePlane alpha;
    if (image->alphaPlane)
        alpha = {image->alphaPlane, qsizetype(image->alphaRowBytes)};
    // A frame can come without the alpha the header announced, and then counts as opaque.
    m_translucent = alpha.Data != nullptr;
    const TYcbcrPlanes planes(m_size, m_cropOrigin, format, plane(AVIF_CHAN_Y),
                              format.Monochrome ? TSamplePlane() : plane(AVIF_CHAN_U),
                              format.Monochrome ? TSamplePlane() : plane(AVIF_CHAN_V), alpha);
    // Wraps the profile's bytes without copying, so the array must not be used after the decoder's
    // image is gone.
    const QByteArray icc = QByteArray::fromRawData(reinterpret_cast<const char*>(image->icc.data),
                                                   qsizetype(image->icc.size));
    QImage picture = PlanesPicture(planes, TransformToSrgb(icc), factor, sums);
    if (picture.isNull())
        Fail(QStringLiteral("There is not enough memory for the picture."));
    return picture;
}
