/*
 * Tests picture statistics, brightness normalization, colour rotation and the image attributes
 * built from a rotation and a gamma. TPicture holds pixels in memory and passes them on as a
 * TBgraPixels view, so a test can read back what was changed in place. The statistics and
 * normalization calls report failure through the shared FunStatContext, which the fixtures reset
 * before each test; the rotation and attribute tests use no fixture. Many results are compared
 * exactly, even floating-point ones, so a changed order of arithmetic or a rounding in place of a
 * truncation can show up here.
 */
#include "BrightnessNormalization.h"
#include "ColorMatrix.h"
#include "ColorRotation.h"
#include "ColorStatistics.h"
#include "FunStatContext.h"
#include "ImageAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {
// Pixels in memory with padding after each row, as a real picture may have.
struct TPicture {
    int width, height;
    // Bytes from the start of one row to the next; a width of 7 gives 7 x 4 + 12 = 40.
    qsizetype stride;
    std::vector<uchar> bytes;

    TPicture(int w, int h) : width(w), height(h), stride(qsizetype(w) * 4 + 12) {
        // Every byte starts as 0xEE, so a write that runs into the padding can be noticed
        // afterwards.
        bytes.assign(size_t(stride * h), 0xEE);
    }
    // There is no range check: x and y must lie inside the picture, or the pointer lands in
    // padding or outside the buffer.
    uchar* At(int x, int y) { return bytes.data() + stride * y + qsizetype(x) * 4; }
    void Fill(int b, int g, int r, int a = 255) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, b, g, r, a);
    }
    // Stores the channels in the order blue, green, red, alpha. The casts keep the low 8 bits, so
    // callers pass 0 to 255.
    void Set(int x, int y, int b, int g, int r, int a = 255) {
        uchar* p = At(x, y);
        p[0] = uchar(b);
        p[1] = uchar(g);
        p[2] = uchar(r);
        p[3] = uchar(a);
    }
    // The view points into bytes, so the picture must outlive it and changes made through the view
    // appear in At().
    TBgraPixels Pixels() { return {bytes.data(), width, height, stride}; }
};

class ColorEffectsTest : public ::testing::Test {
protected:
    // The status is shared by all tests in the program; without the reset a failure left by one
    // test would still be seen by the next.
    void SetUp() override { FunStatContext.Reset(fsPerfect); }
};

TEST_F(ColorEffectsTest, StatisticsOfGrey) {
    TPicture grey(7, 5);
    grey.Fill(64, 64, 64);
    const TColorStatistics s = GetPictureColorStatistics(grey.Pixels());
    EXPECT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(s.AverageRed, 64);
    EXPECT_EQ(s.AverageGreen, 64);
    EXPECT_EQ(s.AverageBlue, 64);
    // The sorted averages are fractions from 0 to 1, while the channel averages above are whole
    // numbers from 0 to 255.
    EXPECT_EQ(s.AverageMinimum, 64.0 / 255.0);
    EXPECT_EQ(s.AverageMiddle, 64.0 / 255.0);
    EXPECT_EQ(s.AverageMaximum, 64.0 / 255.0);
}

TEST_F(ColorEffectsTest, StatisticsSortChannelsAndTruncateAverages) {
    TPicture picture(2, 1);
    // The first pixel sorts to 10, 50, 200 and the second to 0, 128, 255. That gives sums of 10,
    // 178 and 455 for minimum, middle and maximum, whichever channel each value came from.
    picture.Set(0, 0, 10, 200, 50);
    picture.Set(1, 0, 255, 0, 128, 0); // alpha plays no part
    const TColorStatistics s = GetPictureColorStatistics(picture.Pixels());
    EXPECT_EQ(s.AverageRed, 89);
    EXPECT_EQ(s.AverageGreen, 100);
    // Blue sums to 10 + 255 = 265, and 132.5 is cut to 132. The sorted averages below keep their
    // fraction.
    EXPECT_EQ(s.AverageBlue, 132);
    EXPECT_EQ(s.AverageMinimum, 10.0 / 2.0 / 255.0);
    EXPECT_EQ(s.AverageMiddle, 178.0 / 2.0 / 255.0);
    EXPECT_EQ(s.AverageMaximum, 455.0 / 2.0 / 255.0);
}

