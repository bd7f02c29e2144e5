/*
 * Packs a QImage into the byte layout an X server uses for its pixels. PackServerImage asks
 * IsSupportedPixelFormat itself, so an unsupported layout gives an empty result instead of wrong
 * colours. A supported one takes one of three ways: the picture's rows are borrowed as they are,
 * copied row by row, or rebuilt pixel by pixel from the channel masks. Borrowed rows stay valid
 * only as long as the result's Source is kept with its Data.
 */
#include "ServerImage.h"

#include <QtEndian>

#include <cstring>

namespace {
// The lowest set bit's position: where a colour channel's bits start in the pixel value.
int Shift(uint32_t mask) {
    // A zero mask ends the loop at once and gives 0; 0xff0000 gives 16.
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Counts the unbroken run of ones from the lowest set bit: 0xf800 moved down by 11 is 0x1f, so 5.
// A gap in the mask ends the count.
int Width(uint32_t mask) {
    mask >>= Shift(mask);
    int width = 0;
    while (mask & 1u) {
        mask >>= 1;
        ++width;
    }
    return width;
}

// Keeps the value's top bits: 200 in the 6-bit mask 0x07e0 becomes 200 >> 2 = 50, then 50 << 5 =
// 0x640. The mask must be at most 8 bits wide or the first shift would be negative;
// IsSupportedPixelFormat sees to that.
uint32_t Channel(int value8, uint32_t mask) {
    const int width = Width(mask);
    return (uint32_t(value8) >> (8 - width)) << Shift(mask);
}

// Writing byte by byte makes the result independent of the host's byte order: 0xf800 in two bytes
// is f8 00 with msbFirst and 00 f8 without.
void Store(char* out, uint32_t pixel, int bytes, bool msbFirst) {
    for (int i = 0; i < bytes; ++i) {
        const int shift = msbFirst ? 8 * (bytes - 1 - i) : 8 * i;
        out[i] = char((pixel >> shift) & 0xffu);
    }
}
} // namespace

bool IsSupportedPixelFormat(const TServerPixelFormat& format) {
    const uint32_t masks[] = {format.RedMask, format.GreenMask, format.BlueMask};
    if ((format.ScanlinePad % 8) != 0 || format.ScanlinePad <= 0)
        return false;
    if (format.BitsPerPixel == 32) {
        for (uint32_t mask : masks)
            if (Width(mask) != 8 || Shift(mask) % 8 != 0 || Shift(mask) > 24)
                return false;
        return format.Depth == 24 || format.Depth == 32;
    }
    if (format.BitsPerPixel == 16)
        return format.Depth == 16 && Width(format.RedMask) == 5 && Width(format.GreenMask) == 6 &&
               Width(format.BlueMask) == 5;
    return false;
}

TServerImage PackServerImage(const QImage& image, const TServerPixelFormat& format) {
    TServerImage result;
    if (image.isNull() || !IsSupportedPixelFormat(format))
        return result;
    const int bytesPerPixel = format.BitsPerPixel / 8;
    // 32 bits in the layout QImage already has (0xAARRGGBB in the host's order).
    const bool hostMsbFirst = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    // Equal masks are not enough: QRgb values lie in memory in the host's byte order, so the
    // server's order must match it too.
    const bool sameLayout = bytesPerPixel == 4 && format.RedMask == 0xff0000 &&
                            format.GreenMask == 0xff00 && format.BlueMask == 0xff &&
                            format.MostSignificantByteFirst == hostMsbFirst;
    // A premultiplied picture is its own RGB32 once alpha is ignored, as depth 24 does.
    if (sameLayout && 32 % format.ScanlinePad == 0 &&
        (image.format() == QImage::Format_RGB32 ||
         (image.format() == QImage::Format_ARGB32_Premultiplied && format.Depth == 24))) {
        result.Source = image;
        result.Stride = int(image.bytesPerLine());
        // constBits does not detach the image, so the address is that of the pixels Source shares.
        result.Data = QByteArray::fromRawData(reinterpret_cast<const char*>(image.constBits()),
                                              image.sizeInBytes());
        return result;
    }
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const qsizetype rowBits = qsizetype(source.width()) * format.BitsPerPixel;
    const qsizetype padBits = format.ScanlinePad;
    // Rounds the row up to whole pads: 3 pixels of 16 bits are 48 bits, which a pad of 32 makes
    // 64, so 8 bytes.
    result.Stride = int((rowBits + padBits - 1) / padBits * padBits / 8);
    // The zeros remain in the padding at the row ends, which the loops below do not write.
    result.Data = QByteArray(qsizetype(result.Stride) * source.height(), '\0');
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        char* out = result.Data.data() + qsizetype(y) * result.Stride;
        if (sameLayout) {
            std::memcpy(out, in, size_t(source.width()) * 4);
            continue;
        }
        for (int x = 0; x < source.width(); ++x) {
            const uint32_t pixel = Channel(qRed(in[x]), format.RedMask) |
                                   Channel(qGreen(in[x]), format.GreenMask) |
                                   Channel(qBlue(in[x]), format.BlueMask);
            Store(out + qsizetype(x) * bytesPerPixel, pixel, bytesPerPixel,
                  format.MostSignificantByteFirst);
        }
    }
    return result;
}
