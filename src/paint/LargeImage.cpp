#include "LargeImage.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
constexpr qsizetype HugePage = qsizetype(2) << 20;
// Below this, ordinary allocation is as good.
constexpr qsizetype LargeSize = qsizetype(4) << 20;

// The large blocks in use or kept, by address, with their sizes; and the one kept free.
struct TBlocks {
    std::mutex Mutex;
    std::map<void*, qsizetype> Sizes;
    void* Kept = nullptr;
    qsizetype KeptSize = 0;
};

TBlocks& Blocks() {
    static TBlocks blocks;
    return blocks;
}

void* MapBlock(qsizetype size) {
#if defined(__GLIBC__)
    // Blocks this large come straight from the system and go straight back when freed: with
    // glibc's moving threshold a freed picture would stay in the heap, resident, for good.
    static const bool tuned = mallopt(M_MMAP_THRESHOLD, int(LargeSize / 4)) != 0;
    Q_UNUSED(tuned);
#endif
    void* data = std::aligned_alloc(size_t(HugePage), size_t(size));
#if defined(__linux__)
    if (data)
        madvise(data, size_t(size), MADV_HUGEPAGE); // only a hint: ignore a refusal
#endif
    return data;
}
} // namespace

void TLargeBufferDeleter::operator()(void* data) const {
    if (!data)
        return;
    TBlocks& blocks = Blocks();
    void* freed = data;
    {
        const std::lock_guard lock(blocks.Mutex);
        const auto it = blocks.Sizes.find(data);
        if (it != blocks.Sizes.end() && it->second >= blocks.KeptSize) {
            // The larger block is kept for the next picture.
            freed = blocks.Kept;
            if (freed)
                blocks.Sizes.erase(freed);
            blocks.Kept = data;
            blocks.KeptSize = it->second;
        } else if (it != blocks.Sizes.end()) {
            blocks.Sizes.erase(it);
        }
    }
    std::free(freed);
}

TLargeBuffer AllocateLargeBuffer(qsizetype size, bool brief) {
    if (size <= 0 || size > std::numeric_limits<qsizetype>::max() - HugePage)
        return nullptr;
    if (size < LargeSize)
        return TLargeBuffer(static_cast<uchar*>(std::malloc(size_t(size))));
    const qsizetype rounded = (size + HugePage - 1) / HugePage * HugePage;
    TBlocks& blocks = Blocks();
    void* stale = nullptr;
    {
        const std::lock_guard lock(blocks.Mutex);
        // The kept block serves a picture that needs at least half of it; a smaller one would
        // hold it resident for as long as the picture lives (the fitted picture: for good). A
        // brief one gives it back soon, and does not add to what is resident meanwhile.
        if (blocks.Kept && rounded <= blocks.KeptSize &&
            (brief || rounded * 2 >= blocks.KeptSize)) {
            void* data = std::exchange(blocks.Kept, nullptr);
            const qsizetype keptSize = std::exchange(blocks.KeptSize, 0);
#if defined(__linux__)
            // A lasting picture leaves the rest of the block untouched: its pages go back.
            if (!brief && rounded < keptSize)
                madvise(static_cast<uchar*>(data) + rounded, size_t(keptSize - rounded),
                        MADV_DONTNEED);
#endif
            return TLargeBuffer(static_cast<uchar*>(data));
        }
        // Otherwise it is given back first, so that the two never add up.
        if (blocks.Kept) {
            stale = std::exchange(blocks.Kept, nullptr);
            blocks.Sizes.erase(stale);
            blocks.KeptSize = 0;
        }
    }
    std::free(stale);
    void* data = MapBlock(rounded);
    if (!data)
        return nullptr;
    const std::lock_guard lock(blocks.Mutex);
    blocks.Sizes[data] = rounded;
    return TLargeBuffer(static_cast<uchar*>(data));
}

QImage MakeLargeImage(int width, int height, QImage::Format format, bool brief) {
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (width < 1 || height < 1 || (bits != 32 && bits != 24))
        return QImage();
    // Rows start on 4-byte boundaries, as in Qt's own images.
    const qsizetype bytesPerLine = (qsizetype(width) * (bits / 8) + 3) / 4 * 4;
    if (bytesPerLine > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<qsizetype>::max() / bytesPerLine)
        return QImage();
    TLargeBuffer buffer = AllocateLargeBuffer(bytesPerLine * height, brief);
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

QImage CopyToLargeImage(const QImage& image) {
    QImage copy = MakeLargeImage(image.width(), image.height(), image.format(), true);
    if (copy.isNull())
        return image.copy();
    const size_t rowBytes = size_t(image.width()) * size_t(image.depth() / 8);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(copy.scanLine(y), image.constScanLine(y), rowBytes);
    return copy;
}

void ReleaseFreeMemory() {
    TBlocks& blocks = Blocks();
    void* kept = nullptr;
    {
        const std::lock_guard lock(blocks.Mutex);
        kept = std::exchange(blocks.Kept, nullptr);
        if (kept)
            blocks.Sizes.erase(kept);
        blocks.KeptSize = 0;
    }
    std::free(kept);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
