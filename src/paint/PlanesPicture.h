#pragma once

#include <QColorTransform>
#include <QImage>

class TColorSums;
class TPictureRowSource;
class TYcbcrPlanes;

// The colour sums of every row of the source, made on two threads.
TColorSums RowSourceColorSums(const TPictureRowSource& rows);

// The source's rows made into an image in large-picture memory (Format_ARGB32 when translucent,
// else Format_RGB32), on two threads; null when the memory cannot be had.
QImage RowSourceImage(const TPictureRowSource& rows, bool translucent);

// A picture held as planes, as a format decoder gives it: made smaller by whole blocks of factor
// x factor pixels (opaque pictures; a translucent one comes whole), its colours brought to sRGB
// by toSrgb; with sums, the colour sums of every pixel at full size, in sRGB.
QImage PlanesPicture(const TYcbcrPlanes& planes, const QColorTransform& toSrgb, int factor,
                     TColorSums* sums);
