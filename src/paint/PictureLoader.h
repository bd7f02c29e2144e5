#pragma once

#include "LargeImage.h"

#include <QBuffer>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QImageReader;
class TRegularFile;

// Decodes a picture file to blue, green, red, alpha bytes: Format_RGB32 for an opaque picture,
// Format_ARGB32 (not premultiplied) for one with transparency.
//
// JPEG files go to libjpeg-turbo, straight into those bytes and, where the caller allows, at a
// reduced DCT scale; their EXIF orientation is read from the file and left for the caller to
// apply to the (usually much smaller) scaled picture. Every other format, and a JPEG that
// libjpeg-turbo refuses, goes through Qt's readers with the orientation already applied.
// Pictures larger than PictureMemoryLimit() are refused before any pixel is decoded.
class TPictureLoader {
public:
    TPictureLoader();
    TPictureLoader(const TPictureLoader&) = delete;
    TPictureLoader& operator=(const TPictureLoader&) = delete;
    ~TPictureLoader();

    // Reads the header; false when the file cannot be read, is no picture or is too large.
    bool Open(const QString& fileName);
    // The full-resolution size, as the picture is meant to be seen.
    QSize Size() const { return m_size; }
    // Decodes at the smallest scale whose size (as seen) is still at least minimumSize on both
    // axes; an empty minimumSize asks for the full size. False when it does not decode.
    bool Decode(QSize minimumSize = QSize());
    // Why Open or Decode failed, as a sentence for the user.
    const QString& ErrorText() const { return m_error; }

    // The decoded pixels, as stored in the file.
    QImage& Image() { return m_image; }
    // The EXIF orientation (1..8) still to be applied to Image().
    int Orientation() const { return m_orientation; }

private:
    bool OpenJpeg();
    bool DecodeJpeg(QSize minimumSize);
    bool OpenWithQt(QIODevice& device);
    bool DecodeWithQt();
    bool Refuse(const QString& reason);

    QString m_fileName;
    std::unique_ptr<TRegularFile> m_file;
    QBuffer m_jpegBuffer;                   // a JPEG's contents, for Qt when libjpeg-turbo fails
    std::unique_ptr<QImageReader> m_reader; // between Open and Decode
    TLargeBuffer m_data;                    // a JPEG file's contents
    qsizetype m_dataSize = 0;
    void* m_decompressor = nullptr;
    QSize m_storedSize;
    QSize m_size;
    int m_orientation = 1;
    bool m_jpeg = false;
    bool m_tooLarge = false;
    QString m_error;
    QImage m_image;
};
