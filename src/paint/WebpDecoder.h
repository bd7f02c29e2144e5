#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class TYuvPicture;

// A still WebP picture decoded by libwebp from the file's bytes in memory, as blue, green, red,
// alpha bytes (Format_ARGB32 with transparency, else Format_RGB32). libwebp scales while it
// decodes, so a smaller picture never goes through the full size in memory.
class TWebpDecoder {
public:
    // Reads the header; false for a file that is no readable WebP.
    bool Open(const uchar* data, qsizetype size);
    QSize Size() const { return m_size; }
    bool Translucent() const { return m_translucent; }
    // Animations are left to a decoder that knows their frames.
    bool Animated() const { return m_animated; }
    // Stored as lossy 4:2:0 planes, which DecodePlanes gives as they are.
    bool Lossy() const { return m_lossy; }

    // Decodes at that size (the full size or smaller), in large-picture memory; null when it
    // does not decode. Compact: an opaque picture in 24 bits (Format_BGR888).
    QImage Decode(QSize size, bool compact);
    // A lossy, opaque picture at full size, as its planes; null when it does not decode.
    std::unique_ptr<TYuvPicture> DecodePlanes();
    const QString& ErrorText() const { return m_error; }

private:
    const uchar* m_data = nullptr;
    qsizetype m_dataSize = 0;
    QSize m_size;
    bool m_translucent = false;
    bool m_animated = false;
    bool m_lossy = false;
    QString m_error;
};
