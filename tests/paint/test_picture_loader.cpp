/*
 * Writes picture files into a temporary directory and checks what the loader makes of them. A
 * loader is first opened on a path, which can already fail; after that it decodes the whole
 * picture, hands out rows, or decodes while summing colours. The three ways are held against each
 * other: one loader's plain decode is the reference for a second loader on the same file. Sizes
 * are asked for as the picture is seen, while pixels come as stored. The remaining tests cover
 * refusals, by the error text where it matters, and the memory limit.
 */
#include "ColorStatistics.h"
#include "PictureFiles.h"
#include "PictureLoader.h"
#include "StatisticsCheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include <sys/stat.h>

namespace {
// Googletest builds a new fixture for each test, so each has its own directory, removed with the
// fixture, and file names may repeat between tests.
class PictureLoaderTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(PictureLoaderTest, JpegAtReducedScaleOnlyDownToTheSizeAsked) {
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(qRgb(90, 140, 200));
    ASSERT_TRUE(WriteFile(Path("a.jpg"), EncodePicture(picture, "jpeg")));
    TPictureLoader loader;
    ASSERT_TRUE(loader.Open(Path("a.jpg")));
    EXPECT_EQ(loader.Size(), QSize(1600, 1200));
    // The decode takes the smallest of the scales 1, 1/2, 1/4 and 1/8 that is no smaller than the
    // size asked on either side. One column more than a quarter, 401, already needs the half, and
    // 601 rows need the full picture. An invalid size asks for the full picture too, and a tiny
    // one stops at an eighth.
    const std::pair<QSize, QSize> cases[] = {
        {QSize(400, 300), QSize(400, 300)},   {QSize(401, 300), QSize(800, 600)},
        {QSize(200, 149), QSize(200, 150)},   {QSize(1, 1), QSize(200, 150)},
        {QSize(800, 601), QSize(1600, 1200)}, {QSize(), QSize(1600, 1200)},
    };
    // One open serves all the decodes, going down and up in size, so a decode must not use up the
    // loader.
    for (const auto& [asked, decoded] : cases) {
        ASSERT_TRUE(loader.Decode(asked));
        EXPECT_EQ(loader.Image().size(), decoded) << asked.width() << "x" << asked.height();
        EXPECT_EQ(loader.Image().format(), QImage::Format_RGB32);
        EXPECT_EQ(loader.Orientation(), 1);
    }
    // This relies on the last case having left the full-size picture in the loader; at a smaller
    // scale the pixel would be out of range.
    const QRgb centre = loader.Image().pixel(800, 600);
    EXPECT_NEAR(qRed(centre), 90, 3);
    EXPECT_NEAR(qGreen(centre), 140, 3);
    EXPECT_NEAR(qBlue(centre), 200, 3);
}

// Row by row the JPEG decode gives, at each scale it picks, the very bytes of the one-call
// decode at that scale; also from a file cut short, and turned (rows come as stored).
TEST_F(PictureLoaderTest, JpegRowsAreTheOneCallDecodesPixels) {
    // Neither side is a multiple of 8, so the last blocks are partial on the right and at the
    // bottom.
    QImage picture(803, 611, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(
                x, y, qRgb((x * 7) % 256, int(128 + 120 * std::sin(y / 17.0)), (x + 3 * y) % 256));
    const QByteArray jpeg = EncodePicture(picture, "jpeg", 90);
    const std::pair<const char*, QByteArray> files[] = {
        {"whole", jpeg},
        {"cut short", jpeg.left(jpeg.size() / 2)},
        {"turned", WithExifOrientation(jpeg, 8)},
    };
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(WriteFile(Path("r.jpg"), bytes));
        // On the stored axes these give 803x611, 402x306, 201x153 and 101x77: one size for each
        // scale, with odd remainders rounded up.
        for (const QSize asked : {QSize(), QSize(400, 300), QSize(200, 150), QSize(100, 70)}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(asked.width()));
            TPictureLoader whole, streamed;
            ASSERT_TRUE(whole.Open(Path("r.jpg")) && streamed.Open(Path("r.jpg")));
            // Orientation 8 is a quarter turn, so width and height are swapped in what the caller
            // asks. Swapping them here brings the turned file to the same scales as the others.
            const QSize seen = whole.Orientation() == 8 ? asked.transposed() : asked;
            ASSERT_TRUE(whole.Decode(seen));
            TPictureRows* rows = streamed.Rows(seen);
            ASSERT_NE(rows, nullptr);
            const QImage& expected = whole.Image();
            ASSERT_EQ(rows->Size(), expected.size());
            EXPECT_FALSE(rows->Translucent());
            for (int y = 0; y < expected.height(); ++y) {
                const uchar* row = rows->NextRow();
                ASSERT_NE(row, nullptr) << "row " << y;
                // Four bytes a pixel, the unused fourth byte included, so the rows have to fill it
                // as the one-call decode does.
                ASSERT_EQ(std::memcmp(row, expected.constScanLine(y), size_t(expected.width()) * 4),
                          0)
                    << "row " << y;
            }
            // After the last row a null pointer marks the end.
            EXPECT_EQ(rows->NextRow(), nullptr);
        }
    }
}

