#pragma once

#include "PictureMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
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

// Opaque pixels of random colours, the same for the same seed.
inline QImage NoisePicture(QSize size, quint32 seed) {
    QRandomGenerator random(seed);
    QImage noise(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            noise.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return noise;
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
