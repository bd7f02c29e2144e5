/*
 * Runs a table of picture and area sizes through the size calculation and checks the drawn size,
 * the stretch flag and the skew. Each row is one parameterized test named after its first field.
 * The rows probe the limits where the result switches between stretching to the whole area,
 * fitting with the aspect kept, and leaving the size alone.
 */
#include "FitPictureSize.h"

#include <gtest/gtest.h>

namespace {
struct TFitCase {
    const char* name;
    int pictureWidth, pictureHeight, areaWidth, areaHeight;
    // With -1 there is no minimum. With 300, a 200 x 200 picture keeps its size instead of being
    // enlarged.
    int minStretchSize;
    // Equality still stretches: a skew of 1.25 passes a maximum of 1.25, but 1.2500000000000002
    // does not. With -1.0 the skew sets no limit.
    double maxStretchSkew;
    bool stretch, fitBeforeTile;
    // Fitted sides are truncated: 1280 x 768 fitted to width 1024 gives 768 * 1024 / 1280 = 614.4,
    // hence 614.
    int drawnWidth, drawnHeight;
    bool stretched;
    // The larger aspect ratio divided by the smaller, so 600 x 800 on 1024 x 768 gives (4 / 3) /
    // (3 / 4) = 16 / 9. A picture without width or height reports 1.0.
    double skew;
};

// A 1024 x 768 desktop, minimum 300, maximum skew 120 %, stretch and fit before tile on, unless
// a case says otherwise.
const TFitCase FitCases[] = {
    {"SameAspectStretches", 800, 600, 1024, 768, 300, 1.2, true, true, 1024, 768, true, 1.0},
    {"DesktopSizeIsOneToOne", 1024, 768, 1024, 768, 300, 1.2, true, true, 1024, 768, true, 1.0},
    {"PortraitFits", 600, 800, 1024, 768, 300, 1.2, true, true, 576, 768, false, 16.0 / 9.0},
    {"PortraitFitOffShrinks", 600, 800, 1024, 768, 300, 1.2, true, false, 576, 768, false,
     16.0 / 9.0},
    {"BelowMinimumKeepsSize", 200, 200, 1024, 768, 300, 1.2, true, true, 200, 200, false,
     4.0 / 3.0},
    {"NoMinimumFits", 200, 200, 1024, 768, -1, 1.2, true, true, 768, 768, false, 4.0 / 3.0},
    {"NoMinimumFitOffKeepsSize", 200, 200, 1024, 768, -1, 1.2, true, false, 200, 200, false,
     4.0 / 3.0},
    {"AnySkewStretches", 600, 800, 1024, 768, 300, -1.0, true, true, 1024, 768, true, 16.0 / 9.0},
    {"StretchOffFits", 800, 600, 1024, 768, 300, 1.2, false, true, 1024, 768, false, 1.0},
    {"StretchAndFitOffKeepsSmall", 800, 600, 1024, 768, 300, 1.2, false, false, 800, 600, false,
     1.0},
    {"SkewEqualToMaximumStretches", 1280, 800, 1024, 800, 300, 1.25, true, true, 1024, 800, true,
     1.25},
    {"SkewJustAboveMaximumFits", 1280, 768, 1024, 768, 300, 1.25, true, true, 1024, 614, false,
     1.2500000000000002},
    {"WideBelowMinimumShrinks", 3000, 400, 1024, 768, 500, 1.2, true, true, 1024, 136, false,
     (3000.0 / 400.0) / (1024.0 / 768.0)},
    {"ProductsBeyond32Bits", 4000000, 3000000, 1024, 768, 300, 1.2, false, false, 1024, 768, false,
     1.0},
    {"ThinPictureShrinksToNothing", 3, 1000000000, 1024, 768, -1, 1.2, false, true, 0, 768, false,
     1.0 / ((3.0 / 1000000000.0) / (1024.0 / 768.0))},
    {"NoWidth", 0, 600, 1024, 768, 300, 1.2, true, true, 0, 0, false, 1.0},
    {"NoHeight", 800, -1, 1024, 768, 300, 1.2, true, true, 0, 0, false, 1.0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFitCase.
void PrintTo(const TFitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitPictureSizeTest : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitPictureSizeTest, DrawnSizeStretchAndSkew) {
    const TFitCase& c = GetParam();
    // No row expects -7, so an output that is never written fails the test.
    int width = -7, height = -7;
    double skew = -7.0;
    const bool stretched =
        FitPictureSize(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight, c.minStretchSize,
                       c.maxStretchSkew, c.stretch, c.fitBeforeTile, width, height, &skew);
    EXPECT_EQ(stretched, c.stretched);
    EXPECT_EQ(width, c.drawnWidth);
    EXPECT_EQ(height, c.drawnHeight);
    EXPECT_EQ(skew, c.skew); // exact: the stretch decision depends on the last bit

    // The skew output may be left out.
    int width2 = 0, height2 = 0;
    EXPECT_EQ(FitPictureSize(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight,
                             c.minStretchSize, c.maxStretchSkew, c.stretch, c.fitBeforeTile, width2,
                             height2),
              c.stretched);
    EXPECT_EQ(width2, c.drawnWidth);
    EXPECT_EQ(height2, c.drawnHeight);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FitPictureSizeTest, ::testing::ValuesIn(FitCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FitPictureSize, SkewShownInPercentTruncates) {
    int width = 0, height = 0;
    double skew = 0.0;
    FitPictureSize(600, 800, 1024, 768, 300, 1.2, true, true, width, height, &skew);
    // 16 / 9 * 100 is 177.77..., which rounding would turn into 178.
    EXPECT_EQ(int(skew * 100), 177);
}
} // namespace