// Big enough to be summed on two threads; the sums must still be exact.
TEST_F(ColorEffectsTest, StatisticsOfLargePictureMatchPlainSums) {
    TPicture picture(701, 603);
    quint64 red = 0, green = 0, blue = 0, low = 0, mid = 0, high = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The three patterns run at different rates, so the order of the channels changes from
            // pixel to pixel and the sorted sums differ from the channel sums.
            const int b = (x * 7 + y) % 256, g = (x * y) % 256, r = (x + y * 13) % 256;
            picture.Set(x, y, b, g, r);
            blue += quint64(b);
            green += quint64(g);
            red += quint64(r);
            int v[3] = {b, g, r};
            std::sort(v, v + 3);
            low += quint64(v[0]);
            mid += quint64(v[1]);
            high += quint64(v[2]);
        }
    const quint64 n = 701ull * 603ull;
    const TColorStatistics s = GetPictureColorStatistics(picture.Pixels());
    EXPECT_EQ(s.AverageRed, int(red / n));
    EXPECT_EQ(s.AverageGreen, int(green / n));
    EXPECT_EQ(s.AverageBlue, int(blue / n));
    // Divides by the count first and by 255 second. The comparison is exact, and another order of
    // division could differ in the last bit.
    EXPECT_EQ(s.AverageMinimum, double(low) / double(n) / 255.0);
    EXPECT_EQ(s.AverageMiddle, double(mid) / double(n) / 255.0);
    EXPECT_EQ(s.AverageMaximum, double(high) / double(n) / 255.0);
}

// An empty view is reported through the status, the description and the function name, while the
// returned statistics stay at zero.
TEST_F(ColorEffectsTest, StatisticsWithoutPixelsFail) {
    const TColorStatistics s = GetPictureColorStatistics(TBgraPixels{});
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.Description, "Failed to lock bitmap bits");
    EXPECT_EQ(FunStatContext.RaiseFunction, "GetPictureColorStatistics");
    EXPECT_EQ(s.AverageRed, 0);
    EXPECT_EQ(s.AverageMaximum, 0.0);
}

// One row of the normalization table. The picture is filled with one grey, so its three averages
// are equal and one expected channel value serves for blue, green and red.
struct TNormalizeCase {
    const char* name;
    int grey;
    QString method;
    // The wanted brightness as a fraction; values outside 1/255 to 1 are held at the nearer end.
    double level;
    // The expected return value, level divided by brightness: 0.5 / (64 / 255) = 1.9921875.
    double factor;
    int channel;
};

// For grey 64 at level 0.5, direct scaling gives 64 x 1.9921875 = 127.5, cut to 127. Balanced
// scaling uses the smaller factor 1.74317 and gives 111.56, cut to 111. Mirrored scaling shrinks
// the distance to white: 255 - 191 x 0.66754 = 127.5, again 127. An unknown method still returns
// the factor but leaves the pixels as they were.
const TNormalizeCase NormalizeCases[] = {
    {"GreyDirect", 64, DirectScalingMethod, 0.5, 1.9921875, 127},
    {"GreyBalanced", 64, BalancedScalingMethod, 0.5, 1.9921875, 111},
    {"GreyMirrored", 64, MirroredScalingMethod, 0.5, 1.9921875, 127},
    {"MethodCaseIgnored", 64, QStringLiteral("bALANCED SCALING"), 0.5, 1.9921875, 111},
    {"UnknownMethodKeepsPixels", 64, QStringLiteral("Sharpen"), 0.5, 1.9921875, 64},
    {"WhiteDirect", 255, DirectScalingMethod, 0.5, 0.5, 127},
    {"WhiteBalanced", 255, BalancedScalingMethod, 0.5, 0.5, 127},
    {"WhiteMirrored", 255, MirroredScalingMethod, 0.5, 0.5, 127},
    // Black: the brightness is held at 1/255, so the factor is at most 255.
    {"BlackDirectFullLevel", 0, DirectScalingMethod, 1.0, 255.0, 255},
    {"LevelClampedToOne", 255, DirectScalingMethod, 3.0, 1.0, 255},
};

