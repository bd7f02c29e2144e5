/*
 * Checks the path gradient arithmetic and the pixels painted from it. A point is first turned into
 * a position, 0 on the edge and 1 at the centre, then the position into a premultiplied colour
 * from the eight stops. The tests take these two steps alone, use them as the reference for the
 * rendered image, and last compare that image with what a painter fills. Sample points are chosen
 * so that the expected values can be worked out by hand.
 */
#include "PathGradient.h"

#include "PaintQuality.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Red at the edge to blue at the centre, evenly through seven steps.
TPathGradient RedToBlue(bool ellipse, QRect bounds, QPoint center) {
    TPathGradient g;
    g.Ellipse = ellipse;
    g.Bounds = bounds;
    g.Center = center;
    for (size_t i = 0; i < 8; ++i) {
        // Whole-number division: stop 1 gets blue 36 and red 219, and the two add up to 255 at
        // every stop.
        const int blue = int(i) * 255 / 7;
        g.Colors[i] = qRgba(255 - blue, 0, blue, 255);
        g.Positions[i] = float(i) / 7;
    }
    return g;
}

TEST(PathGradient, PositionRunsAlongRaysFromTheCentre) {
    const TPathGradient rect = RedToBlue(false, QRect(0, 0, 200, 100), QPoint(50, 50));
    EXPECT_DOUBLE_EQ(PathGradientPosition(rect, 50, 50), 1);
    EXPECT_DOUBLE_EQ(PathGradientPosition(rect, 0, 50), 0);
    EXPECT_DOUBLE_EQ(PathGradientPosition(rect, 200, 50), 0);
    EXPECT_DOUBLE_EQ(PathGradientPosition(rect, 25, 50), 0.5) << "half way to the near edge";
    EXPECT_DOUBLE_EQ(PathGradientPosition(rect, 125, 50), 0.5) << "half way to the far edge";
    // Along x the point has gone 75 of the 150 to the right edge, along y only 10 of the 50 to the
    // top. The larger share counts, so the position is 1 - 0.5 and not 1 - 0.2.
    EXPECT_DOUBLE_EQ(PathGradientPosition(rect, 125, 40), 0.5) << "the nearer edge decides";
    EXPECT_LT(PathGradientPosition(rect, 201, 50), 0);

    const TPathGradient circle = RedToBlue(true, QRect(0, 0, 200, 200), QPoint(100, 100));
    EXPECT_DOUBLE_EQ(PathGradientPosition(circle, 100, 100), 1);
    EXPECT_NEAR(PathGradientPosition(circle, 100 + 50 * M_SQRT1_2, 100 + 50 * M_SQRT1_2), 0.5,
                1e-12);
    EXPECT_NEAR(PathGradientPosition(circle, 0, 100), 0, 1e-12);
    // The point is 80 from the centre on both axes, about 113 away, with a radius of 100. A
    // negative position marks a point outside the path.
    EXPECT_LT(PathGradientPosition(circle, 180, 180), 0) << "the box's corner is outside";

    // An off-centre point: the edge is 150 away to the right and 50 away to the left.
    const TPathGradient shifted = RedToBlue(true, QRect(0, 0, 200, 200), QPoint(50, 100));
    EXPECT_NEAR(PathGradientPosition(shifted, 125, 100), 0.5, 1e-12);
    EXPECT_NEAR(PathGradientPosition(shifted, 25, 100), 0.5, 1e-12);
}

TEST(PathGradient, FocusScalesWidenTheCentre) {
    for (bool ellipse : {false, true}) {
        SCOPED_TRACE(ellipse);
        TPathGradient g = RedToBlue(ellipse, QRect(0, 0, 200, 100), QPoint(100, 50));
        // The focus path is the outline shrunk by half around the centre, here x from 50 to 150
        // and y from 25 to 75. The ramp runs only between it and the edge, so x = 175 is half way
        // from 150 to 200.
        g.FocusScaleX = g.FocusScaleY = 0.5f;
        EXPECT_DOUBLE_EQ(PathGradientPosition(g, 125, 50), 1) << "inside the focus path";
        EXPECT_NEAR(PathGradientPosition(g, 175, 50), 0.5, 1e-9);
        EXPECT_NEAR(PathGradientPosition(g, 100, 12.5), 0.5, 1e-9);

        g.FocusScaleX = 0.5f;
        // The focus shrinks to a line from x = 50 to 150. Vertically the ramp has its full length
        // of 50 again, and y = 25 is its middle.
        g.FocusScaleY = 0;
        EXPECT_NEAR(PathGradientPosition(g, 175, 50), 0.5, 1e-5) << "x scaled by a half";
        EXPECT_NEAR(PathGradientPosition(g, 100, 25), 0.5, 1e-5) << "y by nothing";
        EXPECT_NEAR(PathGradientPosition(g, 100, 50), 1, 1e-5);

        g.FocusScaleX = g.FocusScaleY = 1;
        EXPECT_DOUBLE_EQ(PathGradientPosition(g, 190, 50), 1) << "all centre colour";
    }
}

