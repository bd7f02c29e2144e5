#pragma once

#include "FormatDecoder.h"

#include <QColorTransform>

#include <memory>

struct JxlDecoderStruct;

// A JPEG XL picture decoded by libjxl on all cores: the first frame, its colours in sRGB (libjxl
// renders XYB pictures in sRGB itself; an ICC profile goes through Qt's colour management), its
// orientation left in Orientation(). The pixels never come whole: libjxl hands them over a run
// at a time, and each is added to its block of the smaller picture as it comes.
class TJxlDecoder final : public TFormatDecoder {
public:
    TJxlDecoder();
    ~TJxlDecoder() override;
    TJxlDecoder(const TJxlDecoder&) = delete;
    TJxlDecoder& operator=(const TJxlDecoder&) = delete;

    bool Open(const uchar* data, qsizetype size) override;
    QImage Decode(int factor, TColorSums* sums) override;

private:
    class TSink;
    QColorTransform TransformOfDecodedColors();

    JxlDecoderStruct* m_decoder = nullptr;
    void* m_runner = nullptr;
    bool m_grey = false;
};
