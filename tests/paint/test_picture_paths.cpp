// The quick roads of a picture load (a JPEG or WebP decoded smaller, a PNG's rows going
// straight into the resampler, normalization applied while the resampler reads) against the
// plain one: the whole picture decoded, normalized in place, then drawn.
#include "Bicubic.h"
#include "BoxReducedRows.h"
#include "BrightnessNormalization.h"
#include "ColorRotation.h"
#include "ColorStatistics.h"
#include "FormatDecoders.h"
#include "FormatFixtures.h"
#include "FunStatContext.h"
#include "ImageAttributes.h"
#include "PictureFiles.h"
#include "PictureLoader.h"
#include "PngDecoder.h"
#include "StatisticsCheck.h"
#include "TilePicture.h"
#include "WebpDecoder.h"
#include "YuvPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
// Smooth colour fields with a translucent corner: what a photograph or a rendered wallpaper
// looks like to a resampler.
QImage Smooth(int width, int height, bool translucent) {
    QImage image(width, height, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = int(128 + 100 * std::sin(x / 37.0 + y / 53.0));
            const int g = int(128 + 100 * std::cos(x / 29.0 - y / 41.0));
            const int b = (x + y) * 255 / (width + height);
            const int a = translucent ? std::min(255, 40 + (x + y) / 3) : 255;
            image.setPixel(x, y, qRgba(r, g, b, a));
        }
    return image;
}

// Each pixel the rounded mean of the factor × factor block it stands for (fewer pixels at the
// edges); the factor the largest of 1, 2, 4 and 8 that leaves at least the size asked for.
QImage BoxReduced(const QImage& full, QSize atLeast) {
    int factor = 8;
    while (factor > 1 && ((full.width() + factor - 1) / factor < atLeast.width() ||
                          (full.height() + factor - 1) / factor < atLeast.height()))
        factor /= 2;
    QImage reduced((full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor,
                   QImage::Format_RGB32);
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x) {
            int r = 0, g = 0, b = 0, count = 0;
            for (int v = y * factor; v < std::min((y + 1) * factor, full.height()); ++v)
                for (int u = x * factor; u < std::min((x + 1) * factor, full.width()); ++u) {
                    const QRgb p = full.pixel(u, v);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++count;
                }
            reduced.setPixel(
                x, y,
                qRgb((r + count / 2) / count, (g + count / 2) / count, (b + count / 2) / count));
        }
    return reduced;
}

// The straightforward load: decode all, statistics, normalize the
// picture in place, then the scaled draw with rotation and gamma. Stretched pictures only.
// Drawn as built, a JPEG with an effect is drawn from the decode at the drawn size, and an opaque
// lossy WebP, HEIF, AVIF or JPEG XL picture from its full decode reduced by whole blocks, as the
// build does, with the statistics of the full decode.
QImage PlainLoad(const QString& path, const TTilePictureSettings& s, QSize desktop,
                 bool asBuilt = false) {
    TPictureLoader loader, reduced;
    if (!loader.Open(path) || !loader.Decode())
        return QImage();
    const bool effects = s.UseColorRotation || s.UseNormalizeBrightness;
    // JPEG, HEIF and AVIF pictures are reduced while they are decoded, the others by blocks of
    // the full decode.
    const QString suffix = QFileInfo(path).suffix();
    const bool reducedDecode = suffix == QLatin1String("jpg") || suffix == QLatin1String("heic") ||
                               suffix == QLatin1String("avif");
    const bool fromReduced = asBuilt && effects && reducedDecode;
    if (fromReduced && (!reduced.Open(path) || !reduced.Decode(desktop)))
        return QImage();
    QImage& full = loader.Image();
    QImage boxReduced;
    const bool blockReduced = QFileInfo(path).completeBaseName() == QLatin1String("smooth") &&
                              !reducedDecode && suffix != QLatin1String("png");
    if (asBuilt && effects && blockReduced)
        boxReduced = BoxReduced(full, desktop);
    QImage& picture = fromReduced ? reduced.Image() : !boxReduced.isNull() ? boxReduced : full;
    const TBgraPixels pixels{picture.bits(), picture.width(), picture.height(),
                             picture.bytesPerLine()};
    TColorRotation rotation;
    if (effects) {
        const TColorStatistics st = GetPictureColorStatistics(
            {full.bits(), full.width(), full.height(), full.bytesPerLine()});
        if (s.UseColorRotation)
            rotation =
                ColorRotationAngles(s.FillingColor, st.AverageRed, st.AverageGreen, st.AverageBlue);
        if (s.UseNormalizeBrightness)
            NormalizePictureBrightness(pixels, s.NormalizeBrightnessMethod, st.AverageMinimum,
                                       st.AverageMiddle, st.AverageMaximum,
                                       s.NormalizeBrightnessLevel);
    }
    QImage fitted(desktop, FittedPictureFormat);
    fitted.fill(
        qRgb(ColorRed(s.FillingColor), ColorGreen(s.FillingColor), ColorBlue(s.FillingColor)));
    if (!DrawScaledBicubic(picture, fitted, desktop, MakeImageAttributes(rotation, s.Gamma)))
        return QImage();
    return fitted;
}

