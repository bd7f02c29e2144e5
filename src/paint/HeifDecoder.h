#pragma once

#include "FormatDecoder.h"

#include <QByteArray>

struct heif_context;
struct heif_image_handle;

// A HEIF picture (HEIC: HEVC in a HEIF file) decoded by libheif: the primary image, with the
// file's cropping, rotation and mirroring applied as libheif applies them, held as the planes
// the codec makes and turned into pixels a row at a time.
class THeifDecoder final : public TFormatDecoder {
public:
    THeifDecoder();
    ~THeifDecoder() override;
    THeifDecoder(const THeifDecoder&) = delete;
    THeifDecoder& operator=(const THeifDecoder&) = delete;

    bool Open(const uchar* data, qsizetype size) override;
    QImage Decode(int factor, TColorSums* sums) override;

private:
    heif_context* m_context = nullptr;
    heif_image_handle* m_handle = nullptr;
    QSize m_codedSize; // before cropping and turning
    QByteArray m_iccProfile;
    int m_chroma = 1; // heif_chroma_420
};
