#pragma once

#include "ImageAttributes.h"

#include <QImage>
#include <QSize>

class TBrightnessMap;

// A picture handed to the resampler one row at a time, top to bottom, as a decoder makes them.
class TPictureRows {
public:
    virtual ~TPictureRows() = default;
    virtual QSize Size() const = 0;
    // Rows of Format_ARGB32's bytes (not premultiplied) when true, else of Format_RGB32's.
    virtual bool Translucent() const = 0;
    // The next row's pixels, valid until the next call; null when it cannot be read.
    virtual const uchar* NextRow() = 0;
};

// A picture held in some other form, whose rows are made on demand, in any order and on two
// threads at once, each in a scratch block of its own.
class TPictureRowSource {
public:
    virtual ~TPictureRowSource() = default;
    virtual QSize Size() const = 0;
    // How large a scratch block Row needs.
    virtual qsizetype ScratchBytes() const = 0;
    // Row y as Format_RGB32's bytes (opaque), made in scratch.
    virtual const uchar* Row(int y, uchar* scratch) const = 0;
};

// High-quality bicubic scaling (Keys kernel, a = -0.5), separable: each row is filtered across,
// then the rows down. When shrinking, the kernel is widened by the scale factor so that it
// filters out the detail the smaller picture cannot hold.
//
// Draws the whole source, scaled to size, at the top-left corner of the target, over what the
// target holds there, with the attributes' colour matrix and gamma applied on the way.
// The source is Format_ARGB32 or Format_RGB32 (blue, green, red, alpha bytes, not
// premultiplied), or Format_BGR888 or Format_RGB888; the target is
// Format_ARGB32_Premultiplied and at least size large.
// Rows are shared between threadCount threads (one or two). The source map, when given, is
// applied to each source pixel as it is read. Returns false on bad arguments.
bool DrawScaledBicubic(const QImage& source, QImage& target, QSize size,
                       const TImageAttributes& attributes, int threadCount = 2,
                       const TBrightnessMap* sourceMap = nullptr);
// The same from rows read one by one: the picture is never held whole. Returns false also when
// a row cannot be read; the target is then partly drawn.
bool DrawScaledBicubic(TPictureRows& source, QImage& target, QSize size,
                       const TImageAttributes& attributes,
                       const TBrightnessMap* sourceMap = nullptr);

// The same from rows made on demand, shared between two threads as the first form does.
bool DrawScaledBicubic(const TPictureRowSource& source, QImage& target, QSize size,
                       const TImageAttributes& attributes,
                       const TBrightnessMap* sourceMap = nullptr);

// The Keys cubic convolution kernel with a = -0.5 (Catmull-Rom).
double BicubicKernel(double x);
