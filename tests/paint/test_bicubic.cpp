/*
 * Checks the bicubic scaler, from its kernel's values to whole pictures drawn into a target. Most
 * tests fill a target with a known colour, call DrawScaledBicubic with a size, image attributes
 * and sometimes a thread count, and then inspect pixels. Expected results are exact where the
 * arithmetic settles them, and ranges where filtering leaves small ripples. The last test covers
 * arguments for which the call must return false.
 */
#include "Bicubic.h"
#include "ColorRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {
// Premultiplied ARGB is the target format the scaler accepts. The default fill is an unlikely
// colour, so pixels that weren't drawn can be told apart.
QImage Target(int width, int height, QRgb fill = qRgb(1, 2, 3)) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The fixed seed gives the same picture on every run, and the top byte keeps each pixel opaque.
QImage RandomPicture(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return image;
}

TEST(Bicubic, KernelIsKeys) {
    EXPECT_EQ(BicubicKernel(0.0), 1.0);
    EXPECT_EQ(BicubicKernel(1.0), 0.0);
    EXPECT_EQ(BicubicKernel(-2.0), 0.0);
    // With Keys' parameter at -0.5, the inner piece at 0.5 is 1.5 * 0.125 - 2.5 * 0.25 + 1 =
    // 0.5625. The outer piece at 1.5 dips to -0.0625. Such values are exact in binary, so
    // EXPECT_EQ is enough.
    EXPECT_EQ(BicubicKernel(0.5), 0.5625);
    EXPECT_EQ(BicubicKernel(-1.5), -0.0625);
    EXPECT_EQ(BicubicKernel(3.0), 0.0);
}

struct TScaleCase {
    int sourceWidth, sourceHeight, width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TScaleCase. Failures then read like "50x30 to 173x91".
void PrintTo(const TScaleCase& c, std::ostream* os) {
    *os << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height;
}

class BicubicScaleTest : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(BicubicScaleTest, ConstantColourStaysConstant) {
    const TScaleCase& c = GetParam();
    QImage source(c.sourceWidth, c.sourceHeight, QImage::Format_RGB32);
    source.fill(qRgb(201, 37, 118));
    for (int threads : {1, 2}) {
        // Three spare columns and two spare rows must keep the fill colour, which catches drawing
        // past the requested size.
        QImage target = Target(c.width + 3, c.height + 2);
        ASSERT_TRUE(DrawScaledBicubic(source, target, QSize(c.width, c.height), {}, threads));
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const QRgb expected =
                    x < c.width && y < c.height ? qRgb(201, 37, 118) : qRgb(1, 2, 3);
                // A flat colour survives only if the weights for each pixel add up to one, also at
                // the edges, where the kernel reaches outside the source.
                ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y << " " << threads;
            }
    }
}

// Shrinking, enlarging, one axis each way, a single row or column.
INSTANTIATE_TEST_SUITE_P(Sizes, BicubicScaleTest,
                         ::testing::Values(TScaleCase{997, 613, 320, 200},
                                           TScaleCase{50, 30, 173, 91},
                                           TScaleCase{640, 20, 64, 200}, TScaleCase{1, 1, 40, 30},
                                           TScaleCase{900, 1, 7, 5}, TScaleCase{3, 700, 2, 699}));

TEST(Bicubic, OneToOneIsAnExactCopy) {
    const QImage source = RandomPicture(731, 517, 7);
    QImage target = Target(731, 517);
    ASSERT_TRUE(DrawScaledBicubic(source, target, source.size(), {}));
    // The formats differ in name, but opaque pixels have the same four bytes in both, so rows can
    // be compared as memory.
    for (int y = 0; y < source.height(); ++y)
        ASSERT_EQ(std::memcmp(target.constScanLine(y), source.constScanLine(y), 731 * 4), 0) << y;
}

TEST(Bicubic, TwoThreadsDrawWhatOneDraws) {
    const QImage source = RandomPicture(1203, 877, 11);
    QImage one = Target(500, 700), two = Target(500, 700);
    ASSERT_TRUE(DrawScaledBicubic(source, one, QSize(451, 699), {}, 1));
    ASSERT_TRUE(DrawScaledBicubic(source, two, QSize(451, 699), {}, 2));
    // Equality covers the undrawn border too. Any seam or rounding difference where the threads
    // divide the work would break it.
    EXPECT_EQ(one, two);
}

