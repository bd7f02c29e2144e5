#pragma once

#include "PictureMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

// Writes pictures for the tests; JPEGs may carry an EXIF orientation.
inline QByteArray EncodePicture(const QImage& image, const char* format, int quality = 95) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// An APP1 "Exif" segment with one little-endian TIFF directory holding the orientation, put
// right after the start of image.
inline QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation) {
    const char tiff[] = {'I',  'I',  42, 0, 8, 0, 0, 0, // header, directory at 8
                         1,    0,                       // one entry
                         0x12, 0x01, 3,  0, 1, 0, 0, 0, char(orientation),
                         0,    0,    0,  0, 0, 0, 0}; // no next directory
    const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// Sets the most memory a decoded picture may take for the life of one test.
class TScopedPictureMemoryLimit {
public:
    explicit TScopedPictureMemoryLimit(qint64 bytes) { SetPictureMemoryLimit(bytes); }
    ~TScopedPictureMemoryLimit() { SetPictureMemoryLimit(m_saved); }
    TScopedPictureMemoryLimit(const TScopedPictureMemoryLimit&) = delete;
    TScopedPictureMemoryLimit& operator=(const TScopedPictureMemoryLimit&) = delete;

private:
    qint64 m_saved = PictureMemoryLimit();
};

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
