/*
 * Holds one byte limit for decoded pictures and words the refusal of sizes above it; an empty text
 * means the size fits. Setting the limit passes it to Qt at once, and a run-once call can hand Qt
 * the current value before a read.
 */
#include "PictureMemory.h"

#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace {
constexpr qint64 MiB = qint64(1) << 20;
// Until main sets the machine's own: room for the largest camera pictures and panoramas.
std::atomic<qint64> g_limit{1024 * MiB};
std::once_flag g_qtLimitApplied;

void SetQtLimit() {
    // Qt takes 0 as no limit at all; the 1 MiB floor in SetPictureMemoryLimit keeps this division
    // from giving it.
    QImageReader::setAllocationLimit(
        int(std::min<qint64>(g_limit / MiB, std::numeric_limits<int>::max())));
}

// Rounds up: 1 MiB plus one byte gives 2.
QString Megabytes(qint64 bytes) {
    return QString::number((bytes + MiB - 1) / MiB);
}
} // namespace

qint64 PictureMemoryLimit() {
    return g_limit;
}

void SetPictureMemoryLimit(qint64 bytes) {
    g_limit = std::max<qint64>(bytes, MiB);
    SetQtLimit();
}

qint64 PictureMemoryLimitFor(qint64 physicalMemory) {
    return std::max<qint64>(physicalMemory / 4, 256 * MiB);
}

void ApplyPictureMemoryLimitToQt() {
    std::call_once(g_qtLimitApplied, SetQtLimit);
}

QString PictureTooLargeText(QSize size, int bytesPerPixel) {
    // Widened before multiplying: 50000 x 50000 x 4 is 10,000,000,000, past a 32-bit int.
    const qint64 bytes = qint64(size.width()) * size.height() * bytesPerPixel;
    if (bytes <= g_limit)
        return QString();
    return QStringLiteral("The picture has %1 x %2 pixels: it needs %3 MB of memory, more than "
                          "the %4 MB a picture may take.")
        .arg(size.width())
        .arg(size.height())
        .arg(Megabytes(bytes), Megabytes(g_limit));
}

QString PictureFileTooLargeText(qint64 fileSize) {
    if (fileSize <= g_limit)
        return QString();
    return QStringLiteral("The file holds %1 MB, more than any picture that can be loaded (%2 MB).")
        .arg(Megabytes(fileSize), Megabytes(g_limit));
}
