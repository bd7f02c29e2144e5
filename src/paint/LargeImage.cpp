#include "LargeImage.h"

#include <cstdlib>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {
constexpr qsizetype HugePage = qsizetype(2) << 20;
// Below this, ordinary allocation is as good.
constexpr qsizetype LargeSize = qsizetype(4) << 20;
} // namespace

void TLargeBufferDeleter::operator()(void* data) const {
    std::free(data);
}

TLargeBuffer AllocateLargeBuffer(qsizetype size) {
    if (size <= 0 || size > std::numeric_limits<qsizetype>::max() - HugePage)
        return nullptr;
    if (size < LargeSize)
        return TLargeBuffer(static_cast<uchar*>(std::malloc(size_t(size))));
    const qsizetype rounded = (size + HugePage - 1) / HugePage * HugePage;
    void* data = std::aligned_alloc(size_t(HugePage), size_t(rounded));
#if defined(__linux__)
    if (data)
        madvise(data, size_t(rounded), MADV_HUGEPAGE); // only a hint: ignore a refusal
#endif
    return TLargeBuffer(static_cast<uchar*>(data));
}

QImage MakeLargeImage(int width, int height, QImage::Format format) {
    if (width < 1 || height < 1 || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return QImage();
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    if (bytesPerLine > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<qsizetype>::max() / bytesPerLine)
        return QImage();
    TLargeBuffer buffer = AllocateLargeBuffer(bytesPerLine * height);
    if (!buffer)
        return QImage();
    uchar* data = buffer.get();
    QImage image(
        data, width, height, bytesPerLine, format, [](void* info) { TLargeBufferDeleter()(info); },
        data);
    if (!image.isNull())
        buffer.release(); // the image frees it now
    return image;
}
