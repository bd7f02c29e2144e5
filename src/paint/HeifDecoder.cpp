#include "HeifDecoder.h"

#include "ColorManagedRows.h"
#include "PictureMemory.h"
#include "PlanesPicture.h"
#include "YcbcrPlanes.h"

#include <libheif/heif.h>

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {
QString DamagedText(const heif_error& error) {
    if (error.code == heif_error_Memory_allocation_error &&
        error.subcode != heif_suberror_Security_limit_exceeded)
        return QStringLiteral("There is not enough memory for the picture.");
    return QStringLiteral("The HEIF file cannot be decoded: %1.")
        .arg(QString::fromUtf8(error.message ? error.message : "unknown error"));
}

struct THeifImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using THeifImage = std::unique_ptr<heif_image, THeifImageRelease>;

// The matrix and range of the decoded planes: the image's own, else the file's, else what
// libheif takes when neither says (BT.601, full range).
void ReadNclx(const heif_image* image, const heif_image_handle* handle, TYcbcrFormat& format) {
    heif_color_profile_nclx* nclx = nullptr;
    if (heif_image_get_nclx_color_profile(image, &nclx).code != heif_error_Ok)
        heif_image_handle_get_nclx_color_profile(handle, &nclx);
    if (!nclx)
        return;
    format.Matrix = int(nclx->matrix_coefficients);
    format.FullRange = nclx->full_range_flag != 0;
    heif_nclx_color_profile_free(nclx);
}

// The chroma layout the pictures of the file are coded in, from the HEVC configuration boxes
// among the item properties of its "meta" box: libheif would otherwise decode to its own choice
// (4:4:4, twice the memory of 4:2:0). 4:2:0, what phones and cameras store, where they do not
// agree or cannot be read.
heif_chroma CodedChroma(const uchar* data, qsizetype size) {
    qsizetype at = 0;
    while (at + 8 <= size) {
        qint64 boxSize = qFromBigEndian<quint32>(data + at);
        if (boxSize == 1 && at + 16 <= size)
            boxSize = qint64(qFromBigEndian<quint64>(data + at + 8));
        if (boxSize < 8 || boxSize > size - at)
            boxSize = size - at;
        if (std::memcmp(data + at + 4, "meta", 4) != 0) {
            at += qsizetype(boxSize);
            continue;
        }
        const QByteArrayView meta(data + at, qsizetype(boxSize));
        int found = -1;
        for (qsizetype hvcc = meta.indexOf("hvcC"); hvcc >= 4 && hvcc + 21 <= meta.size();
             hvcc = meta.indexOf("hvcC", hvcc + 4)) {
            // After the type: version, profile, compatibility (4), constraints (6), level,
            // segmentation (2), parallelism, then 6 bits set and the chroma format.
            const int chroma = uchar(meta[hvcc + 20]) & 3;
            if (found >= 0 && found != chroma)
                return heif_chroma_420;
            found = chroma;
        }
        return found == 3   ? heif_chroma_444
               : found == 2 ? heif_chroma_422
                            : heif_chroma_420;
    }
    return heif_chroma_420;
}

// A plane of at least that size whose samples are stored as TYcbcrPlanes reads them.
bool PlaneFits(const heif_image* image, heif_channel channel, QSize size, int depth) {
    // libheif asserts on the depth of a channel it does not have.
    if (!heif_image_has_channel(image, channel))
        return false;
    const int storage = heif_image_get_bits_per_pixel(image, channel);
    return heif_image_get_width(image, channel) >= size.width() &&
           heif_image_get_height(image, channel) >= size.height() &&
           heif_image_get_bits_per_pixel_range(image, channel) == depth &&
           storage == (depth > 8 ? 16 : 8);
}

TSamplePlane Plane(const heif_image* image, heif_channel channel) {
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(image, channel, &stride);
    return {data, stride};
}
} // namespace

THeifDecoder::THeifDecoder() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { heif_init(nullptr); });
}

THeifDecoder::~THeifDecoder() {
    if (m_handle)
        heif_image_handle_release(m_handle);
    if (m_context)
        heif_context_free(m_context);
}

bool THeifDecoder::Open(const uchar* data, qsizetype size) {
    m_context = heif_context_alloc();
    if (!m_context)
        return Fail(QStringLiteral("There is not enough memory for the picture."));
    heif_error error =
        heif_context_read_from_memory_without_copy(m_context, data, size_t(size), nullptr);
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(m_context, &m_handle);
    if (error.code != heif_error_Ok)
        return Fail(DamagedText(error));
    m_size = QSize(heif_image_handle_get_width(m_handle), heif_image_handle_get_height(m_handle));
    if (m_size.isEmpty())
        return Fail(QStringLiteral("The HEIF file holds a picture without pixels."));
    m_codedSize = QSize(heif_image_handle_get_ispe_width(m_handle),
                        heif_image_handle_get_ispe_height(m_handle));
    if (m_codedSize.isEmpty())
        m_codedSize = m_size;
    m_translucent = heif_image_handle_has_alpha_channel(m_handle) != 0;
    m_chroma = int(CodedChroma(data, size));
    const size_t iccSize = heif_image_handle_get_raw_color_profile_size(m_handle);
    if (iccSize > 0 && iccSize < (size_t(1) << 24)) {
        m_iccProfile.resize(qsizetype(iccSize));
        if (heif_image_handle_get_raw_color_profile(m_handle, m_iccProfile.data()).code !=
            heif_error_Ok)
            m_iccProfile.clear();
    }
    return true;
}

