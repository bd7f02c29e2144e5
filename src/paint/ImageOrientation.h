#pragma once

#include <QImage>

// The picture as it is meant to be seen, for an EXIF orientation 1..8 of its stored pixels.
// Keeps the format of a 32-bit image; other values than 2..8 return the image unchanged.
QImage OrientedImage(const QImage& image, int orientation);