struct TDifference {
    int Largest = 256;
    double Mean = 256.0;
};

TDifference Compare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return {};
    TDifference d{0, 0.0};
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int diff : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                d.Largest = std::max(d.Largest, std::abs(diff));
                sum += std::abs(diff);
            }
        }
    d.Mean = double(sum) / (3.0 * double(a.width()) * double(a.height()));
    return d;
}

quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint32(uchar(c));
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(Crc32(body), crc.data());
    return chunk + body + crc;
}

struct TEffect {
    const char* Name;
    bool Normalize;
    const char* Method;
    double Level;
    bool Rotate;
    int Gamma;
};

class PicturePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FunStatContext.Reset(fsPerfect);
        settings.FillingColor = RGBColor(200, 40, 90);
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // The same smooth picture in every format the program decodes itself; of HEIF, AVIF and
    // JPEG XL, where the build reads them, one of each road: planes (HEIF), runs (JPEG XL), and
    // whole with transparency (AVIF).
    QStringList Pictures() {
        QStringList pictures = {
            Write("smooth.jpg", EncodePicture(Smooth(640, 480, false), "jpeg", 95)),
            Write("smooth.png", EncodePicture(Smooth(640, 480, false), "png")),
            Write("alpha.png", EncodePicture(Smooth(640, 480, true), "png")),
            Write("smooth.webp", EncodePicture(Smooth(640, 480, false), "webp", 90)),
            Write("alpha.webp", EncodePicture(Smooth(640, 480, true), "webp", 100))};
        const TPictureExtensions extensions(PictureDecoderFormats());
        for (const auto& [name, translucent] : {std::pair{"smooth.heic", false},
                                                std::pair{"smooth.jxl", false},
                                                std::pair{"translucent.avif", true}}) {
            if (extensions.IsPictureFile(QString::fromLatin1(name)))
                pictures << TFormatFixtures::Instance().Encode(QString::fromLatin1(name),
                                                               Smooth(640, 480, translucent));
        }
        return pictures;
    }
    QImage Load(const QString& path, QSize desktop) {
        QImage fitted;
        double skew = 0.0, factor = 0.0;
        LoadTilePictureToBitmap(path, settings, desktop.height(), desktop.width(), fitted, skew,
                                factor);
        return fitted;
    }

    QTemporaryDir dir;
    TTilePictureSettings settings;
};

// The PNG decoder against Qt's reader of the same files, row by row and whole: 8 and 16 bits a
// channel, transparency, grey and palette files give the same pixels.
TEST(PngDecoder, GivesThePixelsOfQtsReader) {
    const QImage smooth = Smooth(97, 61, true);
    const std::pair<const char*, QImage> pictures[] = {
        {"opaque", smooth.convertToFormat(QImage::Format_RGB32)},
        {"translucent", smooth},
        {"16-bit", smooth.convertToFormat(QImage::Format_RGBA64)},
        {"grey", smooth.convertToFormat(QImage::Format_Grayscale8)},
        {"palette", smooth.convertToFormat(QImage::Format_Indexed8)},
    };
    for (const auto& [name, picture] : pictures) {
        const QByteArray png = EncodePicture(picture, "png");
        const QImage read = QImage::fromData(png);
        const QImage expected = read.convertToFormat(read.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32);
        QBuffer rowsDevice, wholeDevice;
        rowsDevice.setData(png);
        wholeDevice.setData(png);
        ASSERT_TRUE(rowsDevice.open(QIODevice::ReadOnly) && wholeDevice.open(QIODevice::ReadOnly));
        TPngDecoder rows(rowsDevice), whole(wholeDevice);
        ASSERT_TRUE(rows.Open()) << name << ": " << rows.ErrorText().toStdString();
        ASSERT_EQ(rows.Size(), expected.size()) << name;
        EXPECT_EQ(rows.Translucent(), read.hasAlphaChannel()) << name;
        for (int y = 0; y < expected.height(); ++y) {
            const uchar* row = rows.NextRow();
            ASSERT_NE(row, nullptr) << name << ", row " << y;
            ASSERT_EQ(std::memcmp(row, expected.constScanLine(y), size_t(expected.width()) * 4), 0)
                << name << ", row " << y;
        }
        EXPECT_EQ(rows.NextRow(), nullptr) << name;
        ASSERT_TRUE(whole.Open()) << name;
        const bool compact = !read.hasAlphaChannel();
        EXPECT_EQ(whole.DecodeImage(compact),
                  compact ? expected.convertToFormat(QImage::Format_BGR888) : expected)
            << name;
    }
}

