#pragma once

#include <QImage>

#include <memory>

// Memory for pictures of many megabytes. Where the system allows, it is backed by huge pages:
// on some virtual machines, touching tens of megabytes one small page at a time costs more than
// decoding the picture into them.
struct TLargeBufferDeleter {
    void operator()(void* data) const;
};
using TLargeBuffer = std::unique_ptr<uchar[], TLargeBufferDeleter>;

// Null when the memory cannot be had.
TLargeBuffer AllocateLargeBuffer(qsizetype size);

// A 32-bit image in such memory, not initialised; a null image when it cannot be had.
QImage MakeLargeImage(int width, int height, QImage::Format format);
