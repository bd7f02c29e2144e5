/*
 * Builds small JPEG files in memory and checks which Exif orientation is read back from them.
 * JpegWithOrientation lays out the segments in either byte order, OrientationOf hands the bytes
 * over as a pointer and a length, and the tests compare the answer with the number put in.
 * Damaged, foreign or empty input must give 1.
 */
#include "JpegExifOrientation.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// SOI, an APP0 segment, an APP1 "Exif" segment holding one TIFF directory, then a scan.
QByteArray JpegWithOrientation(int orientation, bool bigEndian, int type = 3) {
    QByteArray tiff = bigEndian ? Bytes({'M', 'M', 0, 42, 0, 0, 0, 8}) // directory at 8
                                : Bytes({'I', 'I', 42, 0, 8, 0, 0, 0});
    auto u16 = [&](int v) {
        tiff += bigEndian ? Bytes({v >> 8, v & 0xFF}) : Bytes({v & 0xFF, v >> 8});
    };
    auto u32 = [&](int v) {
        tiff += bigEndian ? Bytes({0, 0, v >> 8, v & 0xFF}) : Bytes({v & 0xFF, v >> 8, 0, 0});
    };
    u16(2);      // two entries
    u16(0x010F); // Make, an ASCII text elsewhere
    u16(2);
    u32(6);
    u32(100);
    u16(0x0112); // Orientation
    u16(type);
    u32(1);
    u16(orientation);
    u16(0);
    u32(0); // no next directory
    // The explicit 6 keeps both zero bytes, where a plain C string would end after "Exif".
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker: 6 + 38 bytes of TIFF + 2 = 46.
    const int length = int(exif.size()) + 2;
    return Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xE1, length >> 8, length & 0xFF}) +
           exif + Bytes({0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
}

int OrientationOf(const QByteArray& bytes) {
    return JpegExifOrientation(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

TEST(JpegExifOrientation, ReadsBothByteOrders) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        EXPECT_EQ(OrientationOf(JpegWithOrientation(orientation, false)), orientation);
        EXPECT_EQ(OrientationOf(JpegWithOrientation(orientation, true)), orientation);
    }
}

TEST(JpegExifOrientation, AnythingUnreadableIsUpright) {
    EXPECT_EQ(OrientationOf(JpegWithOrientation(9, false)), 1);
    EXPECT_EQ(OrientationOf(JpegWithOrientation(0, true)), 1);
    EXPECT_EQ(OrientationOf(JpegWithOrientation(6, false, 4)), 1); // not a SHORT
    EXPECT_EQ(OrientationOf(Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2})), 1);
    EXPECT_EQ(OrientationOf(QByteArray("GIF89a")), 1);
    EXPECT_EQ(JpegExifOrientation(nullptr, 0), 1);
    // Cut anywhere, the file is read only as far as it goes.
    const QByteArray whole = JpegWithOrientation(6, true);
    // The last 6 bytes are the scan, so each cut falls inside or before the Exif segment. Even 55
    // of the 62 bytes, one short of the segment's end, must give 1.
    for (qsizetype size = 0; size < whole.size() - 6; ++size)
        EXPECT_EQ(OrientationOf(whole.left(size)), 1) << size;
    EXPECT_EQ(OrientationOf(whole), 6);
}

TEST(JpegExifOrientation, DirectoryOffsetOutsideTheSegment) {
    QByteArray bytes = JpegWithOrientation(6, false);
    // 42 is '*', so this finds the little-endian header. The byte changed next is the low one of
    // the directory offset, which goes from 8 to 240 in a 38-byte TIFF block.
    const qsizetype tiff = bytes.indexOf("II*");
    bytes[tiff + 4] = char(0xF0); // directory far past the segment
    EXPECT_EQ(OrientationOf(bytes), 1);
}

TEST(JpegExifOrientation, QuarterTurnsSwapAxes) {
    for (int orientation = 0; orientation <= 9; ++orientation)
        EXPECT_EQ(OrientationSwapsAxes(orientation), orientation >= 5 && orientation <= 8);
}
} // namespace
