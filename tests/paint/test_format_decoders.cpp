// HEIF, AVIF and JPEG XL pictures, made by their reference encoders, through the loader.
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

#include <cmath>
#include <string>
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
[[maybe_unused]] QImage BoxReduced(const QImage& full, int factor) {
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

// The picture as the loader shows it at full size; null when it does not load.
[[maybe_unused]] QImage Shown(const QString& path, QString* error = nullptr) {
    TPictureLoader loader;
    if (!loader.Open(path) || !loader.Decode()) {
        if (error)
            *error = loader.ErrorText();
        return QImage();
    }
    return OrientedImage(loader.Image(), loader.Orientation());
}

class FormatDecodersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& format : Formats)
            if (!Built(format))
                GTEST_SKIP() << format.toStdString() << " is not built";
    }
    TFormatFixtures& fixtures = TFormatFixtures::Instance();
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
    QImage srgb = photo;
    srgb.setColorSpace(QColorSpace::SRgb);
    const QImage p3 = srgb.convertedToColorSpace(QColorSpace::DisplayP3);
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
        {"p3.heic", p3, {}, {}, 1, photo},
        {"p3.avif", p3, {}, {}, 1, photo},
        {"p3.jxl", p3, {}, {}, 1, photo},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = fixtures.Encode(QString::fromLatin1(c.Name), c.Source, c.Options,
                                             c.SourceBytes);
        ASSERT_FALSE(path.isEmpty());
        TPictureLoader loader;
        ASSERT_TRUE(loader.Open(path)) << loader.ErrorText().toStdString();
        EXPECT_EQ(loader.Orientation(), c.Orientation);
        ASSERT_TRUE(loader.Decode()) << loader.ErrorText().toStdString();
        const bool alpha = c.Source.hasAlphaChannel();
        EXPECT_EQ(loader.Image().format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const QImage shown = OrientedImage(loader.Image(), loader.Orientation());
        EXPECT_EQ(loader.Size(), shown.size());
        const QImage reference = fixtures.Reference(path);
        QImage expected = c.Expected.isNull() ? c.Source : c.Expected;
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
} // namespace
