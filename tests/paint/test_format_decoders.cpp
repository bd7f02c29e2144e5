// HEIF, AVIF and JPEG XL pictures, made by their reference encoders, through the loader.
#include "BoxReducedRows.h"
#include "ColorStatistics.h"
#include "FilesList.h"
#include "FormatDecoders.h"
#include "FormatFixtures.h"
#include "FunStatContext.h"
#include "ImageOrientation.h"
#include "PictureExtensions.h"
#include "PictureLoader.h"
#include "StatisticsCheck.h"
#include "TilePicture.h"
#include "YcbcrPlanes.h"

#include <QColorSpace>
#include <QtEndian>

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {
const QStringList Formats = {QStringLiteral("heic"), QStringLiteral("avif"),
                             QStringLiteral("jxl")};

bool Built(const QString& extension) {
    static const TPictureExtensions extensions(PictureDecoderFormats());
    return extensions.IsPictureFile(QStringLiteral("x.") + extension);
}

// Smooth colour fields with some fine detail: what a photograph looks like to an encoder.
QImage Photo(int width, int height, bool translucent) {
    QImage image(width, height, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = int(128 + 90 * std::sin(x / 37.0 + y / 53.0));
            const int g = int(128 + 90 * std::cos(x / 29.0 - y / 41.0));
            const int b = 30 + (x + y) * 190 / (width + height);
            const int a = translucent ? std::min(255, 60 + (x + 2 * y) / 4) : 255;
            image.setPixel(x, y, qRgba(r, g, b, a));
        }
    return image;
}

// Each pixel the rounded mean of its factor x factor block.
QImage BoxReduced(const QImage& full, int factor) {
    QImage reduced((full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor,
                   QImage::Format_RGB32);
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x) {
            int sum[3] = {0, 0, 0}, count = 0;
            for (int v = y * factor; v < std::min((y + 1) * factor, full.height()); ++v)
                for (int u = x * factor; u < std::min((x + 1) * factor, full.width()); ++u) {
                    const QRgb p = full.pixel(u, v);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    ++count;
                }
            reduced.setPixel(x, y,
                             qRgb((sum[0] + count / 2) / count, (sum[1] + count / 2) / count,
                                  (sum[2] + count / 2) / count));
        }
    return reduced;
}

// A plane of samples as a decoder hands it over: 16-bit words above 8 bits, else bytes (kept in
// `narrow`).
TSamplePlane SamplePlane(const std::vector<quint16>& samples, int width, int depth,
                         std::vector<uchar>& narrow) {
    if (depth > 8)
        return TSamplePlane{reinterpret_cast<const uchar*>(samples.data()), width * 2};
    narrow.assign(samples.begin(), samples.end());
    return TSamplePlane{narrow.data(), width};
}

// The planes' rows against the conversion written out in doubles, on random samples: depths 8, 10
// and 12, both ranges, three matrices, chroma halved or not, a crop that starts on an odd pixel;
// each within one level (the fixed-point rounding), and the rounded values exactly where
// truncating would be a level off.
TEST(YcbcrPlanes, MakeTheRowsOfTheirMatrixAndRange) {
    struct TCase {
        int Depth, Matrix;
        bool FullRange;
        int ShiftX, ShiftY;
    };
    const TCase cases[] = {{8, 6, true, 1, 1},  {8, 1, false, 1, 1},  {10, 9, true, 1, 0},
                           {10, 6, false, 0, 0}, {12, 1, true, 1, 1}, {8, 0, true, 0, 0}};
    QRandomGenerator random(3);
    for (const TCase& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.Depth) + ", matrix " + std::to_string(c.Matrix));
        const int width = 9, height = 7, top = (1 << c.Depth) - 1;
        const int chromaWidth = (width + c.ShiftX) >> c.ShiftX;
        const int chromaHeight = (height + c.ShiftY) >> c.ShiftY;
        std::vector<quint16> luma(size_t(width * height)), cb(size_t(chromaWidth * chromaHeight)),
            cr(cb.size());
        for (std::vector<quint16>* plane : {&luma, &cb, &cr})
            for (quint16& sample : *plane)
                sample = quint16(random.bounded(top + 1));
        std::vector<uchar> narrow[3];
        const auto plane = [&](const std::vector<quint16>& samples, int w, int which) {
            return SamplePlane(samples, w, c.Depth, narrow[which]);
        };
        TYcbcrFormat format;
        format.Depth = c.Depth;
        format.Matrix = c.Matrix;
        format.FullRange = c.FullRange;
        format.ChromaShiftX = c.ShiftX;
        format.ChromaShiftY = c.ShiftY;
        const QPoint origin(1, 1);
        const TYcbcrPlanes planes(QSize(width - 1, height - 1), origin, format,
                                  plane(luma, width, 0), plane(cb, chromaWidth, 1),
                                  plane(cr, chromaWidth, 2));
        const double kr = c.Matrix == 1 ? 0.2126 : c.Matrix == 9 ? 0.2627 : 0.299;
        const double kb = c.Matrix == 1 ? 0.0722 : c.Matrix == 9 ? 0.0593 : 0.114;
        const double studio = double(1 << (c.Depth - 8));
        std::vector<uchar> scratch(size_t(planes.ScratchBytes()));
        for (int y = 0; y < height - 1; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(planes.Row(y, scratch.data()));
            for (int x = 0; x < width - 1; ++x) {
                const int lx = x + 1, ly = y + 1;
                const size_t at = size_t((ly >> c.ShiftY) * chromaWidth + (lx >> c.ShiftX));
                const double yy = luma[size_t(ly * width + lx)], u = cb[at], v = cr[at];
                const double half = double(1 << (c.Depth - 1));
                const double l = c.FullRange ? yy / top : (yy - 16 * studio) / (219 * studio);
                const double pb = c.FullRange ? (u - half) / top : (u - half) / (224 * studio);
                const double pr = c.FullRange ? (v - half) / top : (v - half) / (224 * studio);
                double rgb[3] = {l + 2 * (1 - kr) * pr,
                                 l - (2 * kb * (1 - kb) * pb + 2 * kr * (1 - kr) * pr) /
                                         (1 - kr - kb),
                                 l + 2 * (1 - kb) * pb};
                if (c.Matrix == 0)
                    rgb[0] = v / top, rgb[1] = yy / top, rgb[2] = u / top;
                const QRgb got = row[x];
                const int channels[3] = {qRed(got), qGreen(got), qBlue(got)};
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(channels[k], std::clamp(std::lround(rgb[k] * 255), 0L, 255L), 1)
                        << "pixel " << x << ", " << y << ", channel " << k;
                EXPECT_EQ(qAlpha(got), 255);
            }
        }
    }
    // 10-bit grey 511, 513 and 514 are 127.4, 127.9 and 128.1 in 8 bits; alpha too, and a
    // premultiplied colour is divided back.
    const std::vector<quint16> grey = {511, 513, 514}, chroma = {512, 512, 512};
    const std::vector<quint16> alpha = {1023, 512, 128};
    TYcbcrFormat format;
    format.Depth = format.AlphaDepth = 10;
    format.ChromaShiftX = format.ChromaShiftY = 0;
    const auto plane = [](const std::vector<quint16>& samples) {
        return TSamplePlane{reinterpret_cast<const uchar*>(samples.data()), 6};
    };
    const TYcbcrPlanes planes(QSize(3, 1), QPoint(), format, plane(grey), plane(chroma),
                              plane(chroma), plane(alpha));
    std::vector<uchar> scratch(size_t(planes.ScratchBytes()));
    const auto* row = reinterpret_cast<const QRgb*>(planes.Row(0, scratch.data()));
    EXPECT_EQ(row[0], qRgba(127, 127, 127, 255));
    EXPECT_EQ(row[1], qRgba(128, 128, 128, 128));
    EXPECT_EQ(row[2], qRgba(128, 128, 128, 32));
    format.AlphaPremultiplied = true;
    const TYcbcrPlanes premultiplied(QSize(3, 1), QPoint(), format, plane(grey), plane(chroma),
                                     plane(chroma), plane(alpha));
    row = reinterpret_cast<const QRgb*>(premultiplied.Row(0, scratch.data()));
    EXPECT_EQ(row[1], qRgba(255, 255, 255, 128));
    EXPECT_EQ(row[2], qRgba(255, 255, 255, 32));
}

