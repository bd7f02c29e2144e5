#pragma once

#include <QImage>

#include <memory>

// Memory for pictures of many megabytes. Where the system allows, it is backed by huge pages:
// on some virtual machines, touching tens of megabytes one small page at a time costs more than
// decoding the picture into them. The largest block freed is kept for the next picture of about
// its size, so that a series of builds does not map and touch it afresh each time, until
// ReleaseFreeMemory gives it back.
struct TLargeBufferDeleter {
    void operator()(void* data) const;
};
using TLargeBuffer = std::unique_ptr<uchar[], TLargeBufferDeleter>;

// Null when the memory cannot be had. A brief block (freed within the build that asks for it)
// may take a kept block of any larger size.
TLargeBuffer AllocateLargeBuffer(qsizetype size, bool brief = false);

// A 32-bit or 24-bit image in such memory, not initialised; a null image when it cannot be had.
QImage MakeLargeImage(int width, int height, QImage::Format format, bool brief = false);

// A brief copy of a 32-bit or 24-bit image in such memory; Qt's own copy when it cannot be had
// there.
QImage CopyToLargeImage(const QImage& image);

// Gives the kept block and the allocator's free memory back to the system: an idle program
// keeps little more than what it uses.
void ReleaseFreeMemory();