TEST(PathGradient, PresetBlendInterpolatesBetweenPositions) {
    TPathGradient g = RedToBlue(false, QRect(0, 0, 10, 10), QPoint(5, 5));
    g.Colors = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255),    qRgba(0, 0, 255, 255),
                qRgba(0, 0, 0, 0),     qRgba(0, 0, 0, 0),        qRgba(0, 0, 0, 0),
                qRgba(0, 0, 0, 0),     qRgba(255, 255, 255, 128)};
    // Several stops share position 1, a band of no width. The lookup has to stop at the first of
    // them, blue, without dividing by that width.
    g.Positions = {0, 0.5f, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(PathGradientColor(g, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(PathGradientColor(g, 0.25), qRgba(128, 128, 0, 255));
    EXPECT_EQ(PathGradientColor(g, 0.5), qRgba(0, 255, 0, 255));
    EXPECT_EQ(PathGradientColor(g, 0.75), qRgba(0, 128, 128, 255));
    EXPECT_EQ(PathGradientColor(g, 1), qRgba(0, 0, 255, 255)) << "the bands after collapse";

    g.Positions = {0, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f, 1};
    EXPECT_EQ(PathGradientColor(g, 1), qPremultiply(qRgba(255, 255, 255, 128)));
    // Half way between the last two stops the straight mix is 128 with alpha 64, which
    // premultiplies to about 32. Premultiplying the stops before mixing would give 64.
    EXPECT_EQ(PathGradientColor(g, 0.975), qPremultiply(qRgba(128, 128, 128, 64)))
        << "straight colours mixed, then premultiplied";
}

TEST(PathGradient, RenderedPixelsTakeTheColourAtTheirCentre) {
    for (bool ellipse : {false, true}) {
        SCOPED_TRACE(ellipse);
        TPathGradient g = RedToBlue(ellipse, QRect(10, 20, 120, 80), QPoint(50, 70));
        g.FocusScaleX = 0.2f;
        g.FocusScaleY = ellipse ? 0.4f : 0.2f;
        const QImage image = RenderPathGradient(g);
        // Both edges get a pixel, x = 10 and x = 130, hence one more than the width and height of
        // the bounds.
        ASSERT_EQ(image.size(), QSize(121, 81));
        for (int j = 0; j < image.height(); j += 3) {
            for (int i = 0; i < image.width(); i += 3) {
                const double position = PathGradientPosition(g, 10 + i, 20 + j);
                // The image also has pixels outside the ellipse, where the position is negative;
                // they take the edge colour.
                const QRgb expected = PathGradientColor(g, std::clamp(position, 0.0, 1.0));
                const QRgb actual = image.pixel(i, j);
                ASSERT_NEAR(qRed(actual), qRed(expected), 1) << i << "," << j;
                ASSERT_NEAR(qBlue(actual), qBlue(expected), 1) << i << "," << j;
            }
        }
    }
    EXPECT_TRUE(RenderPathGradient(RedToBlue(true, QRect(0, 0, 0, 10), QPoint())).isNull());
}

TEST(PathGradient, FillCoversThePathOnly) {
    const QRgb grey = qRgb(100, 100, 100);
    for (bool ellipse : {false, true}) {
        SCOPED_TRACE(ellipse);
        const TPathGradient g = RedToBlue(ellipse, QRect(20, 30, 100, 60), QPoint(70, 60));
        QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(grey);
        {
            // The painter must be gone before the image is read, hence the inner block.
            QPainter painter(&image);
            SetHighQualityPainting(painter);
            FillPathGradient(painter, g);
        }
        EXPECT_EQ(image.pixel(70, 60), qRgb(0, 0, 255)) << "the centre colour";
        EXPECT_EQ(image.pixel(19, 60), grey);
        EXPECT_EQ(image.pixel(121, 60), grey);
        EXPECT_EQ(image.pixel(70, 29), grey);
        EXPECT_EQ(image.pixel(70, 91), grey);
        const QImage ramp = RenderPathGradient(g);
        // The ramp's pixel (0, 0) belongs at the bounds' corner (20, 30), so (45, 60) shows its
        // pixel (25, 30).
        EXPECT_EQ(image.pixel(45, 60), ramp.pixel(25, 30)) << "brush pixels land unmoved";
        if (ellipse) {
            EXPECT_EQ(image.pixel(21, 31), grey) << "outside the ellipse";
            EXPECT_NE(image.pixel(20, 60), grey) << "its antialiased edge";
        } else {
            EXPECT_EQ(image.pixel(20, 30), qRgb(255, 0, 0));
            EXPECT_NE(image.pixel(119, 89), grey);
            EXPECT_EQ(image.pixel(120, 60), grey) << "the right edge is not filled";
        }
    }
}
} // namespace
