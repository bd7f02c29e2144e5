#pragma once

#include "ImageAttributes.h"

#include <QImage>
#include <QSize>

// High-quality bicubic scaling (Keys kernel, a = -0.5), separable: each row is filtered across,
// then the rows down. When shrinking, the kernel is widened by the scale factor so that it
// filters out the detail the smaller picture cannot hold.
//
// Draws the whole source, scaled to size, at the top-left corner of the target, over what the
// target holds there, with the attributes' colour matrix and gamma applied on the way.
// The source is Format_ARGB32 or Format_RGB32 (blue, green, red, alpha bytes, not
// premultiplied); the target is Format_ARGB32_Premultiplied and at least size large.
// Rows are shared between threadCount threads (one or two). Returns false on bad arguments.
bool DrawScaledBicubic(const QImage& source, QImage& target, QSize size,
                       const TImageAttributes& attributes, int threadCount = 2);

// The Keys cubic convolution kernel with a = -0.5 (Catmull-Rom).
double BicubicKernel(double x);
