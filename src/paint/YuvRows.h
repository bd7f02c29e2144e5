#pragma once

#include <QtGlobal>

// A row of a lossy WebP picture, from its 4:2:0 planes to blue, green, red and 0xFF alpha bytes,
// exactly as libwebp makes it: each pixel's chroma is interpolated from the four nearest samples
// (9:3:3:1, its "fancy" upsampling), then turned to RGB with libwebp's integer arithmetic.
//
// y: the row's luma, width long; nearU, nearV: the chroma row nearer to it, farU, farV: the
// other one (the same row again at the picture's top and bottom edges), (width + 1) / 2 long.
// chroma: scratch of 2 * width bytes.
void YuvRowToBgra(const uchar* y, const uchar* nearU, const uchar* nearV, const uchar* farU,
                  const uchar* farV, int width, uchar* bgra, uchar* chroma);