// A one-pixel checkerboard is detail the smaller picture cannot hold: a filter that does not
// widen its kernel when shrinking samples it into stripes and moire.
TEST(Bicubic, ShrunkCheckerboardTurnsGrey) {
    QImage board(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // Both axes shrink about five times, so each target pixel has to average many squares.
    QImage target = Target(197, 151);
    ASSERT_TRUE(DrawScaledBicubic(board, target, target.size(), {}));
    double sum = 0.0;
    int lowest = 255, highest = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            // Black and white mix to grey, so one channel stands for all three.
            const int green = qGreen(target.pixel(x, y));
            sum += green;
            lowest = std::min(lowest, green);
            highest = std::max(highest, green);
        }
    EXPECT_NEAR(sum / (197.0 * 151.0), 127.5, 1.0);
    // The mean alone would also pass for stripes of black and white. The limits on single pixels
    // rule those out.
    EXPECT_GE(lowest, 120);
    EXPECT_LE(highest, 135);
}

TEST(Bicubic, TranslucentPixelsBlendOverTheTarget) {
    QImage source(2, 2, QImage::Format_ARGB32);
    source.fill(qRgba(255, 0, 0, 128));
    QImage target = Target(2, 2, qRgb(0, 0, 255));
    ASSERT_TRUE(DrawScaledBicubic(source, target, QSize(2, 2), {}));
    // Alpha 128 of 255 leaves 127 parts for the target: red is 255 * 128 / 255 = 128 and blue is
    // 255 * 127 / 255 = 127.
    EXPECT_EQ(target.pixel(1, 1), qRgb(128, 0, 127));

    // Hidden colour must not bleed: invisible green pixels beside opaque red ones.
    QImage mixed(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            mixed.setPixel(x, y, x % 2 ? qRgba(0, 255, 0, 0) : qRgba(255, 0, 0, 255));
    QImage over = Target(20, 20, qRgb(0, 0, 0));
    ASSERT_TRUE(DrawScaledBicubic(mixed, over, QSize(20, 20), {}));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Green exists only at alpha 0, so weighting colour by alpha before filtering removes
            // it entirely. Half the columns are opaque red, which over black gives about 128.
            ASSERT_EQ(qGreen(over.pixel(x, y)), 0);
            if (x > 0 && x < 19) { // the edge columns repeat an opaque one
                ASSERT_NEAR(qRed(over.pixel(x, y)), 128, 6);
            }
        }
}

TEST(Bicubic, EffectsApplyInTheDraw) {
    QImage grey(10, 10, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    // The percentage acts as an exponent over 100 on the channel scaled to 0..1: 255 * (128 /
    // 255)^2 is about 64, the square root gives about 181, and 100 changes nothing.
    const std::pair<int, int> gammas[] = {{200, 64}, {50, 181}, {100, 128}};
    for (const auto& [percent, channel] : gammas) {
        QImage target = Target(5, 5);
        ASSERT_TRUE(DrawScaledBicubic(grey, target, QSize(5, 5), MakeImageAttributes({}, percent)));
        EXPECT_EQ(target.pixel(2, 2), qRgb(channel, channel, channel)) << percent;
    }
    // Turned toward red: red gets green + blue, green and blue get minus red, clamped.
    QImage target = Target(5, 5);
    // From grey 128, red becomes 128 + 128 = 256 and is cut to 255, while green and blue become
    // -128 and are cut to 0.
    ASSERT_TRUE(DrawScaledBicubic(grey, target, QSize(5, 5),
                                  MakeImageAttributes(TColorRotation{-90, 0, 90}, 100)));
    EXPECT_EQ(target.pixel(4, 4), qRgb(255, 0, 0));
    // A quarter turn from red to green moves red into green.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(200, 0, 0));
    // The target still holds the previous result. The opaque source covers it, so no new fill is
    // needed.
    ASSERT_TRUE(DrawScaledBicubic(red, target, QSize(5, 5),
                                  MakeImageAttributes(TColorRotation{90, 0, 0}, 100)));
    EXPECT_EQ(target.pixel(0, 0), qRgb(0, 200, 0));
}

TEST(Bicubic, RefusesWhatItCannotDraw) {
    const QImage source = RandomPicture(10, 10, 1);
    QImage target = Target(10, 10);
    // Refused in turn: a size wider than the target, an empty size, a null source, a 16-bit source
    // and a target that isn't premultiplied ARGB.
    EXPECT_FALSE(DrawScaledBicubic(source, target, QSize(11, 10), {}));
    EXPECT_FALSE(DrawScaledBicubic(source, target, QSize(0, 10), {}));
    EXPECT_FALSE(DrawScaledBicubic(QImage(), target, QSize(5, 5), {}));
    EXPECT_FALSE(
        DrawScaledBicubic(source.convertToFormat(QImage::Format_RGB16), target, QSize(5, 5), {}));
    QImage wrong(10, 10, QImage::Format_RGB32);
    EXPECT_FALSE(DrawScaledBicubic(source, wrong, QSize(5, 5), {}));
}
} // namespace
