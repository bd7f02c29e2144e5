/*
 * Finds the orientation, 1 to 8, that a JPEG carries in its Exif data. JpegExifOrientation walks
 * the segments from the start of the file, and TiffOrientation searches the first directory of the
 * Exif segment it finds. Missing or malformed data gives 1, the upright orientation, so callers
 * need no error path.
 */
#include "JpegExifOrientation.h"

#include <cstring>

namespace {
constexpr int OrientationTag = 0x0112;
constexpr int ShortType = 3;

// U16 and U32 do not check bounds; the range must be proven with Has or a size test first.
struct TTiffReader {
    const uchar* Data;
    qsizetype Size;
    bool BigEndian;

    bool Has(qsizetype at, qsizetype length) const {
        // Subtracting instead of adding at and length avoids an overflow with large offsets from
        // the file.
        return at >= 0 && length >= 0 && at <= Size && length <= Size - at;
    }
    int U16(qsizetype at) const {
        return BigEndian ? Data[at] << 8 | Data[at + 1] : Data[at + 1] << 8 | Data[at];
    }
    quint32 U32(qsizetype at) const {
        const quint32 b0 = Data[at], b1 = Data[at + 1], b2 = Data[at + 2], b3 = Data[at + 3];
        return BigEndian ? b0 << 24 | b1 << 16 | b2 << 8 | b3 : b3 << 24 | b2 << 16 | b1 << 8 | b0;
    }
};

// The TIFF structure inside "Exif\0\0": byte order, then the first directory's entries.
int TiffOrientation(const uchar* data, qsizetype size) {
    // Covers the byte order mark and the directory offset read below.
    if (size < 8)
        return 1;
    TTiffReader tiff{data, size, false};
    if (std::memcmp(data, "MM\0*", 4) == 0)
        tiff.BigEndian = true;
    else if (std::memcmp(data, "II*\0", 4) != 0)
        return 1;
    const qsizetype directory = tiff.U32(4);
    if (!tiff.Has(directory, 2))
        return 1;
    const int entries = tiff.U16(directory);
    for (int i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the 2-byte count, so entry 2 starts at directory + 26.
        const qsizetype entry = directory + 2 + qsizetype(i) * 12;
        if (!tiff.Has(entry, 12))
            return 1;
        if (tiff.U16(entry) != OrientationTag)
            continue;
        if (tiff.U16(entry + 2) != ShortType || tiff.U32(entry + 4) < 1)
            return 1;
        // A short value fills the first two bytes of the 4-byte value field in either byte order.
        const int orientation = tiff.U16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}
} // namespace

int JpegExifOrientation(const uchar* data, qsizetype size) {
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 1;
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return 1;
        const int marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        // The metadata comes before the first scan.
        if (marker == 0xDA || marker == 0xD9)
            return 1;
        // The length counts its own two bytes: at 2 with length 16, the content is 14 bytes from
        // offset 6 and the next marker is at 20.
        const qsizetype length = data[at + 2] << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return 1;
        const uchar* segment = data + at + 4;
        const qsizetype segmentSize = length - 2;
        // Other metadata can use the same marker, so a segment without the signature is skipped
        // and the walk goes on.
        if (marker == 0xE1 && segmentSize >= 6 && std::memcmp(segment, "Exif\0\0", 6) == 0)
            return TiffOrientation(segment + 6, segmentSize - 6);
        at += 2 + length;
    }
    return 1;
}