QImage THeifDecoder::Decode(int factor, TColorSums* sums) {
    if (!m_handle)
        return QImage();
    // The codec holds the picture as stored, before it is cropped: that size must fit too.
    const QString tooLarge = PictureTooLargeText(m_codedSize);
    if (!tooLarge.isEmpty()) {
        Fail(tooLarge);
        return QImage();
    }
    // A grid's tiles are put together on a canvas of the size the grid itself names, whatever a
    // damaged or hostile file claims: neither it nor a tile may be much larger than the picture.
    // Tiles are coded in whole blocks and stand out past the picture's edge, by less than a tile
    // (phones' are 512 pixels).
    const int longest =
        std::max({m_codedSize.width(), m_codedSize.height(), m_size.width(), m_size.height()});
    heif_context_set_maximum_image_size_limit(m_context, (longest + 511) / 512 * 512 + 512 + 1);
    // The planes as the codec makes them: half the memory of 24-bit pixels for 8-bit 4:2:0.
    heif_decoding_options* options = heif_decoding_options_alloc();
    options->convert_hdr_to_8bit = 0;
    heif_image* decoded = nullptr;
    const heif_error error =
        heif_decode_image(m_handle, &decoded, heif_colorspace_YCbCr, heif_chroma(m_chroma), options);
    heif_decoding_options_free(options);
    const THeifImage image(decoded);
    if (error.code != heif_error_Ok || !image) {
        Fail(DamagedText(error));
        return QImage();
    }
    const heif_colorspace space = heif_image_get_colorspace(image.get());
    const heif_chroma chroma = heif_image_get_chroma_format(image.get());
    TYcbcrFormat format;
    format.Depth = heif_image_get_bits_per_pixel_range(image.get(), heif_channel_Y);
    format.Monochrome = chroma == heif_chroma_monochrome;
    format.ChromaShiftX = chroma == heif_chroma_420 || chroma == heif_chroma_422 ? 1 : 0;
    format.ChromaShiftY = chroma == heif_chroma_420 ? 1 : 0;
    const QSize chromaSize((m_size.width() + format.ChromaShiftX) >> format.ChromaShiftX,
                           (m_size.height() + format.ChromaShiftY) >> format.ChromaShiftY);
    const bool known =
        (space == heif_colorspace_YCbCr || space == heif_colorspace_monochrome) &&
        format.Depth >= 8 && format.Depth <= 16 &&
        PlaneFits(image.get(), heif_channel_Y, m_size, format.Depth) &&
        (format.Monochrome ||
         (PlaneFits(image.get(), heif_channel_Cb, chromaSize, format.Depth) &&
          PlaneFits(image.get(), heif_channel_Cr, chromaSize, format.Depth)));
    if (!known) {
        Fail(QStringLiteral("The HEIF file holds a kind of picture that cannot be shown."));
        return QImage();
    }
    ReadNclx(image.get(), m_handle, format);
    TSamplePlane blue, red, alpha;
    if (!format.Monochrome) {
        blue = Plane(image.get(), heif_channel_Cb);
        red = Plane(image.get(), heif_channel_Cr);
    }
    if (m_translucent && heif_image_has_channel(image.get(), heif_channel_Alpha))
        format.AlphaDepth = heif_image_get_bits_per_pixel_range(image.get(), heif_channel_Alpha);
    if (m_translucent && format.AlphaDepth >= 1 && format.AlphaDepth <= 16 &&
        PlaneFits(image.get(), heif_channel_Alpha, m_size, format.AlphaDepth)) {
        alpha = Plane(image.get(), heif_channel_Alpha);
        format.AlphaPremultiplied = heif_image_is_premultiplied_alpha(image.get()) != 0;
    }
    m_translucent = alpha.Data != nullptr;
    const TYcbcrPlanes planes(m_size, QPoint(), format, Plane(image.get(), heif_channel_Y), blue,
                              red, alpha);
    QImage picture = PlanesPicture(planes, TransformToSrgb(m_iccProfile), factor, sums);
    if (picture.isNull())
        Fail(QStringLiteral("There is not enough memory for the picture."));
    return picture;
}
