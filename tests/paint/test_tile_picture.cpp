/*
 * Runs pictures from a temporary directory through LoadTilePictureToBitmap and checks the fitted
 * image, the skew and the brightness factor that come back. A test typically writes a file,
 * adjusts the settings and calls Load, which leaves the results in the fixture's fields. Success
 * or failure is read from the global FunStatContext, which SetUp resets before each test but Load
 * itself does not. Expected pixels come from simple pictures whose scaling, blending or turning
 * can be worked out by hand, or from Qt's own reader.
 */
#include "BrightnessNormalization.h"
#include "FunStatContext.h"
#include "PictureFiles.h"
#include "TilePicture.h"

#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A picture whose every pixel differs from its neighbours, so that misplaced tiles show.
QImage Pattern(int width, int height) {
    // Up to 256 x 256, red and green are simply the pixel's x and y, so no two pixels share a
    // colour.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    return image;
}

class TilePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        FunStatContext.Reset(fsPerfect);
        settings.FillingColor = RGBColor(0, 0, 255);
    }
    QString Write(const QString& name, const QImage& image, const char* format = "png") {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and don't
        // compile in a function that returns a string.
        EXPECT_TRUE(WriteFile(path, EncodePicture(image, format, 100)));
        return path;
    }
    void Load(const QString& path, int width = 1024, int height = 768) {
        // Load takes the width first, but the function it calls takes the height first; swapping
        // them would still compile.
        LoadTilePictureToBitmap(path, settings, height, width, fitted, skew, factor);
    }
    void ExpectLoadFailure(const QString& path) {
        EXPECT_TRUE(FunStatContext.Failed());
        EXPECT_EQ(FunStatContext.Description, "Failed to load picture.");
        // The path ties the failure to this picture, so one left over from an earlier Load in the
        // same test can't pass for it.
        EXPECT_EQ(FunStatContext.Parameter1, path);
        EXPECT_EQ(FunStatContext.RaiseFunction, "LoadTilePictureToBitmap");
        EXPECT_TRUE(fitted.isNull());
    }

    QTemporaryDir dir;
    TTilePictureSettings settings;
    QImage fitted;
    // Both start at a value that no test expects, so a load that leaves them unset is noticed.
    double skew = -1.0;
    double factor = -1.0;
};

TEST_F(TilePictureTest, SmallPictureIsTiledUnscaled) {
    const QImage picture = Pattern(200, 200);
    Load(Write("small.png", picture));
    ASSERT_FALSE(FunStatContext.Failed());
    ASSERT_EQ(fitted.size(), QSize(1024, 768));
    EXPECT_EQ(fitted.format(), FittedPictureFormat);
    // The skew is the larger aspect ratio divided by the smaller: here 1024 / 768 for the desktop
    // over 1 for the square picture.
    EXPECT_EQ(skew, 4.0 / 3.0);
    EXPECT_EQ(factor, 0.0);
    // 6 columns and 4 rows, clipped at the right and bottom.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            ASSERT_EQ(fitted.pixel(x, y), picture.pixel(x % 200, y % 200)) << x << "," << y;
}

TEST_F(TilePictureTest, PortraitIsFittedThenTiledInTwoColumns) {
    Load(Write("portrait.png", Pattern(600, 800)));
    ASSERT_FALSE(FunStatContext.Failed());
    // The desktop's 1.333 over the picture's 600 / 800 = 0.75 gives 1.777. Truncating to 177
    // avoids comparing inexact doubles.
    EXPECT_EQ(int(skew * 100), 177);
    // Drawn 576 x 768; the second copy is clipped to 448 pixels.
    for (int y = 0; y < 768; y += 7)
        for (int x = 0; x < 448; ++x)
            ASSERT_EQ(fitted.pixel(576 + x, y), fitted.pixel(x, y)) << x << "," << y;
    // Guards the loop above, which a picture of one flat colour would pass as well.
    EXPECT_NE(fitted.pixel(575, 0), fitted.pixel(0, 0));
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            ASSERT_EQ(qAlpha(fitted.pixel(x, y)), 255);
}

TEST_F(TilePictureTest, SameAspectIsStretchedOverTheDesktop) {
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0)); // top-left quarter red
    Load(Write("same.png", picture));
    ASSERT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(skew, 1.0);
    EXPECT_EQ(fitted.pixel(0, 0), qRgb(255, 0, 0));
    // The scale is 1024 / 800 = 1.28, so the red quarter of 400 x 300 grows to 512 x 384. This
    // point lies just inside it, and x = 530 just beyond.
    EXPECT_EQ(fitted.pixel(500, 370), qRgb(255, 0, 0));
    EXPECT_EQ(fitted.pixel(530, 0), qRgb(0, 255, 0));
    EXPECT_EQ(fitted.pixel(1023, 767), qRgb(0, 255, 0));
}

