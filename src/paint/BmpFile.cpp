/*
 * Builds a 24-bit BMP in a temporary file beside the target and renames it into place once the
 * bytes are out. Two little-endian writers fill a 54-byte header block, and the pixel rows follow
 * in large blocks. Until the rename succeeds the target is untouched, and the temporary file
 * deletes itself when the function returns early.
 */
#include "BmpFile.h"

#include "FailWith.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PixelsPerMetre = 2835; // 72 dots per inch

// Stores the low byte first, as BMP requires on any host, and moves the caller's pointer on, so
// calls must follow the order of the header fields.
void Put16(uchar*& at, quint16 value) {
    at[0] = uchar(value);
    at[1] = uchar(value >> 8);
    at += 2;
}

void Put32(uchar*& at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uchar(value >> (8 * i));
    at += 4;
}

QByteArray Headers(int width, int height, quint32 pixelBytes) {
    QByteArray bytes(FileHeaderSize + InfoHeaderSize, '\0');
    auto* at = reinterpret_cast<uchar*>(bytes.data());
    *at++ = 'B';
    *at++ = 'M';
    Put32(at, quint32(bytes.size()) + pixelBytes);
    Put32(at, 0);
    // Offset of the first pixel: 14 + 40 = 54.
    Put32(at, quint32(bytes.size()));
    Put32(at, InfoHeaderSize);
    Put32(at, quint32(width));
    Put32(at, quint32(height)); // positive: rows bottom-up, as every reader expects
    Put16(at, 1);
    Put16(at, 24);
    Put32(at, 0); // no compression
    Put32(at, pixelBytes);
    Put32(at, PixelsPerMetre);
    Put32(at, PixelsPerMetre);
    Put32(at, 0);
    Put32(at, 0);
    return bytes;
}
} // namespace

bool SaveBmpFile(const QImage& picture, const QString& path, QString* error) {
    if (picture.isNull())
        return FailWith(error, QStringLiteral("There is no picture to save."));
    // These three formats can be read directly as QRgb; others are converted first. Alpha is
    // dropped, not blended.
    const QImage image = picture.format() == QImage::Format_RGB32 ||
                                 picture.format() == QImage::Format_ARGB32 ||
                                 picture.format() == QImage::Format_ARGB32_Premultiplied
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 colour bytes and a
    // 16-byte row. The 64-bit arithmetic keeps wide pictures from overflowing before the size
    // check.
    const qint64 rowBytes = (qint64(width) * 3 + 3) & ~qint64(3);
    const qint64 pixelBytes = rowBytes * height;
    if (pixelBytes > qint64(0xFFFFFFFF) - FileHeaderSize - InfoHeaderSize)
        return FailWith(error, QStringLiteral("The picture is too large for a bitmap file."));

    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return FailWith(
            error,
            QStringLiteral("Cannot create a file beside %1: %2").arg(path, file.errorString()));
    bool ok =
        file.write(Headers(width, height, quint32(pixelBytes))) == FileHeaderSize + InfoHeaderSize;
    // Rows go out in blocks of about 256 KB, bottom row first: small enough to stay in the cache
    // and in the heap, where a larger block would be mapped and cleared afresh for every file.
    const int rowsPerBlock = int(qMax<qint64>(1, (256 << 10) / rowBytes));
    // Zeroed once; the copy loop never touches the padding bytes, so they stay zero through each
    // reuse of the block.
    std::vector<uchar> block(size_t(rowBytes * rowsPerBlock), 0);
    // The inner loop moves y, so the next block starts where this one ended.
    for (int y = height - 1; ok && y >= 0;) {
        uchar* out = block.data();
        int rows = 0;
        for (; rows < rowsPerBlock && y >= 0; ++rows, --y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* pixel = out + rowBytes * rows;
            for (int x = 0; x < width; ++x, pixel += 3) {
                const QRgb rgb = in[x];
                pixel[0] = uchar(qBlue(rgb));
                pixel[1] = uchar(qGreen(rgb));
                pixel[2] = uchar(qRed(rgb));
            }
        }
        ok = file.write(reinterpret_cast<const char*>(out), rowBytes * rows) == rowBytes * rows;
    }
    // Flushing brings out buffered write errors, such as a full disk, before the old file is
    // replaced.
    if (ok)
        ok = file.flush();
    if (!ok)
        return FailWith(
            error, QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    // QTemporaryFile creates its file for the owner alone; other accounts must be able to read the
    // finished picture.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    file.close();
    // QFile::rename would refuse an existing target, whereas POSIX rename replaces it in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return FailWith(error, QStringLiteral("Cannot replace %1: %2")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    file.setAutoRemove(false);
    return true;
}