// GoogleTest finds this overload through the namespace of the type and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const TNormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

class NormalizeTest : public ::testing::TestWithParam<TNormalizeCase> {
protected:
    // This fixture does not derive from ColorEffectsTest, so it needs its own reset.
    void SetUp() override { FunStatContext.Reset(fsPerfect); }
};

TEST_P(NormalizeTest, FactorAndChannels) {
    const TNormalizeCase& c = GetParam();
    TPicture picture(5, 3);
    // Alpha 77 differs from the grey values and from the default 255, so scaling or overwriting it
    // would be noticed.
    picture.Fill(c.grey, c.grey, c.grey, 77);
    const double average = c.grey / 255.0;
    const double factor =
        NormalizePictureBrightness(picture.Pixels(), c.method, average, average, average, c.level);
    EXPECT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(factor, c.factor);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uchar* p = picture.At(x, y);
            // ASSERT leaves the test at the first wrong pixel instead of reporting the same fault
            // for all 15.
            ASSERT_EQ(p[0], c.channel);
            ASSERT_EQ(p[1], c.channel);
            ASSERT_EQ(p[2], c.channel);
            ASSERT_EQ(p[3], 77); // alpha is never changed
        }
    // With 5 pixels in a row, index 20 is the first padding byte of row 0.
    EXPECT_EQ(picture.bytes[size_t(picture.width) * 4], 0xEE); // row padding untouched
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeTest, ::testing::ValuesIn(NormalizeCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Pins the plain arithmetic behind the table for grey 64 without calling the normalization: the
// factor, the reduced factor of balanced scaling and the ratio of mirrored scaling.
TEST_F(ColorEffectsTest, GreyNumbers) {
    const double brightness = 64.0 / 255.0;
    EXPECT_EQ(brightness, 0.25098039215686274);
    const double factor = 0.5 / brightness;
    EXPECT_EQ(int(factor * 100), 199);
    EXPECT_EQ((factor - 1.0) * (1.0 - brightness) + 1.0, 1.7431678921568627);
    EXPECT_EQ((1.0 - 0.5) / (1.0 - brightness), 0.6675392670157068);
}

TEST_F(ColorEffectsTest, BlackChannelsUnderEachMethod) {
    const double average = 0.5 / 1.99; // a factor of 1.99 at level 50
    TPicture picture(2, 1);
    picture.Set(0, 0, 0, 1, 0);
    picture.Set(1, 0, 2, 200, 255);
    double factor = NormalizePictureBrightness(picture.Pixels(), DirectScalingMethod, average,
                                               average, average, 0.5);
    // The factor comes from 0.5 / (0.5 / 1.99), where the last bits may differ, so this comparison
    // allows a few units of rounding.
    EXPECT_DOUBLE_EQ(factor, 1.99);
    EXPECT_EQ(picture.At(0, 0)[0], 1); // 0 and 1 both become trunc(1.99)
    EXPECT_EQ(picture.At(0, 0)[1], 1);
    EXPECT_EQ(picture.At(1, 0)[0], 3); // trunc(2 x 1.99)
    // 200 x 1.99 = 398 is held at 255 instead of wrapping round in a byte.
    EXPECT_EQ(picture.At(1, 0)[1], 255);
    EXPECT_EQ(picture.At(1, 0)[2], 255);

    TPicture black(1, 1);
    black.Fill(0, 0, 0);
    NormalizePictureBrightness(black.Pixels(), MirroredScalingMethod, average, average, average,
                               0.5);
    // Here x is about 0.66779, so black becomes 255 - 170.29 = 84.71, cut to 84. Counting 0 as 1,
    // as direct scaling does, would give 85.
    const double x = (1.0 - 0.5) / (1.0 - average);
    EXPECT_EQ(black.At(0, 0)[0], int(255.0 - 255.0 * x));

    // Darkening leaves black at 0.
    TPicture dark(1, 1);
    // The factor is 0.45 / 0.9 = 0.5, so 1 becomes 0.5 and is cut to 0, and 255 becomes 127.5 and
    // is cut to 127.
    dark.Set(0, 0, 0, 1, 255);
    NormalizePictureBrightness(dark.Pixels(), DirectScalingMethod, 0.9, 0.9, 0.9, 0.45);
    EXPECT_EQ(dark.At(0, 0)[0], 0);
    EXPECT_EQ(dark.At(0, 0)[1], 0);
    EXPECT_EQ(dark.At(0, 0)[2], 127);
}

// The factor for a pixel is E = (factor - 1) x (1 - D) + 1, where D is the mean of its middle and
// maximum channel divided by 255. White has D = 1, so E = 1 and it keeps its value; the darker the
// pixel, the closer E comes to the full factor.
TEST_F(ColorEffectsTest, BalancedBrighteningSparesBrightPixels) {
    const double average = 64.0 / 255.0; // factor 1.9921875 at level 50
    TPicture picture(3, 1);
    picture.Set(0, 0, 20, 20, 20);
    picture.Set(1, 0, 255, 255, 255);
    picture.Set(2, 0, 0, 100, 200); // middle 100, maximum 200: D = 150 / 255
    NormalizePictureBrightness(picture.Pixels(), BalancedScalingMethod, average, average, average,
                               0.5);
    EXPECT_EQ(picture.At(0, 0)[0], 38); // E = 1.9143688..., trunc(20 E)
    EXPECT_EQ(picture.At(1, 0)[0], 255);
    EXPECT_EQ(picture.At(2, 0)[0], 1);   // trunc(E) for 0, E = 1.4085477...
    EXPECT_EQ(picture.At(2, 0)[1], 140); // trunc(100 E)
    EXPECT_EQ(picture.At(2, 0)[2], 255); // 281 is held at 255
}

// The averages are passed as minimum, middle, maximum. The method name "none" matches no method,
// so the calls return the factor and the one picture can serve twice.
TEST_F(ColorEffectsTest, NormalizeGuardsTheAverages) {
    TPicture picture(1, 1);
    picture.Fill(100, 100, 100);
    // The middle is raised to the minimum and the maximum to the middle: brightness 0.5.
    EXPECT_EQ(
        NormalizePictureBrightness(picture.Pixels(), QStringLiteral("none"), 0.5, 0.1, 0.2, 0.25),
        0.5);
    // A brightness below 1/255 counts as 1/255; so does a level.
    EXPECT_EQ(
        NormalizePictureBrightness(picture.Pixels(), QStringLiteral("none"), 0.0, 0.0, 0.0, 0.0),
        1.0);
}

// The factor needs only the averages and the level, so 0.5 / 0.25 = 2 is returned even though the
// call is recorded as failed.
TEST_F(ColorEffectsTest, NormalizeWithoutPixelsFailsButReportsFactor) {
    EXPECT_EQ(NormalizePictureBrightness(TBgraPixels{}, DirectScalingMethod, 0.25, 0.25, 0.25, 0.5),
              2.0);
    EXPECT_EQ(FunStatContext.Description, "Failed to lock bitmap bits");
    EXPECT_EQ(FunStatContext.RaiseFunction, "NormalizePictureBrightness");
}

TEST(ColorRotation, AngleFunction) {
    // A difference of 255 stands for 90 degrees, so 3 gives 1.06 and becomes 1, while 1 gives 0.35
    // and becomes 0. The sign is kept, and two channel differences can lie up to 510 apart.
    const std::pair<int, int> cases[] = {{255, 90},   {1, 0},     {3, 1},       {-3, -1},
                                         {-255, -90}, {510, 180}, {-510, -180}, {0, 0}};
    for (const auto& [difference, angle] : cases)
        EXPECT_EQ(ColorRotationAngle(difference), angle) << difference;
}

TEST(ColorRotation, RedFillingOnGrey) {
    // Red lies 127 above the average, green and blue 128 below. Red is therefore 255 apart from
    // both, which gives 90 degrees either way, and green and blue do not turn against each other.
    const TColorRotation rotation = ColorRotationAngles(RGBColor(255, 0, 0), 128, 128, 128);
    EXPECT_EQ(rotation, (TColorRotation{-90, 0, 90}));
    EXPECT_EQ(ColorRotationAngles(RGBColor(12, 34, 56), 12, 34, 56), TColorRotation{});
}

TEST(ColorRotation, CombinedMatrixInSinglePrecision) {
    const TColorRotation rotation{30, -45, 90};
    const TColorMatrix matrix = ColorRotationMatrix(rotation);
    // The angles and products stay in double and are narrowed to float once, at the end. Narrowing
    // earlier could change the last bit, and the elements are compared exactly.
    const double rg = 30 * std::numbers::pi / 180, gb = -45 * std::numbers::pi / 180,
                 br = 90 * std::numbers::pi / 180;
    const float expected[5][5] = {
        {float(std::cos(rg) * std::cos(br)), float(std::sin(rg)), float(-std::sin(br)), 0, 0},
        {float(-std::sin(rg)), float(std::cos(rg) * std::cos(gb)), float(std::sin(gb)), 0, 0},
        {float(std::sin(br)), float(-std::sin(gb)), float(std::cos(gb) * std::cos(br)), 0, 0},
        {0, 0, 0, 1, 0},
        {0, 0, 0, 0, 1},
    };
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = 0; j < 5; ++j)
            EXPECT_EQ(matrix.M[i][j], expected[i][j]) << i << "," << j;
    // In double the sine of 30 degrees comes out just below 0.5; narrowing to float makes it
    // exactly 0.5.
    EXPECT_EQ(matrix.M[0][1], 0.5f);
    EXPECT_EQ(matrix.M[2][0], 1.0f);
}

