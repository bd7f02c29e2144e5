/*
 * Checks the BMP writer by saving generated pictures and reading them back through Qt's own
 * reader, and by making saves fail. Besides the pixels, the tests look at the file's exact size,
 * at what else is left in the folder and at the bytes of an older file after a failed save.
 */
#include "BmpFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Each channel changes at its own rate, so swapped channels, flipped rows or shifted pixels alter
// the picture.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return image;
}

// Rows of 24-bit pixels are padded to four bytes; every padding is met.
TEST(BmpFileTest, EveryWidthReadsBackPixelForPixel) {
    QTemporaryDir dir;
    // Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding a row.
    for (int width : {1, 2, 3, 4, 5, 1023}) {
        SCOPED_TRACE(width);
        const QString path = dir.filePath(QStringLiteral("w.bmp"));
        const QImage image = Pattern(width, 3);
        QString error;
        ASSERT_TRUE(SaveBmpFile(image, path, &error)) << error.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "bmp");
        const QImage back = reader.read();
        // Both sides go to one format first, since QImage equality also depends on the format.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
                  image.convertToFormat(QImage::Format_RGB32));
        // For width 5 a row of 15 bytes is padded to 16, so three rows take 48 and the file 102.
        EXPECT_EQ(QFileInfo(path).size(), 54 + ((width * 3 + 3) / 4 * 4) * 3);
    }
    // Every save replaced the same file, and no temporary file may remain beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"w.bmp"});
}

TEST(BmpFileTest, AFailureLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.bmp"));
    ASSERT_TRUE(SaveBmpFile(Pattern(4, 4), path, nullptr));
    // Read inside a lambda so that the file is closed again before the next saves.
    const QByteArray old = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QString error;
    EXPECT_FALSE(SaveBmpFile(QImage(), path, &error));
    EXPECT_FALSE(error.isEmpty());
    // The folder "none" doesn't exist, so the failure comes from creating the file, not from the
    // picture.
    EXPECT_FALSE(SaveBmpFile(Pattern(2, 2), dir.filePath(QStringLiteral("none/w.bmp")), &error));
    EXPECT_TRUE(error.startsWith("Cannot create a file beside")) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}
} // namespace