// Averaged before they are converted, the planes give the means of the converted pixels' blocks
// within a level: every depth, chroma layout, GBR and grey, a crop from an odd pixel, and the
// blocks cut short at the right and bottom edges.
TEST(YcbcrPlanes, ReducedRowsAreTheMeansOfTheirBlocks) {
    struct TCase {
        int Depth, Matrix, ShiftX, ShiftY;
        bool Monochrome;
    };
    const TCase cases[] = {{8, 6, 1, 1, false},  {10, 9, 1, 0, false}, {12, 1, 0, 0, false},
                           {8, 0, 0, 0, false},  {10, 6, 1, 1, true}};
    QRandomGenerator random(5);
    for (const TCase& c : cases) {
        const int width = 28, height = 20, top = (1 << c.Depth) - 1;
        const int chromaWidth = (width + c.ShiftX) >> c.ShiftX;
        const int chromaHeight = (height + c.ShiftY) >> c.ShiftY;
        // Colours inside the gamut: no block is clipped.
        std::vector<quint16> planes[3];
        planes[0].resize(size_t(width * height));
        planes[1].resize(size_t(chromaWidth * chromaHeight));
        planes[2].resize(planes[1].size());
        for (int k = 0; k < 3; ++k)
            for (quint16& sample : planes[k])
                sample = quint16(k == 0 || c.Matrix == 0
                                     ? top * 3 / 10 + random.bounded(top * 4 / 10)
                                     : top / 2 - top / 10 + random.bounded(top / 5));
        std::vector<uchar> narrow[3];
        const auto plane = [&](int k, int w) { return SamplePlane(planes[k], w, c.Depth, narrow[k]); };
        TYcbcrFormat format;
        format.Depth = c.Depth;
        format.Matrix = c.Matrix;
        format.ChromaShiftX = c.ShiftX;
        format.ChromaShiftY = c.ShiftY;
        format.Monochrome = c.Monochrome;
        const TYcbcrPlanes full(QSize(width - 3, height - 1), QPoint(1, 1), format, plane(0, width),
                                c.Monochrome ? TSamplePlane() : plane(1, chromaWidth),
                                c.Monochrome ? TSamplePlane() : plane(2, chromaWidth));
        for (const int factor : {2, 4, 8}) {
            SCOPED_TRACE("depth " + std::to_string(c.Depth) + ", matrix " +
                         std::to_string(c.Matrix) + ", factor " + std::to_string(factor));
            const TBoxReducedRows boxed(full, factor);
            const TReducedYcbcrRows reduced(full, factor);
            ASSERT_EQ(reduced.Size(), boxed.Size());
            std::vector<uchar> boxedScratch(size_t(boxed.ScratchBytes())),
                reducedScratch(size_t(reduced.ScratchBytes()));
            for (int y = 0; y < boxed.Size().height(); ++y) {
                const uchar* want = boxed.Row(y, boxedScratch.data());
                const uchar* got = reduced.Row(y, reducedScratch.data());
                for (int i = 0; i < boxed.Size().width() * 4; ++i)
                    ASSERT_NEAR(got[i], want[i], 1) << "row " << y << ", byte " << i;
            }
        }
    }
}

class FormatDecodersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& format : Formats)
            if (!Built(format))
                GTEST_SKIP() << format.toStdString() << " is not built";
    }
    TFormatFixtures& fixtures = TFormatFixtures::Instance();

    QString Plain(const QString& format) {
        return fixtures.Encode(QStringLiteral("plain.") + format, Photo(640, 480, false));
    }
    QString Translucent(const QString& format) {
        return fixtures.Encode(QStringLiteral("alpha.") + format, Photo(640, 480, true));
    }
    QString DisplayP3(const QString& format) {
        QImage srgb = Photo(640, 480, false);
        srgb.setColorSpace(QColorSpace::SRgb);
        return fixtures.Encode(QStringLiteral("p3.") + format,
                               srgb.convertedToColorSpace(QColorSpace::DisplayP3));
    }
};

TEST_F(FormatDecodersTest, ScanAndDialogsTakeThem) {
    const TPictureExtensions extensions(PictureDecoderFormats());
    for (const char* pattern : {"*.heic;*.heif;*.hif", "*.avif", "*.jxl"})
        EXPECT_TRUE(extensions.Filter().contains(QLatin1String(pattern))) << pattern;
    QTemporaryDir dir;
    const QStringList names = {"a.heic", "b.HEIF", "c.Hif", "d.AVIF", "e.jxl", "f.png", "g.txt"};
    for (const QString& name : names) {
        ASSERT_TRUE(WriteFile(dir.filePath(name), "x"));
        EXPECT_EQ(extensions.IsPictureFile(dir.filePath(name)), !name.endsWith(".txt"))
            << name.toStdString();
    }
    QStringList found;
    LoadFilesList(dir.path(), extensions.Filter(), found, false);
    EXPECT_EQ(found.size(), 6);
}