// The sums taken a band of rows at a time as they are decoded are the statistics of the whole
// picture decoded at full size, to the last bit; a JPEG itself comes at the reduced size asked.
// Sizes that end in part of a block, chroma at half and full resolution, grey, progressive, turned,
// and a file cut short (both decodes show the rows it has).
TEST_F(PictureLoaderTest, JpegColorSumsAreTheFullDecodesStatistics) {
    QImage picture(1001, 767, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             qRgb(int(128 + 120 * std::sin(x / 13.0)), (x * y) % 256,
                                  int(128 + 120 * std::cos((x - y) / 21.0))));
    // Written with Qt's writer directly because the test has to choose between baseline and
    // progressive files.
    const auto encode = [&](const QImage& image, int quality, bool progressive) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.setProgressiveScanWrite(progressive);
        writer.write(image);
        return bytes;
    };
    const QByteArray baseline = encode(picture, 80, false);
    const std::pair<const char*, QByteArray> files[] = {
        {"half chroma", baseline},
        {"full chroma", encode(picture, 100, false)},
        {"grey", encode(picture.convertToFormat(QImage::Format_Grayscale8), 90, false)},
        {"progressive", encode(picture, 85, true)},
        {"turned", WithExifOrientation(baseline, 6)},
        {"cut short", baseline.left(baseline.size() * 2 / 3)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteFile(Path("s.jpg"), bytes));
        // Two loaders, because the reference needs the full decode while the other one ends up
        // holding a reduced picture.
        TPictureLoader whole, banded;
        ASSERT_TRUE(whole.Open(Path("s.jpg")) && banded.Open(Path("s.jpg")));
        ASSERT_TRUE(whole.Decode());
        QImage& full = whole.Image();
        // Fresh for each file, so that nothing is carried over from the one before.
        TColorSums sums;
        // QSize division rounds to the nearest, so a quarter of 1001x767 asks for 250x192. The
        // JPEG's own quarter rounds up to 251x192 and is large enough; an eighth, 126x96, is not.
        // The turned file asks for 192x250 and comes to the same stored size.
        ASSERT_TRUE(banded.DecodeWithColorSums(banded.Size() / 4, sums));
        ExpectStatisticsOf(full, sums);
        EXPECT_EQ(banded.Image().size(), QSize(251, 192)) << "decoded at a quarter";
    }
    // An opaque PNG is held in 24 bits and summed as its rows arrive, a lossy WebP held as its
    // planes; a translucent PNG and a lossless WebP are held first.
    QImage translucent = picture.convertToFormat(QImage::Format_ARGB32);
    // A single pixel that is not opaque is enough to make the file count as translucent.
    translucent.setPixel(3, 3, qRgba(1, 2, 3, 4));
    // The flag tells whether the call is expected to decode and sum in one go.
    const std::tuple<const char*, QByteArray, bool> others[] = {
        {"s.png", EncodePicture(picture, "png"), true},
        {"t.png", EncodePicture(translucent, "png"), false},
        {"s.webp", EncodePicture(picture, "webp", 90), true},
        {"l.webp", EncodePicture(picture, "webp", 100), false},
    };
    for (const auto& [name, bytes, summed] : others) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteFile(Path(name), bytes));
        TPictureLoader whole, banded;
        ASSERT_TRUE(whole.Open(Path(name)) && banded.Open(Path(name)));
        ASSERT_TRUE(whole.Decode());
        QImage& full = whole.Image();
        TColorSums sums;
        ASSERT_EQ(banded.DecodeWithColorSums(QSize(100, 100), sums), summed);
        if (!summed) {
            // A false return leaves no picture behind, so a caller then has to decode in the
            // ordinary way.
            EXPECT_TRUE(banded.Image().isNull());
            continue;
        }
        ExpectStatisticsOf(full, sums);
        if (banded.HeldRows())
            continue; // the rows are compared with libwebp's in the picture paths tests
        EXPECT_EQ(banded.Image().format(), QImage::Format_BGR888);
        // The size asked, 100x100, has no effect here: the picture is held whole, and widened to
        // 32 bits it equals the plain decode.
        EXPECT_EQ(banded.Image().convertToFormat(QImage::Format_RGB32), full);
    }
}