TEST_F(TilePictureTest, FillingColourShowsThroughTransparency) {
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, 128));
    settings.MinStretchSize = -1;
    Load(Write("clear.png", picture), 100, 100);
    ASSERT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(fitted.pixel(10, 50), qRgb(0, 0, 255));
    // Alpha 128 keeps 128 of the red and lets 255 - 128 = 127 of the blue filling colour through.
    EXPECT_EQ(fitted.pixel(90, 50), qRgb(128, 0, 127));
}

TEST_F(TilePictureTest, EffectsReachThePixels) {
    QImage grey(50, 50, QImage::Format_RGB32);
    grey.fill(qRgb(64, 64, 64));
    const QString path = Write("grey.png", grey);
    settings.MinStretchSize = -1;

    settings.UseNormalizeBrightness = true;
    settings.NormalizeBrightnessMethod = DirectScalingMethod;
    settings.NormalizeBrightnessLevel = 0.5;
    Load(path, 50, 50);
    ASSERT_FALSE(FunStatContext.Failed());
    // Level 0.5 asks for 127.5, and the picture is a flat 64, so the factor is 127.5 / 64 =
    // 1.9921875. The scaled pixel, 127.5, is cut to 127.
    EXPECT_EQ(factor, 1.9921875);
    EXPECT_EQ(fitted.pixel(25, 25), qRgb(127, 127, 127));

    settings.UseNormalizeBrightness = false;
    settings.Gamma = 200;
    Load(path, 50, 50);
    EXPECT_EQ(factor, 0.0);
    EXPECT_EQ(fitted.pixel(25, 25), qRgb(16, 16, 16)); // (64 / 255)^2

    // Turned toward the red filling colour.
    QImage mid(50, 50, QImage::Format_RGB32);
    mid.fill(qRgb(128, 128, 128));
    // Back to an exponent of 1, so that the colour rotation is tested by itself.
    settings.Gamma = 100;
    settings.UseColorRotation = true;
    settings.FillingColor = RGBColor(255, 0, 0);
    Load(Write("mid.png", mid), 50, 50);
    ASSERT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(fitted.pixel(25, 25), qRgb(255, 0, 0));
}

// Every EXIF orientation shows the picture the way Qt's own reader turns it, drawn at full size
// and at a quarter (where the JPEG is decoded at a reduced scale).
TEST_F(TilePictureTest, ExifOrientationMatchesQt) {
    // Four different corner colours make each of the eight turns and mirrorings distinguishable.
    QImage quadrants(256, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            quadrants.setPixel(x, y,
                               x < 128 ? (y < 64 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                       : (y < 64 ? qRgb(0, 255, 0) : qRgb(255, 255, 255)));
    const QByteArray jpeg = EncodePicture(quadrants, "jpeg", 100);
    settings.MinStretchSize = -1;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QString path = dir.filePath(QStringLiteral("o%1.jpg").arg(orientation));
        ASSERT_TRUE(WriteFile(path, WithExifOrientation(jpeg, orientation)));
        QImageReader reader(path);
        // QImageReader ignores the EXIF orientation unless asked to apply it.
        reader.setAutoTransform(true);
        const QImage expected = reader.read();
        ASSERT_FALSE(expected.isNull());
        for (int divisor : {1, 4}) {
            // Taken from the turned picture, because orientations 5 to 8 swap the sides: 256 x 128
            // becomes 128 x 256, and a quarter of that is 32 x 64.
            const QSize size = expected.size() / divisor;
            Load(path, size.width(), size.height());
            ASSERT_FALSE(FunStatContext.Failed()) << orientation;
            ASSERT_EQ(fitted.size(), size) << orientation;
            // Orientation has to be applied before the aspects are compared; otherwise a picture
            // turned on its side would give 2 / 0.5 = 4.
            EXPECT_EQ(skew, 1.0);
            const int w = size.width(), h = size.height();
            for (const QPoint at :
                 {QPoint(3, 3), QPoint(w - 4, 3), QPoint(3, h - 4), QPoint(w - 4, h - 4)}) {
                // Scales the point back up: at a quarter, (60, 28) is compared with (240, 112).
                // The points keep clear of the quadrant borders, where JPEG mixes colours.
                const QRgb want = expected.pixel(at * divisor), got = fitted.pixel(at);
                EXPECT_NEAR(qRed(got), qRed(want), 8) << orientation << " / " << divisor;
                EXPECT_NEAR(qGreen(got), qGreen(want), 8) << orientation << " / " << divisor;
                EXPECT_NEAR(qBlue(got), qBlue(want), 8) << orientation << " / " << divisor;
            }
        }
    }
}

TEST_F(TilePictureTest, EmptyNameChangesNothing) {
    fitted = QImage(3, 3, FittedPictureFormat);
    const qint64 key = fitted.cacheKey();
    Load(QString());
    EXPECT_FALSE(FunStatContext.Failed());
    // An unchanged key shows that the image was neither replaced nor written to.
    EXPECT_EQ(fitted.cacheKey(), key);
    EXPECT_EQ(skew, 1.0);
    EXPECT_EQ(factor, 0.0);
}

TEST_F(TilePictureTest, FailuresLeaveNoFittedPicture) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray noHeight = EncodePicture(picture, "jpeg");
    // In a JPEG the frame header starts with the marker FF C0, two length bytes and a precision
    // byte, so the height is in bytes 5 and 6. Zeroing both leaves a file that begins like a
    // picture but declares no rows.
    noHeight[noHeight.indexOf("\xFF\xC0") + 5] = 0;
    noHeight[noHeight.indexOf("\xFF\xC0") + 6] = 0;
    const std::pair<const char*, QByteArray> files[] = {
        {"text.jpg", "not a picture"},
        {"no-height.jpg", noHeight},
    };
    for (const auto& [name, bytes] : files) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(WriteFile(path, bytes));
        // Starts from a valid image, so that a null one afterwards proves that the failed load
        // cleared it.
        fitted = QImage(3, 3, FittedPictureFormat);
        settings.UseNormalizeBrightness = true;
        settings.NormalizeBrightnessMethod = DirectScalingMethod;
        Load(path);
        ExpectLoadFailure(path);
        EXPECT_EQ(skew, 1.0);
        EXPECT_EQ(factor, 0.0);
    }
    fitted = QImage(3, 3, FittedPictureFormat);
    Load(dir.filePath("missing.png"));
    ExpectLoadFailure(dir.filePath("missing.png"));
}