// Each format, plain, translucent, in 10 or 16 bits, turned, and in Display P3, decodes to within
// a few levels of its source picture and of the reference decoder's sRGB picture. A translucent
// picture keeps its alpha; the turned ones come out as the reference decoders turn them.
TEST_F(FormatDecodersTest, DecodeToTheirSourceAndToTheReferenceDecoders) {
    const QImage photo = Photo(640, 480, false);
    const QImage translucent = Photo(640, 480, true);
    const QByteArray turnedJpeg = WithExifOrientation(EncodePicture(photo, "jpeg", 98), 6);
    struct TCase {
        const char* Name;
        QImage Source;
        QStringList Options;
        QByteArray SourceBytes;
        int Orientation;
        QImage Expected; // null: the source
    };
    const TCase cases[] = {
        {"plain.heic", photo, {}, {}, 1, {}},
        {"plain.avif", photo, {}, {}, 1, {}},
        {"plain.jxl", photo, {}, {}, 1, {}},
        {"alpha.heic", translucent, {}, {}, 1, {}},
        {"alpha.avif", translucent, {}, {}, 1, {}},
        {"alpha.jxl", translucent, {}, {}, 1, {}},
        {"deep.heic", photo.convertToFormat(QImage::Format_RGBX64), {"-b", "10"}, {}, 1, {}},
        {"deep.avif", photo, {"-d", "10"}, {}, 1, {}},
        {"deep.jxl", photo.convertToFormat(QImage::Format_RGBX64), {}, {}, 1, {}},
        {"turned.avif", photo, {"--irot", "1", "--imir", "1"}, {}, 7, {}},
        {"turned.jxl", photo, {"--lossless_jpeg=0"}, turnedJpeg, 6, {}},
        {"p3.heic", {}, {}, {}, 1, photo},
        {"p3.avif", {}, {}, {}, 1, photo},
        {"p3.jxl", {}, {}, {}, 1, photo},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromLatin1(c.Name);
        const QString path = name.startsWith(QLatin1String("p3."))
                                 ? DisplayP3(name.mid(3))
                                 : fixtures.Encode(name, c.Source, c.Options, c.SourceBytes);
        ASSERT_FALSE(path.isEmpty());
        TPictureLoader loader;
        ASSERT_TRUE(loader.Open(path)) << loader.ErrorText().toStdString();
        EXPECT_EQ(loader.Orientation(), c.Orientation);
        ASSERT_TRUE(loader.Decode()) << loader.ErrorText().toStdString();
        const bool alpha = name.startsWith(QLatin1String("alpha."));
        EXPECT_EQ(loader.Image().format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const QImage shown = OrientedImage(loader.Image(), loader.Orientation());
        EXPECT_EQ(loader.Size(), shown.size());
        const QImage reference = fixtures.Reference(path);
        QImage expected = c.Expected.isNull() ? c.Source : c.Expected;
        if (name.startsWith(QLatin1String("deep.")))
            expected = photo;
        if (c.Orientation != 1)
            expected = reference; // the source is stored turned
        expected = expected.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const TLevels fromSource = LevelsApart(shown, expected, alpha, 16);
        EXPECT_LE(fromSource.Mean, 1.5);
        EXPECT_LE(fromSource.Largest, 12);
        const TLevels fromReference = LevelsApart(shown, reference, alpha, 16);
        EXPECT_LE(fromReference.Mean, 1.0);
        EXPECT_LE(fromReference.Largest, 8);
    }
}
// Made smaller while they are decoded, the pictures are the full decode's blocks' means within a level (a
// P3 picture's colours are managed after the reduction: a few levels apart); their colour sums
// are the full decode's statistics to the last bit. A translucent picture has no such road.
TEST_F(FormatDecodersTest, SmallerDecodesAndSumsAreThoseOfTheFullPicture) {
    for (const QString& format : Formats) {
        for (const QString& path : {Plain(format), DisplayP3(format)}) {
            SCOPED_TRACE(path.toStdString());
            const bool managed = path.contains(QLatin1String("/p3."));
            TPictureLoader whole;
            ASSERT_TRUE(whole.Open(path) && whole.Decode());
            QImage& full = whole.Image();
            for (const int factor : {2, 4, 8}) {
                TPictureLoader reduced;
                ASSERT_TRUE(reduced.Open(path) && reduced.Decode(QSize(640, 480) / factor));
                const TLevels levels = LevelsApart(reduced.Image(), BoxReduced(full, factor));
                EXPECT_LE(levels.Largest, managed ? 5 : 1) << "factor " << factor;
            }
            TPictureLoader summed;
            TColorSums sums;
            ASSERT_TRUE(summed.Open(path) && summed.DecodeWithColorSums(QSize(160, 120), sums));
            ExpectStatisticsOf(full, sums);
            EXPECT_EQ(summed.Image().size(), QSize(160, 120));
        }
        TPictureLoader translucent;
        TColorSums sums;
        ASSERT_TRUE(translucent.Open(Translucent(format)));
        EXPECT_FALSE(translucent.DecodeWithColorSums(QSize(160, 120), sums));
        ASSERT_TRUE(translucent.Decode(QSize(160, 120)));
        EXPECT_EQ(translucent.Image().size(), QSize(640, 480)) << "translucent pictures come whole";
    }
}

// A JPEG XL codestream that claims that size and holds nothing more.
QByteArray JxlClaiming(int width, int height) {
    QByteArray bytes("\xFF\x0A", 2);
    quint64 bits = 0;
    int count = 0;
    const auto put = [&](quint64 value, int n) {
        bits |= value << count;
        count += n;
    };
    put(0, 1);                    // not a small size
    put(2, 2);                    // the height less one in 18 bits
    put(quint64(height - 1), 18);
    put(0, 3);                    // no fixed ratio
    put(2, 2);                    // the width less one in 18 bits
    put(quint64(width - 1), 18);
    put(1, 1);                    // all metadata at its defaults
    for (int i = 0; i < count; i += 8)
        bytes.append(char((bits >> i) & 0xFF));
    return bytes + QByteArray(64, '\0');
}

// Each box of that type in the file gets that width and height.
QByteArray WithImageSize(QByteArray file, int width, int height) {
    for (qsizetype at = file.indexOf("ispe"); at >= 0; at = file.indexOf("ispe", at + 4)) {
        qToBigEndian(quint32(width), file.data() + at + 8);
        qToBigEndian(quint32(height), file.data() + at + 12);
    }
    return file;
}

// Cut short, damaged inside, or claiming 100000 x 100000 pixels: the ordinary failure of a
// picture, with and without effects, and nothing else; under the sanitizers no bad memory
// access and no allocation of that size. A picture over the memory limit is refused with the
// reason before it is decoded.
TEST_F(FormatDecodersTest, DamagedFilesFailAsPicturesDo) {
    QTemporaryDir dir;
    for (const QString& format : Formats) {
        QFile file(Plain(format));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QByteArray flipped = bytes;
        for (qsizetype i = bytes.size() * 3 / 5; i < bytes.size() * 3 / 5 + 64; ++i)
            flipped[i] = char(flipped[i] ^ 0x5A);
        const QByteArray huge = format == QLatin1String("jxl") ? JxlClaiming(100000, 100000)
                                                             : WithImageSize(bytes, 100000, 100000);
        const std::tuple<const char*, QByteArray, bool> files[] = {
            {"half", bytes.left(bytes.size() / 2), true},
            {"tenth", bytes.left(bytes.size() / 10), true},
            {"header", bytes.left(40), true},
            {"huge", huge, true},
            {"flipped", flipped, false}, // may still show what it holds
        };
        for (const auto& [name, content, fails] : files) {
            SCOPED_TRACE(format.toStdString() + ", " + name);
            const QString path = dir.filePath(QString::fromLatin1(name) + "." + format);
            ASSERT_TRUE(WriteFile(path, content));
            for (const bool effects : {false, true}) {
                TTilePictureSettings settings;
                settings.UseColorRotation = effects;
                FunStatContext.Reset(fsPerfect);
                QImage fitted;
                double skew = 0.0, factor = 0.0;
                LoadTilePictureToBitmap(path, settings, 120, 160, fitted, skew, factor);
                if (fails) {
                    EXPECT_TRUE(fitted.isNull());
                }
                if (fitted.isNull()) {
                    EXPECT_EQ(FunStatContext.Description, "Failed to load picture.");
                    EXPECT_FALSE(FunStatContext.Parameter2.isEmpty());
                }
            }
        }
        SCOPED_TRACE(format.toStdString());
        const TScopedPictureMemoryLimit limit(1 << 20);
        TPictureLoader loader;
        ASSERT_TRUE(loader.Open(Plain(format)));
        EXPECT_FALSE(loader.Decode(QSize(160, 120)));
        EXPECT_EQ(loader.ErrorText(), "The picture has 640 x 480 pixels: it needs 2 MB of memory, "
                                      "more than the 1 MB a picture may take.");
    }
    FunStatContext.Reset(fsPerfect);
}

// A HEIF grid (heif-enc wraps pictures of odd sizes in one) decodes; one whose canvas is far
// larger than the picture it makes is refused before the canvas is made.
TEST_F(FormatDecodersTest, HeifGridFarLargerThanItsPictureIsRefused) {
    const QString path = fixtures.Encode(QStringLiteral("grid.heic"), Photo(161, 121, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    TPictureLoader whole;
    ASSERT_TRUE(whole.Open(path) && whole.Decode()) << whole.ErrorText().toStdString();
    EXPECT_EQ(whole.Image().size(), QSize(161, 121));
    // The grid's description: version, flags, rows and columns less one, 16-bit width, height.
    const qsizetype grid = bytes.indexOf("idat") + 4;
    ASSERT_GT(grid, 4);
    ASSERT_EQ(qFromBigEndian<quint16>(bytes.constData() + grid + 4), 161);
    qToBigEndian(quint16(161 * 8), bytes.data() + grid + 4);
    qToBigEndian(quint16(121 * 8), bytes.data() + grid + 6);
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.heic"));
    ASSERT_TRUE(WriteFile(large, bytes));
    TPictureLoader loader;
    ASSERT_TRUE(loader.Open(large));
    EXPECT_FALSE(loader.Decode());
    EXPECT_TRUE(loader.ErrorText().startsWith("The HEIF file cannot be decoded"))
        << loader.ErrorText().toStdString();
}
} // namespace
