#pragma once

#include "Bicubic.h"

#include <QPoint>
#include <QSize>

// One plane of samples as a decoder holds it: 8-bit samples, or 16-bit ones for depths over 8.
struct TSamplePlane {
    const uchar* Data = nullptr;
    qsizetype Stride = 0; // bytes from one row to the next
};

// How the samples of TYcbcrPlanes are to be read.
struct TYcbcrFormat {
    int Depth = 8;         // bits of a luma or chroma sample, 8 to 16
    int ChromaShiftX = 1;  // chroma at half the luma's width (1) or at the same (0)
    int ChromaShiftY = 1;  // and at half its height or the same
    bool Monochrome = false;
    int Matrix = 6;        // H.273 matrix coefficients: 0 (GBR), 1, 4, 5, 6, 7, 9, 10
    bool FullRange = true; // else studio range (16..235 luma)
    int AlphaDepth = 8;
    bool AlphaPremultiplied = false;
};

// A decoded picture held as a library decoded it, luma and chroma planes (and alpha), made into
// blue, green, red, alpha rows on demand: chroma from the nearest sample, the matrix and range
// the file names, every depth rounded to 8 bits. Row y of the picture is row origin.y() + y of
// the planes (a cropped picture). Opaque rows get 0xFF alpha; with an alpha plane the rows are
// Format_ARGB32's (not premultiplied). The planes must outlive it.
class TYcbcrPlanes final : public TPictureRowSource {
public:
    TYcbcrPlanes(QSize size, QPoint origin, const TYcbcrFormat& format, TSamplePlane luma,
                 TSamplePlane blue, TSamplePlane red, TSamplePlane alpha = {});

    bool Translucent() const { return m_alpha.Data != nullptr; }
    QSize Size() const override { return m_size; }
    qsizetype ScratchBytes() const override { return qsizetype(m_size.width()) * 12; }
    const uchar* Row(int y, uchar* scratch) const override;

    // Row y of the opaque picture made smaller by whole blocks of factor x factor pixels (2, 4
    // or 8; smaller blocks at the right and bottom edges): each block's luma and chroma averaged,
    // then converted once. Within a level of converting every pixel and averaging, but where a
    // block's colours are clipped; a fraction of the work.
    qsizetype ReducedScratchBytes(int factor) const;
    const uchar* ReducedRow(int y, int factor, uchar* scratch) const;

private:
    int ChromaColumns() const;

    QSize m_size;
    QPoint m_origin;
    TYcbcrFormat m_format;
    TSamplePlane m_luma, m_blue, m_red, m_alpha;
    // Fixed point, 16 fractional bits: 8-bit output per luma step and per chroma step.
    int m_lumaOffset = 0, m_chromaOffset = 0;
    int m_lumaScale = 0, m_redFromCr = 0, m_greenFromCb = 0, m_greenFromCr = 0, m_blueFromCb = 0;
};

// The planes' picture made smaller by averaging the planes before they are converted.
class TReducedYcbcrRows final : public TPictureRowSource {
public:
    TReducedYcbcrRows(const TYcbcrPlanes& planes, int factor)
        : m_planes(planes), m_factor(factor),
          m_size((planes.Size().width() + factor - 1) / factor,
                 (planes.Size().height() + factor - 1) / factor) {}

    QSize Size() const override { return m_size; }
    qsizetype ScratchBytes() const override { return m_planes.ReducedScratchBytes(m_factor); }
    const uchar* Row(int y, uchar* scratch) const override {
        return m_planes.ReducedRow(y, m_factor, scratch);
    }

private:
    const TYcbcrPlanes& m_planes;
    int m_factor;
    QSize m_size;
};