// Thousands of pixels wide and one high: its drawn height truncates to 0.
TEST_F(TilePictureTest, PictureShrunkToNothingFails) {
    // Fitted to a width of 1024, the single row becomes 1024 / 5000 = 0.2 pixels high.
    QImage thin(5000, 1, QImage::Format_RGB32);
    thin.fill(Qt::green);
    const QString path = Write("thin.png", thin);
    fitted = QImage(3, 3, FittedPictureFormat);
    Load(path);
    ExpectLoadFailure(path);
    // The skew is still reported, since the picture could be read and fails just when it is to be
    // drawn.
    EXPECT_EQ(skew, 5000.0 / (1024.0 / 768.0));

    Load(Write("fine.png", Pattern(20, 20)), 0, 0); // no desktop to draw on
    EXPECT_TRUE(FunStatContext.Failed());
    EXPECT_TRUE(fitted.isNull());
}

// A 45-megapixel camera picture decodes to 182 MB, beyond Qt's own default limit of 128 MB.
TEST_F(TilePictureTest, CameraPicturesBuildWithAndWithoutNormalization) {
    QImage photo(8256, 5504, QImage::Format_RGB32);
    {
        // The inner block ends the painting before the photo is encoded and later released.
        QPainter painter(&photo);
        painter.fillRect(0, 0, 4128, 5504, QColor(200, 40, 40));
        painter.fillRect(4128, 0, 4128, 5504, QColor(40, 40, 200));
    }
    const QString png = dir.filePath("camera.png");
    ASSERT_TRUE(WriteFile(png, EncodePicture(photo, "png", 50)));
    const QString jpeg = dir.filePath("camera.jpg");
    ASSERT_TRUE(WriteFile(jpeg, EncodePicture(photo, "jpeg", 90)));
    // Frees the large bitmap before the loads decode their own.
    photo = QImage();
    for (const QString& path : {png, jpeg}) {
        for (const bool normalize : {false, true}) {
            SCOPED_TRACE((path + (normalize ? " normalized" : "")).toStdString());
            settings.UseNormalizeBrightness = normalize;
            settings.NormalizeBrightnessMethod = DirectScalingMethod;
            Load(path, 1920, 1080);
            ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.Parameter2.toStdString();
            ASSERT_EQ(fitted.size(), QSize(1920, 1080));
            // Fitted by height, a copy would be 1620 wide and x = 1800 would fall in the red half
            // of a second copy. Blue there shows that the picture is stretched over the whole
            // width.
            const QRgb left = fitted.pixel(100, 540), right = fitted.pixel(1800, 540);
            EXPECT_GT(qRed(left), qBlue(left) + 100);
            EXPECT_GT(qBlue(right), qRed(right) + 100);
            EXPECT_EQ(factor != 0.0, normalize);
        }
    }
}

TEST_F(TilePictureTest, PictureOverTheMemoryLimitIsToldWhy) {
    // A named object lives until the test ends; a temporary would be destroyed before Load runs.
    const TScopedPictureMemoryLimit limit(1 << 20);
    const QString path = Write("large.png", Pattern(1000, 800));
    Load(path);
    ExpectLoadFailure(path);
    // At 4 bytes a pixel, 1000 x 800 takes 3,200,000 bytes or 3.05 MB, which the message rounds up
    // to 4.
    EXPECT_EQ(FunStatContext.Parameter2, "The picture has 1000 x 800 pixels: it needs 4 MB of "
                                         "memory, more than the 1 MB a picture may take.");
}
} // namespace
