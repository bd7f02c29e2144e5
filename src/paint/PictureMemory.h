#pragma once

#include <QSize>
#include <QString>

// The most memory one decoded picture may take. Qt's image readers get the same limit, so that
// a file announcing a huge size cannot make the program allocate it, whichever decoder reads
// it, while any picture under it decodes whole.
qint64 PictureMemoryLimit();
void SetPictureMemoryLimit(qint64 bytes);
// The limit for a machine with that much memory: a quarter of it, and at least 256 MiB (also
// when the memory is not known, 0).
qint64 PictureMemoryLimitFor(qint64 physicalMemory);
// Gives Qt's readers the limit; the loader calls it before it reads with them.
void ApplyPictureMemoryLimitToQt();

// Why a picture of that size cannot be decoded, or empty when it fits.
QString PictureTooLargeText(QSize size, int bytesPerPixel = 4);
// Why a file of that size is refused, or empty when no picture under the limit is that large.
QString PictureFileTooLargeText(qint64 fileSize);
