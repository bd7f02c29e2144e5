/*
 * Chooses a decoder from a file's first bytes and lists the readable formats. ContainerOf
 * recognises the container, and MakeFormatDecoder turns it into a decoder if the build has one.
 * The same build switches govern the format list, so both must change together.
 */
#include "FormatDecoders.h"

#include <QImageReader>
#include <QtEndian>

#if TAPESTRYMIX_HAVE_HEIF
#include "HeifDecoder.h"
#endif
#if TAPESTRYMIX_HAVE_AVIF
#include "AvifDecoder.h"
#endif
#if TAPESTRYMIX_HAVE_JXL
#include "JxlDecoder.h"
#endif

namespace {
enum class TContainer { Other, Heif, Avif, Jxl };

// An ISO base media file names what it holds by the brands of its first box, "ftyp".
TContainer ContainerOf(const QByteArray& head) {
    // The length is given because the signature begins with zero bytes, at which a plain C string
    // would end.
    if (head.startsWith("\xFF\x0A") || head.startsWith(QByteArray("\0\0\0\x0CJXL \r\n\x87\n", 12)))
        return TContainer::Jxl;
    if (head.size() < 16 || head.mid(4, 4) != "ftyp")
        return TContainer::Other;
    const qsizetype boxSize = qFromBigEndian<quint32>(head.constData());
    const qsizetype end = std::min(head.size(), boxSize);
    bool heif = false;
    // The main brand is at 8 and the compatible ones start at 16: a 24-byte box is read at 8, 16
    // and 20.
    for (qsizetype at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) { // the minor version skipped
        const QByteArray brand = head.mid(at, 4);
        if (brand == "avif" || brand == "avis")
            return TContainer::Avif;
        // Only remembered, since an AVIF brand may still follow a general one such as "mif1" and
        // must win.
        heif = heif || brand == "heic" || brand == "heix" || brand == "heim" ||
               brand == "heis" || brand == "hevc" || brand == "hevx" || brand == "hevm" ||
               brand == "hevs" || brand == "mif1" || brand == "msf1";
    }
    return heif ? TContainer::Heif : TContainer::Other;
}
} // namespace

std::unique_ptr<TFormatDecoder> MakeFormatDecoder(const QByteArray& head) {
    switch (ContainerOf(head)) {
    case TContainer::Avif:
#if TAPESTRYMIX_HAVE_AVIF
        return std::make_unique<TAvifDecoder>();
#endif
        // Without libavif, libheif may still know the codec.
        [[fallthrough]];
    case TContainer::Heif:
#if TAPESTRYMIX_HAVE_HEIF
        return std::make_unique<THeifDecoder>();
#else
        return nullptr;
#endif
    case TContainer::Jxl:
#if TAPESTRYMIX_HAVE_JXL
        return std::make_unique<TJxlDecoder>();
#else
        return nullptr;
#endif
    case TContainer::Other:
        break;
    }
    return nullptr;
}

TDecoderFormats PictureDecoderFormats() {
    TDecoderFormats formats = QImageReader::supportedImageFormats();
#if TAPESTRYMIX_HAVE_HEIF
    formats.append("heic;heif;hif");
#endif
#if TAPESTRYMIX_HAVE_AVIF
    formats.append("avif");
#endif
#if TAPESTRYMIX_HAVE_JXL
    formats.append("jxl");
#endif
    return formats;
}