// A lossy WebP held as its planes makes, row by row, exactly the pixels libwebp makes of it, and
// the same colour sums: odd and even sizes, a single pixel, row and column. Noise, so that every
// step of the chroma interpolation shows. A lossless WebP has no planes.
TEST(WebpPlanes, MakeTheRowsOfLibwebp) {
    for (const QSize size : {QSize(97, 61), QSize(96, 60), QSize(1, 1), QSize(2, 2), QSize(3, 5),
                             QSize(17, 1), QSize(1, 9)}) {
        const QByteArray webp = EncodePicture(NoisePicture(size, 17), "webp", 90);
        const auto* data = reinterpret_cast<const uchar*>(webp.constData());
        TWebpDecoder decoder;
        ASSERT_TRUE(decoder.Open(data, webp.size())) << size.width() << "x" << size.height();
        ASSERT_TRUE(decoder.Lossy());
        QImage expected = decoder.Decode(size, false);
        const std::unique_ptr<TYuvPicture> planes = decoder.DecodePlanes();
        ASSERT_FALSE(expected.isNull());
        ASSERT_TRUE(planes);
        ASSERT_EQ(planes->Size(), size);
        std::vector<uchar> scratch(size_t(planes->ScratchBytes()));
        for (int y = 0; y < size.height(); ++y)
            ASSERT_EQ(std::memcmp(planes->Row(y, scratch.data()), expected.constScanLine(y),
                                  size_t(size.width()) * 4),
                      0)
                << size.width() << "x" << size.height() << ", row " << y;
        TColorSums made;
        planes->AddColorSums(made);
        ExpectStatisticsOf(expected, made);
    }
    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    const QByteArray lossless = EncodePicture(grey, "webp", 100);
    TWebpDecoder decoder;
    ASSERT_TRUE(
        decoder.Open(reinterpret_cast<const uchar*>(lossless.constData()), lossless.size()));
    EXPECT_FALSE(decoder.Lossy());
    EXPECT_FALSE(decoder.DecodePlanes());
}

// A held picture as rows made on demand.
class TImageRows final : public TPictureRowSource {
public:
    explicit TImageRows(QImage image) : m_image(std::move(image)) {}
    QSize Size() const override { return m_image.size(); }
    qsizetype ScratchBytes() const override { return 0; }
    const uchar* Row(int y, uchar*) const override { return m_image.constScanLine(y); }

private:
    QImage m_image;
};

// Rows made smaller by whole blocks give each block's rounded mean, whole blocks and the partial
// ones at the right and bottom edges alike; a factor that is no power of two is taken down to one.
TEST(BoxReducedRows, GiveTheMeansOfTheirBlocks) {
    const QImage noise = NoisePicture(QSize(19, 11), 5);
    const TImageRows rows(noise);
    for (const auto& [factor, atLeast] : {std::pair{2, QSize(10, 6)}, std::pair{4, QSize(5, 3)},
                                          std::pair{8, QSize(3, 2)}, std::pair{3, QSize(10, 6)}}) {
        const TBoxReducedRows reduced(rows, factor);
        const QImage expected = BoxReduced(noise, atLeast);
        ASSERT_EQ(reduced.Size(), expected.size()) << factor;
        std::vector<uchar> scratch(size_t(reduced.ScratchBytes()));
        for (int y = 0; y < expected.height(); ++y)
            ASSERT_EQ(std::memcmp(reduced.Row(y, scratch.data()), expected.constScanLine(y),
                                  size_t(expected.width()) * 4),
                      0)
                << "factor " << factor << ", row " << y;
    }
}