TEST_F(PictureLoaderTest, GreyJpegComesOutGrey) {
    QImage grey(40, 30, QImage::Format_Grayscale8);
    grey.fill(100);
    ASSERT_TRUE(WriteFile(Path("g.jpg"), EncodePicture(grey, "jpeg", 100)));
    TPictureLoader loader;
    ASSERT_TRUE(loader.Open(Path("g.jpg")));
    ASSERT_TRUE(loader.Decode());
    // The file has a single channel, yet callers get the same 32-bit format as from a colour JPEG.
    EXPECT_EQ(loader.Image().format(), QImage::Format_RGB32);
    // Flat grey at quality 100 is expected to survive exactly, so there is no tolerance as in the
    // colour test.
    EXPECT_EQ(loader.Image().pixel(20, 15), qRgb(100, 100, 100));
}

TEST_F(PictureLoaderTest, TurnedJpegScalesOnItsStoredAxes) {
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(WriteFile(Path("t.jpg"), WithExifOrientation(EncodePicture(picture, "jpeg"), 6)));
    TPictureLoader loader;
    ASSERT_TRUE(loader.Open(Path("t.jpg")));
    EXPECT_EQ(loader.Size(), QSize(1200, 1600));
    EXPECT_EQ(loader.Orientation(), 6);
    // Turned back, 300x400 is 400x300 on the stored 1600x1200, exactly a quarter. Compared without
    // the turn, the 400 would be held against a height of 300 and the half, 800x600, would be
    // taken.
    ASSERT_TRUE(loader.Decode(QSize(300, 400)));
    EXPECT_EQ(loader.Image().size(), QSize(400, 300));
}

TEST_F(PictureLoaderTest, OtherFormatsThroughQtWithTransparency) {
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    ASSERT_TRUE(WriteFile(Path("p.png"), EncodePicture(picture, "png")));
    QImage opaque(30, 20, QImage::Format_Indexed8);
    // A palette of one entry: the BMP is indexed, and the loader has to resolve the index to a
    // colour.
    opaque.setColorTable({qRgb(1, 2, 3)});
    opaque.fill(0);
    ASSERT_TRUE(WriteFile(Path("o.bmp"), EncodePicture(opaque, "bmp")));
    // A JPEG by its content, whatever its name says, and a PNG named .jpg.
    ASSERT_TRUE(WriteFile(Path("png.jpg"), EncodePicture(picture, "png")));

    const std::tuple<const char*, QImage::Format, QRgb> cases[] = {
        {"p.png", QImage::Format_ARGB32, qRgba(10, 20, 30, 40)},
        {"png.jpg", QImage::Format_ARGB32, qRgba(10, 20, 30, 40)},
        {"o.bmp", QImage::Format_RGB32, qRgb(1, 2, 3)},
    };
    for (const auto& [name, format, pixel] : cases) {
        TPictureLoader loader;
        ASSERT_TRUE(loader.Open(Path(name))) << name;
        // A far smaller size is asked on purpose: these formats are not reduced while decoding, so
        // the full 30x20 must come back.
        ASSERT_TRUE(loader.Decode(QSize(5, 5))) << name;
        EXPECT_EQ(loader.Size(), QSize(30, 20)) << name;
        EXPECT_EQ(loader.Image().size(), QSize(30, 20)) << name;
        EXPECT_EQ(loader.Image().format(), format) << name;
        // The colour is compared unpremultiplied: with alpha 40 a premultiplied red of 10 would
        // have become 2.
        EXPECT_EQ(loader.Image().pixel(3, 3), pixel) << name;
    }
}

TEST_F(PictureLoaderTest, WhatDoesNotDecodeFails) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray jpeg = EncodePicture(picture, "jpeg");
    QByteArray noHeight = jpeg;
    // FF C0 starts the frame header of a baseline JPEG. Two bytes of length and one of precision
    // follow, which puts the height at offsets 5 and 6.
    const qsizetype frame = noHeight.indexOf("\xFF\xC0");
    // A marker that is not found gives -1, and the writes below would then damage other bytes.
    ASSERT_GT(frame, 0);
    noHeight[frame + 5] = 0;
    noHeight[frame + 6] = 0;
    // The garbage needs its length spelled out because it contains a zero byte that would end the
    // string early. Forty bytes of the PNG hold the signature and the complete header, 33 bytes,
    // but none of the picture data, so its size can be read and its pixels cannot.
    const std::pair<const char*, QByteArray> files[] = {
        {"text.jpg", "not a picture at all"},
        {"empty.png", QByteArray()},
        {"garbage.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10garbage garbage garbage", 29)},
        {"no-height.jpg", noHeight},
        {"cut.png", EncodePicture(picture, "png").left(40)},
    };
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(WriteFile(Path(name), bytes));
        TPictureLoader loader;
        // Either step may be the one that refuses; decoding is tried only after a successful open.
        EXPECT_FALSE(loader.Open(Path(name)) && loader.Decode()) << name;
    }
    TPictureLoader missing;
    EXPECT_FALSE(missing.Open(Path("missing.jpg")));
    // The text is the operating system's own message for the failed open.
    EXPECT_EQ(missing.ErrorText(), "No such file or directory");
}

