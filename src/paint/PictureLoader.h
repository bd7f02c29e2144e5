#pragma once

#include "LargeImage.h"

#include <QImage>
#include <QSize>
#include <QString>

// Decodes a picture file to blue, green, red, alpha bytes: Format_RGB32 for an opaque picture,
// Format_ARGB32 (not premultiplied) for one with transparency.
//
// JPEG files go to libjpeg-turbo, straight into those bytes and, where the caller allows, at a
// reduced DCT scale; their EXIF orientation is read from the file and left for the caller to
// apply to the (usually much smaller) scaled picture. Every other format, and a JPEG that
// libjpeg-turbo refuses, goes through Qt's readers with the orientation already applied.
class TPictureLoader {
public:
    TPictureLoader() = default;
    TPictureLoader(const TPictureLoader&) = delete;
    TPictureLoader& operator=(const TPictureLoader&) = delete;
    ~TPictureLoader();

    // Reads the header; false when the file cannot be read or is no picture.
    bool Open(const QString& fileName);
    // The full-resolution size, as the picture is meant to be seen.
    QSize Size() const { return m_size; }
    // Decodes at the smallest scale whose size (as seen) is still at least minimumSize on both
    // axes; an empty minimumSize asks for the full size. False when it does not decode.
    bool Decode(QSize minimumSize = QSize());

    // The decoded pixels, as stored in the file.
    QImage& Image() { return m_image; }
    // The EXIF orientation (1..8) still to be applied to Image().
    int Orientation() const { return m_orientation; }

private:
    bool OpenJpeg();
    bool DecodeJpeg(QSize minimumSize);
    bool ReadWithQt();

    QString m_fileName;
    TLargeBuffer m_data; // a JPEG file's contents
    qsizetype m_dataSize = 0;
    void* m_decompressor = nullptr;
    QSize m_storedSize;
    QSize m_size;
    int m_orientation = 1;
    bool m_jpeg = false;
    QImage m_image;
};