// Drawn from the same decode as the build, with the same statistics: only the normalization's
// place differs, and the pixels must not.
TEST_F(PicturePathsTest, NormalizingWhileDrawingGivesThePixelsOfNormalizingFirst) {
    const TEffect effects[] = {
        {"balanced brightening", true, "Balanced scaling", 0.9, false, 100},
        {"balanced darkening", true, "balanced SCALING", 0.1, false, 100},
        {"direct", true, "Direct scaling", 0.7, false, 100},
        {"mirrored brightening", true, "Mirrored scaling", 0.95, false, 100},
        {"mirrored darkening", true, "Mirrored scaling", 0.2, false, 100},
        {"rotation and gamma", false, "", 0.5, true, 150},
        {"all", true, "Balanced scaling", 0.8, true, 70},
    };
    for (const QString& path : Pictures()) {
        for (const TEffect& e : effects) {
            settings.UseNormalizeBrightness = e.Normalize;
            settings.NormalizeBrightnessMethod = QString::fromLatin1(e.Method);
            settings.NormalizeBrightnessLevel = e.Level;
            settings.UseColorRotation = e.Rotate;
            settings.Gamma = e.Gamma;
            for (const QSize desktop : {QSize(300, 225), QSize(1024, 768)}) {
                const QImage fitted = Load(path, desktop);
                ASSERT_FALSE(FunStatContext.Failed())
                    << path.toStdString() << ", " << e.Name << ": "
                    << FunStatContext.Description.toStdString() << " "
                    << FunStatContext.Parameter2.toStdString();
                const TDifference d = Compare(fitted, PlainLoad(path, settings, desktop, true));
                EXPECT_LE(d.Largest, 1) << path.toStdString() << ", " << e.Name;
            }
        }
    }
}

// Without effects a JPEG or WebP is decoded at a reduced size (1/4 and 1/2 here) and a PNG
// streams its rows; with an effect a JPEG is still drawn from the reduced decode, a lossy WebP
// from its rows reduced by blocks: the picture must look as the full decode scaled down does.
TEST_F(PicturePathsTest, ReducedDecodesLookLikeTheFullDecodeScaledDown) {
    for (const QString& path : Pictures()) {
        for (const QSize desktop : {QSize(160, 120), QSize(300, 225)}) {
            for (const bool effects : {false, true}) {
                settings.UseNormalizeBrightness = settings.UseColorRotation = effects;
                settings.NormalizeBrightnessMethod = QStringLiteral("Balanced scaling");
                settings.NormalizeBrightnessLevel = 0.8;
                const QImage fitted = Load(path, desktop);
                ASSERT_FALSE(FunStatContext.Failed()) << path.toStdString();
                const TDifference d = Compare(fitted, PlainLoad(path, settings, desktop));
                if (path.endsWith(QLatin1String(".png"))) {
                    EXPECT_LE(d.Largest, effects ? 1 : 0) << path.toStdString();
                } else {
                    EXPECT_LE(d.Largest, 8) << path.toStdString() << " at " << desktop.width();
                    EXPECT_LE(d.Mean, 1.0) << path.toStdString() << " at " << desktop.width();
                }
            }
        }
    }
}

// Broken files on each road (rows streamed, whole picture, reduced decode): the usual failure
// and no fitted picture; under the sanitizers, no bad memory access either. The PNG's picture
// data is flipped (its checksum no longer matches), the WebP's first partition overlong.
TEST_F(PicturePathsTest, DamagedPngAndWebpFail) {
    const QByteArray png = EncodePicture(Smooth(320, 240, false), "png");
    const QByteArray webp = EncodePicture(Smooth(320, 240, false), "webp", 90);
    QByteArray pngFlipped = png;
    for (qsizetype i = png.indexOf("IDAT") + 200; i < png.indexOf("IDAT") + 260; ++i)
        pngFlipped[i] = char(~pngFlipped[i]);
    // The first partition said to be longer than the whole file.
    QByteArray webpOverlong = webp;
    const qsizetype frame = webp.indexOf("VP8 ") + 8;
    ASSERT_GT(frame, 8);
    webpOverlong[frame] = char(webpOverlong[frame] | 0xE0);
    webpOverlong[frame + 1] = char(0xFF);
    webpOverlong[frame + 2] = char(0xFF);
    const std::pair<const char*, QByteArray> files[] = {
        {"cut.png", png.left(png.size() * 2 / 3)}, {"flipped.png", pngFlipped},
        {"header-only.png", png.left(33)},         {"cut.webp", webp.left(webp.size() * 2 / 3)},
        {"overlong.webp", webpOverlong},           {"header-only.webp", webp.left(30)},
    };
    for (const auto& [name, bytes] : files) {
        const QString path = Write(QString::fromLatin1(name), bytes);
        for (const bool effects : {false, true}) {
            settings.UseNormalizeBrightness = effects;
            settings.NormalizeBrightnessMethod = DirectScalingMethod;
            FunStatContext.Reset(fsPerfect);
            EXPECT_TRUE(Load(path, QSize(160, 120)).isNull()) << name;
            EXPECT_EQ(FunStatContext.Description, "Failed to load picture.") << name;
            EXPECT_EQ(FunStatContext.Parameter1, path);
        }
    }
}

