#pragma once

#include "Bicubic.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class TColorSums;

// A PNG file read with libpng from an open device: the header first, then either its rows one
// at a time (straight into the resampler, so that the picture is never held whole) or the whole
// picture. Rows come as blue, green, red, alpha bytes: Format_ARGB32's for a picture with
// transparency, Format_RGB32's otherwise. 16-bit channels keep their high byte.
class TPngDecoder final : public TPictureRows {
public:
    explicit TPngDecoder(QIODevice& device);
    ~TPngDecoder() override;
    TPngDecoder(const TPngDecoder&) = delete;
    TPngDecoder& operator=(const TPngDecoder&) = delete;

    // Reads the header; false for a file that is no readable PNG.
    bool Open();
    // Interlaced files give their rows in passes: they can only be decoded whole.
    bool Interlaced() const { return m_interlaced; }

    QSize Size() const override { return m_size; }
    bool Translucent() const override { return m_translucent; }
    const uchar* NextRow() override;

    // The whole picture, in large-picture memory; null when it does not decode. Compact: an
    // opaque picture in 24 bits (Format_BGR888), a quarter less to hold. Sums, when given, gather
    // the pixels of a picture that is neither translucent nor interlaced as its rows arrive.
    QImage DecodeImage(bool compact, TColorSums* sums = nullptr);
    // Why the file did not open or decode.
    const QString& ErrorText() const { return m_error; }

private:
    struct TContext;
    bool Fail();
    bool StartRows();
    // The output layout settled, with the filler byte or without.
    bool UpdateInfo(bool filler);
    bool ReadRows(uchar** rows, int count);

    QIODevice& m_device;
    std::unique_ptr<TContext> m_context;
    QSize m_size;
    bool m_interlaced = false;
    bool m_translucent = false;
    bool m_started = false;
    bool m_failed = false;
    int m_nextRow = 0;
    std::vector<uchar> m_row;
    QString m_error;
};