TEST(ImageAttributes, MatrixOnlyForSomeRotation) {
    EXPECT_TRUE(MakeImageAttributes(TColorRotation{}, 100).IsNone());
    const TImageAttributes turned = MakeImageAttributes(TColorRotation{-90, 0, 90}, 100);
    EXPECT_TRUE(turned.UseColorMatrix);
    EXPECT_FALSE(turned.UseGamma);
    EXPECT_EQ(turned.ColorMatrix, ColorRotationMatrix(TColorRotation{-90, 0, 90}));
    // An angle beyond 180 drops the matrix altogether; it is not wrapped round to -179.
    EXPECT_FALSE(MakeImageAttributes(TColorRotation{181, 0, 0}, 100).UseColorMatrix);
}

TEST(ImageAttributes, GammaAsFraction) {
    // Percentages from 1 to 1000 are divided by 100, and both ends of the range are tested.
    const std::pair<int, float> used[] = {{1, 0.01f}, {50, 0.5f}, {250, 2.5f}, {1000, 10.0f}};
    for (const auto& [percent, gamma] : used) {
        const TImageAttributes attributes = MakeImageAttributes(TColorRotation{}, percent);
        EXPECT_TRUE(attributes.UseGamma) << percent;
        EXPECT_EQ(attributes.Gamma, gamma) << percent;
        EXPECT_FALSE(attributes.UseColorMatrix);
    }
    // 100 percent would change nothing, so gamma stays off, as it does for values outside 1 to
    // 1000.
    for (int percent : {100, 0, -5, 1001})
        EXPECT_FALSE(MakeImageAttributes(TColorRotation{}, percent).UseGamma) << percent;
}
} // namespace
