#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class TColorSums;

// A picture format read by its own library (HEIF, AVIF, JPEG XL) from the file's bytes in
// memory. Open reads the header; Decode gives the picture in sRGB, made smaller while it is
// decoded where it is opaque, so that a large picture is never held whole in 32-bit pixels.
class TFormatDecoder {
public:
    virtual ~TFormatDecoder() = default;

    // Reads the header; false for a file the library cannot read. The data must outlive the
    // decoder.
    virtual bool Open(const uchar* data, qsizetype size) = 0;
    // The picture's size as stored, before Orientation() is applied.
    QSize Size() const { return m_size; }
    // The EXIF orientation (1..8) still to be applied to the decoded picture.
    int Orientation() const { return m_orientation; }
    bool Translucent() const { return m_translucent; }

    // The picture with each pixel the mean of a factor x factor block (1, 2, 4 or 8; a
    // translucent picture always whole, Format_ARGB32), in large-picture memory, Format_RGB32;
    // and, when sums is given, the colour sums of every pixel at full size. Null when it does not
    // decode: ErrorText() tells why.
    virtual QImage Decode(int factor, TColorSums* sums) = 0;
    const QString& ErrorText() const { return m_error; }

protected:
    bool Fail(const QString& reason) {
        m_error = reason;
        return false;
    }

    QSize m_size;
    int m_orientation = 1;
    bool m_translucent = false;
    QString m_error;
};
