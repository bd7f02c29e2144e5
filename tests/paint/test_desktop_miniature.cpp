/*
 * Paints the miniature of a desktop into an image and compares chosen pixels with the expected
 * colours. Each test takes its geometry from one fixed box, so the coordinates checked follow from
 * that box's numbers. The tests cover rectangles with and without a moving shape, ellipses, and a
 * doubled pixel ratio.
 */
#include "DesktopMiniature.h"
#include "DesktopPositionBox.h"

#include <gtest/gtest.h>

namespace {
// In order: background, place, moving shape, and the lines of frame and outlines.
const TMiniatureColors Colours{Qt::white, Qt::blue, Qt::gray, Qt::black};

// 1024 × 768 less 20 on each side: a 200 × 147 box, the calendar at (140, 22), 20 × 15.
TDesktopPositionBox Box(bool oval) {
    return ComputeDesktopPositionBox(QRect(0, 0, 1024, 768), 20, 0.7, 0.15, 0.1, 0.1, oval, 1.0);
}

TEST(DesktopMiniatureTest, PresentPlaceMovingShapeAndFrameInTheirColours) {
    const TDesktopPositionBox box = Box(false);
    // The point becomes the shape's middle: 50 - 10 = 40, 60 - 7 = 53.
    const QRect moving = box.MovingAt(QPoint(50, 60)); // (40, 53), 20 × 15
    const QImage image = PaintDesktopMiniature(box, &moving, Colours);
    ASSERT_EQ(image.size(), QSize(200, 147));
    const struct {
        QPoint at;
        QColor colour;
    } pixels[] = {
        {QPoint(0, 0), Qt::black},     {QPoint(199, 146), Qt::black}, // the frame
        {QPoint(100, 100), Qt::white}, {QPoint(150, 30), Qt::blue},
        {QPoint(140, 22), Qt::black},  {QPoint(159, 36), Qt::black}, // outline of the place
        {QPoint(160, 37), Qt::white},  {QPoint(50, 60), Qt::gray},
        {QPoint(40, 53), Qt::black},   {QPoint(59, 67), Qt::black},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();
    // With a null pointer no moving shape is drawn, so its former middle shows background.
    EXPECT_EQ(PaintDesktopMiniature(box, nullptr, Colours).pixelColor(50, 60), QColor(Qt::white));
}

TEST(DesktopMiniatureTest, WithTheOvalTheShapesAreEllipsesAroundTheCalendar) {
    // The diameter is the calendar's diagonal: the root of 20² + 15² is 25.
    const TDesktopPositionBox box = Box(true); // a circle of diameter 25 round (140, 22) 20 × 15
    const QImage image = PaintDesktopMiniature(box, nullptr, Colours);
    EXPECT_EQ(image.pixelColor(150, 29), QColor(Qt::blue)) << "centre";
    EXPECT_EQ(image.pixelColor(138, 17), QColor(Qt::white)) << "outside the circle's corner";
    EXPECT_EQ(image.pixelColor(150, 19), QColor(Qt::blue))
        << "beyond the calendar, inside the circle";
}

TEST(DesktopMiniatureTest, ADenseScreenGetsTheSameMiniatureAtItsPixelRatio) {
    const QImage image = PaintDesktopMiniature(Box(false), nullptr, Colours, 2.0);
    EXPECT_EQ(image.size(), QSize(400, 294));
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(200, 147));
    // pixelColor counts device pixels: (300, 60) is (150, 30) in the miniature, inside the place.
    EXPECT_EQ(image.pixelColor(300, 60), QColor(Qt::blue));
}
} // namespace
