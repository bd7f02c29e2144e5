#pragma once

#include "Bicubic.h"

#include <QSize>
#include <QString>

#include <memory>

// A JPEG file in memory decoded by libjpeg-turbo a band of rows at a time, as blue, green, red
// and a 0xFF byte (Format_RGB32's bytes): the pixels of the library's one-call decode at the
// same scale, through a buffer of a few rows instead of the whole picture. A damaged file gives
// the rows it has, as that decode does.
class TJpegRows final : public TPictureRows {
public:
    static constexpr int BandRows = 16;

    // The data must outlive the rows.
    TJpegRows(const uchar* data, qsizetype size);
    ~TJpegRows() override;
    TJpegRows(const TJpegRows&) = delete;
    TJpegRows& operator=(const TJpegRows&) = delete;

    // Starts the decode at the scale numerator / denominator (1/8, 1/4, 1/2 or 1); false, with
    // the decoder's reason, when the file cannot be decoded to those bytes (a CMYK picture, a
    // broken header). Once only.
    bool Start(int numerator, int denominator);

    // The size at the scale, as stored.
    QSize Size() const override { return m_size; }
    bool Translucent() const override { return false; }
    const uchar* NextRow() override;
    // The next band of up to BandRows rows, BytesPerLine() apart, from first; 0 at the end or
    // when the rows cannot be read.
    int NextBand(const uchar** first);
    qsizetype BytesPerLine() const { return qsizetype(m_size.width()) * 4; }

    // Why Start failed or the rows stopped.
    const QString& ErrorText() const { return m_error; }

private:
    struct TState;
    bool ReadBand();

    std::unique_ptr<TState> m_state;
    QSize m_size;
    int m_bandRows = 0; // rows in the band
    int m_bandNext = 0; // the next of them to hand out
    bool m_failed = false;
    QString m_error;
};