TEST_F(PictureLoaderTest, WhatIsNoRegularFileIsRefusedAtOnce) {
    // A FIFO would hold open() until a writer comes, a device read() for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    for (const QString& path :
         {Path("fifo.jpg"), Path("folder.png"), QStringLiteral("/dev/zero")}) {
        TPictureLoader loader;
        EXPECT_FALSE(loader.Open(path)) << path.toStdString();
        EXPECT_EQ(loader.ErrorText(), "Not a regular file.") << path.toStdString();
    }
}

TEST_F(PictureLoaderTest, PicturesOverTheMemoryLimitAreRefusedWithTheReason) {
    // Holds for the whole test, so it must be set before the first loader is used.
    const TScopedPictureMemoryLimit limit(1 << 20);
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // 1000 x 800 pixels of 4 bytes are 3,200,000 bytes, a little over 3 MB, and the message rounds
    // up to 4.
    const QString tooLarge = QStringLiteral("The picture has 1000 x 800 pixels: it needs 4 MB of "
                                            "memory, more than the 1 MB a picture may take.");
    ASSERT_TRUE(WriteFile(Path("p.png"), EncodePicture(picture, "png")));
    TPictureLoader png;
    ASSERT_TRUE(png.Open(Path("p.png")));
    EXPECT_EQ(png.Size(), QSize(1000, 800));
    // Asking for less does not help a PNG, which is decoded at full size. Opening still succeeds,
    // so the size can be shown for a picture that is too large.
    EXPECT_FALSE(png.Decode(QSize(100, 80)));
    EXPECT_EQ(png.ErrorText(), tooLarge);

    const QByteArray jpeg = EncodePicture(picture, "jpeg");
    ASSERT_TRUE(WriteFile(Path("p.jpg"), jpeg));
    TPictureLoader loader;
    ASSERT_TRUE(loader.Open(Path("p.jpg")));
    EXPECT_FALSE(loader.Decode());
    EXPECT_EQ(loader.ErrorText(), tooLarge);
    // The same loader works again after the refusal. At a quarter the picture takes 250 x 200 x 4
    // = 200,000 bytes, and only the decoded size counts against the limit.
    ASSERT_TRUE(loader.Decode(QSize(250, 200))) << "a quarter fits";
    EXPECT_EQ(loader.Image().size(), QSize(250, 200));

    // The zeros follow the end of a valid JPEG, so only the file's length can be the reason. It is
    // just over 2 MB, again rounded up to 3, and is refused on opening.
    ASSERT_TRUE(WriteFile(Path("padded.jpg"), jpeg + QByteArray(2 << 20, '\0')));
    TPictureLoader padded;
    EXPECT_FALSE(padded.Open(Path("padded.jpg")));
    EXPECT_TRUE(padded.ErrorText().startsWith("The file holds 3 MB, more than any picture that "
                                              "can be loaded (1 MB)."));
}

TEST(PictureMemoryTest, AQuarterOfTheMachineAndAtLeast256MB) {
    // Counted in 64 bits because the largest case, 32768 MB, does not fit in an int.
    constexpr qint64 MiB = qint64(1) << 20;
    // A quarter of 512 MB would be 128 MB, so the lower bound takes over, as it does for a machine
    // size of 0. From 4096 MB the quarter, 1024 MB, decides.
    const std::pair<qint64, qint64> cases[] = {{0, 256 * MiB},
                                               {512 * MiB, 256 * MiB},
                                               {4096 * MiB, 1024 * MiB},
                                               {32768 * MiB, 8192 * MiB}};
    for (const auto& [machine, limit] : cases)
        EXPECT_EQ(PictureMemoryLimitFor(machine), limit) << machine;
}

TEST_F(PictureLoaderTest, HugeFileThatBeginsLikeAJpegIsNotReadWhole) {
    QFile file(Path("huge.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The start of a JPEG: the picture marker and the first segment's marker.
    file.write("\xFF\xD8\xFF\xE0", 4);
    // The shift needs 64 bits, as 2 << 30 is one more than the largest int.
    ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse: no disk space taken
    file.close();
    TPictureLoader loader;
    EXPECT_FALSE(loader.Open(Path("huge.jpg")));
    EXPECT_EQ(loader.ErrorText(), QStringLiteral("The file holds 2048 MB, more than any picture "
                                                 "that can be loaded (%1 MB).")
                                      .arg(PictureMemoryLimit() >> 20));
}
} // namespace
