#pragma once

#include <QImage>
#include <QSize>
#include <QString>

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

    // Decodes at that size (the full size or smaller), in large-picture memory; null when it
    // does not decode. Compact: an opaque picture in 24 bits (Format_BGR888).
    QImage Decode(QSize size, bool compact);
    const QString& ErrorText() const { return m_error; }

private:
    const uchar* m_data = nullptr;
    qsizetype m_dataSize = 0;
    QSize m_size;
    bool m_translucent = false;
    bool m_animated = false;
    QString m_error;
};