// An interlaced PNG (Adam7: seven passes over the picture) made by hand: 8-bit red, green, blue
// and, for a picture with transparency, alpha; every scanline unfiltered.
QByteArray InterlacedPng(const QImage& picture) {
    const int w = picture.width(), h = picture.height();
    const bool alpha = picture.hasAlphaChannel();
    struct TPass {
        int X, Y, Dx, Dy;
    };
    const TPass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const TPass& p : passes) {
        if (p.X >= w || p.Y >= h)
            continue;
        for (int y = p.Y; y < h; y += p.Dy) {
            raw.append('\0');
            for (int x = p.X; x < w; x += p.Dx) {
                const QRgb c = picture.pixel(x, y);
                raw.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
                if (alpha)
                    raw.append(char(qAlpha(c)));
            }
        }
    }
    QByteArray header(13, '\0');
    qToBigEndian(quint32(w), header.data());
    qToBigEndian(quint32(h), header.data() + 4);
    header[8] = 8;             // bits per channel
    header[9] = alpha ? 6 : 2; // red, green, blue (, alpha)
    header[12] = 1;            // Adam7
    // qCompress puts the length before the zlib stream.
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) +
           PngChunk("IDAT", qCompress(raw).mid(4)) + PngChunk("IEND", QByteArray());
}

// Interlaced files come whole, never as rows, opaque or not; the pixels are those of the same
// picture stored plainly, with and without effects.
TEST_F(PicturePathsTest, InterlacedPngsDecodeWhole) {
    for (const bool translucent : {false, true}) {
        const QImage picture = Smooth(203, 157, translucent);
        const QString interlaced = Write("interlaced.png", InterlacedPng(picture));
        const QString plain = Write("plain.png", EncodePicture(picture, "png"));
        TPictureLoader loader;
        ASSERT_TRUE(loader.Open(interlaced));
        EXPECT_EQ(loader.Rows(), nullptr);
        ASSERT_TRUE(loader.Decode());
        EXPECT_EQ(loader.Image(), picture);
        for (const bool effects : {false, true}) {
            SCOPED_TRACE(std::string(translucent ? "translucent" : "opaque") +
                         (effects ? ", effects" : ""));
            settings.UseNormalizeBrightness = settings.UseColorRotation = effects;
            settings.NormalizeBrightnessMethod = QStringLiteral("Balanced scaling");
            const QImage fitted = Load(interlaced, QSize(160, 120));
            ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.Parameter2.toStdString();
            EXPECT_EQ(Compare(fitted, Load(plain, QSize(160, 120))).Largest, 0);
        }
    }
}

// A header may claim any size: it is refused on its word, before anything that size is
// allocated, whether the rows would have been streamed or held.
TEST_F(PicturePathsTest, PngClaimingAHugeSizeIsRefusedUnread) {
    QByteArray header(13, '\0');
    qToBigEndian(quint32(50000), header.data());
    qToBigEndian(quint32(50000), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // red, green, blue
    const QByteArray idat = EncodePicture(Smooth(8, 8, false), "png").mid(33);
    const QString path = Write("huge.png", "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + idat);
    for (const bool effects : {false, true}) {
        settings.UseColorRotation = effects;
        FunStatContext.Reset(fsPerfect);
        EXPECT_TRUE(Load(path, QSize(160, 120)).isNull());
        EXPECT_EQ(FunStatContext.Description, "Failed to load picture.");
        EXPECT_TRUE(FunStatContext.Parameter2.contains(QLatin1String("50000 x 50000")))
            << FunStatContext.Parameter2.toStdString();
    }
}
} // namespace
