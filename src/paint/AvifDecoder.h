#pragma once

#include "FormatDecoder.h"

struct avifDecoder;

// An AVIF picture decoded by libavif: the primary image (the first of a sequence), cropped as
// the file says; its rotation and mirroring left in Orientation(), applied as libheif applies
// them (rotation first). Held as the planes the codec makes, turned into pixels a row at a time.
class TAvifDecoder final : public TFormatDecoder {
public:
    TAvifDecoder() = default;
    ~TAvifDecoder() override;
    TAvifDecoder(const TAvifDecoder&) = delete;
    TAvifDecoder& operator=(const TAvifDecoder&) = delete;

    bool Open(const uchar* data, qsizetype size) override;
    QImage Decode(int factor, TColorSums* sums) override;

    // The EXIF orientation of a quarter turns anticlockwise (0..3) followed by a mirroring
    // (-1 none, 0 top to bottom, 1 left to right).
    static int OrientationOf(int quarterTurns, int mirror);

private:
    avifDecoder* m_decoder = nullptr;
    QSize m_codedSize; // before cropping
    QPoint m_cropOrigin;
};
