#pragma once

#include <QString>
#include <QtGlobal>

class TColorSums;

// Adds every pixel of a JPEG file held in memory to the sums, decoded at full size as
// libjpeg-turbo's one-call decode makes them, a band of rows at a time: the picture is never
// held whole. A damaged file gives the rows it has, as that decode does. False, with the
// decoder's reason, when the file cannot be decoded to blue, green, red bytes (a CMYK picture,
// a broken header); the sums may then hold part of the picture.
bool AddJpegColorSums(const uchar* data, qsizetype size, TColorSums& sums, QString& error);
