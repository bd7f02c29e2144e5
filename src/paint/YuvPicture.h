#pragma once

#include "Bicubic.h"
#include "LargeImage.h"

#include <QSize>

class TColorSums;

// An opaque picture held as its 4:2:0 planes (luma at full size, the two chroma planes at half
// size across and down), half the memory of 24-bit pixels, turned into pixels row by row
// exactly as libwebp would turn it.
class TYuvPicture final : public TPictureRowSource {
public:
    // Planes for a picture of that size, not initialised; IsNull() when the memory cannot be had.
    explicit TYuvPicture(QSize size);
    bool IsNull() const { return !m_planes; }

    uchar* Luma() { return m_planes.get(); }
    uchar* BlueChroma() { return Luma() + LumaBytes(); }
    uchar* RedChroma() { return BlueChroma() + ChromaBytes(); }
    qsizetype LumaBytes() const { return qsizetype(m_size.width()) * m_size.height(); }
    qsizetype ChromaBytes() const { return qsizetype(ChromaWidth()) * ChromaHeight(); }
    int ChromaWidth() const { return (m_size.width() + 1) / 2; }
    int ChromaHeight() const { return (m_size.height() + 1) / 2; }

    QSize Size() const override { return m_size; }
    qsizetype ScratchBytes() const override { return qsizetype(m_size.width()) * 6; }
    const uchar* Row(int y, uchar* scratch) const override;

    // The colour sums of every pixel, the rows shared between two threads.
    void AddColorSums(TColorSums& sums) const;

private:
    QSize m_size;
    TLargeBuffer m_planes;
};
