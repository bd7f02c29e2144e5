/*
 * Checks the numbers behind two pickers without opening a window: the swatches and hints of a
 * stock-colour grid, and a small box standing for the desktop on which a calendar is placed by
 * mouse. ComputeDesktopPositionBox scales the work area down, MovingAt turns a mouse point into a
 * rectangle, and PositionOf turns that rectangle into a position from 0 to 1 on each axis.
 */
#include "ColorSwatchGrid.h"
#include "DesktopPositionBox.h"
#include "StockColors.h"

#include <gtest/gtest.h>

namespace {
TEST(ColorHintsTest, PanelHintOfAStockANonStockAndTheBlackColour) {
    const QString how = QStringLiteral(". (Double) Left click a color to open the stock-color "
                                       "dialog. Right click it to open the color dialog. Middle "
                                       "click it to set the default color.");
    // Red sits in the highest byte: 185 × 65536 + 110 × 256 + 25 = 12152345.
    EXPECT_EQ(GetColorPanelHint(RGBColor(185, 110, 25)),
              "Ochre (RGB 185-110-25; Decimal = 12152345; Hexadecimal = 0xB96E19)" + how);
    EXPECT_EQ(GetColorPanelHint(0), "Black (RGB 0-0-0; Decimal = 0; Hexadecimal = 0x000000)" + how);
    // A colour outside the stock list has no name, so its hint starts with the space before the
    // bracket.
    EXPECT_EQ(GetColorPanelHint(RGBColor(1, 2, 255)),
              " (RGB 1-2-255; Decimal = 66303; Hexadecimal = 0x0102FF)" + how);
}

TEST(ColorSwatchGridTest, TwelveByTwelveCellsOfTheStockColoursThenBlack) {
    const std::vector<TColorSwatch> grid = ColorSwatchGrid(QSize(400, 350), RGBColor(1, 2, 3));
    ASSERT_EQ(grid.size(), 144u);
    for (size_t k = 0; k < grid.size(); ++k) {
        SCOPED_TRACE(k);
        const int row = int(k) / 12;
        const int column = int(k) % 12;
        // Cells are 32 by 28 pixels apart and swatches 30 by 26, which leaves gaps of 2. Cell 87
        // is row 7, column 3, so it starts at (101, 201).
        EXPECT_EQ(grid[k].Rect, QRect(32 * column + 5, 28 * row + 5, 30, 26)) << "no small one";
        // The 133 stock colours end at row 11, column 0; the 11 cells after that are black.
        EXPECT_EQ(grid[k].Color, k < 133 ? CStockColors[k].Value : 0);
    }
    EXPECT_EQ(grid[87].Hint, "Ochre (RGB 185-110-25; Decimal = 12152345; Hexadecimal = 0xB96E19)");
    EXPECT_EQ(grid[143].Hint, "Black (RGB 0-0-0; Decimal = 0; Hexadecimal = 0x000000)");
}

TEST(ColorSwatchGridTest, SwatchesOfTheCurrentColourAreSmaller) {
    // Black is stock colour 0 and also fills the 11 spare cells, so 12 swatches shrink at once.
    const struct {
        TColor current;
        std::vector<size_t> small;
    } cases[] = {
        {RGBColor(185, 110, 25), {87}},
        {0, {0, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143}},
    };
    for (const auto& c : cases) {
        const std::vector<TColorSwatch> grid = ColorSwatchGrid(QSize(400, 350), c.current);
        std::vector<size_t> small;
        for (size_t k = 0; k < grid.size(); ++k) {
            if (grid[k].Rect.size() == QSize(22, 19))
                small.push_back(k);
            else
                EXPECT_EQ(grid[k].Rect.size(), QSize(30, 26)) << k;
        }
        EXPECT_EQ(small, c.small);
    }
    // A small swatch keeps its cell's top-left corner and shrinks from the right and bottom: cell
    // 140 still starts at (261, 313).
    EXPECT_EQ(ColorSwatchGrid(QSize(400, 350), 0)[140].Rect.topLeft(),
              QPoint(8 * 32 + 5, 11 * 28 + 5));
}

TEST(ColorSwatchGridTest, APanelTooSmallForItsCellsGivesEmptySwatches) {
    for (const QSize& panel : {QSize(10, 10), QSize(0, 0), QSize(-50, 12)})
        for (const TColorSwatch& swatch : ColorSwatchGrid(panel, 0))
            EXPECT_TRUE(swatch.Rect.isEmpty());
}

TEST(DesktopPositionBoxTest, TheDesktopAreaFitsIntoTheSquareWithoutEnlarging) {
    // The longer side is brought down to 200 at most and the other follows, cut to whole pixels:
    // 1024 × 768 less 20 on each side is 984 × 728, and 728 × 200 / 984 = 147.97 gives 147. The
    // offset centres the box in the square: (200 - 147) / 2 gives 26.
    const struct {
        QRect work;
        int margin;
        QSize box;
        QPoint offset;
    } cases[] = {
        {QRect(0, 0, 1024, 768), 20, QSize(200, 147), QPoint(0, 26)},
        {QRect(0, 0, 1920, 1080), 0, QSize(200, 112), QPoint(0, 44)},
        {QRect(100, 50, 600, 1000), 0, QSize(120, 200), QPoint(40, 0)},
        {QRect(0, 0, 150, 100), 0, QSize(150, 100), QPoint(25, 50)},
        {QRect(0, 0, 100, 900), 0, QSize(22, 200), QPoint(89, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work.width());
        const TDesktopPositionBox b =
            ComputeDesktopPositionBox(c.work, c.margin, 0.7, 0.15, 0.1, 0.1, false, 1.0);
        EXPECT_EQ(b.Box, c.box);
        EXPECT_EQ(b.Offset, c.offset);
        EXPECT_DOUBLE_EQ(b.ScaleX, double(c.box.width()) / b.Area.width());
        EXPECT_DOUBLE_EQ(b.ScaleY, double(c.box.height()) / b.Area.height());
    }
}

TEST(DesktopPositionBoxTest, PresentPlaceAndMovingSizeInBoxPixels) {
    // 984 × 728: the calendar at (689, 109) to (787, 182) in desktop pixels.
    const TDesktopPositionBox b =
        ComputeDesktopPositionBox(QRect(0, 0, 1024, 768), 20, 0.7, 0.15, 0.1, 0.1, true, 1.1);
    EXPECT_EQ(b.Area, QSize(984, 728));
    EXPECT_EQ(b.Current, QRect(140, 22, 20, 15));
    EXPECT_EQ(b.Moving, QSize(20, 15));
    // diagonal ceil(25) = 25, width ceil(27.5) = 28; halves truncate toward zero.
    EXPECT_EQ(b.CurrentOval, QRect(136, 17, 28, 25));
    // The rectangle is centred on the mouse with halves cut to whole pixels: 50 - 10 = 40 and 60 -
    // 7 = 53.
    EXPECT_EQ(b.MovingAt(QPoint(50, 60)), QRect(40, 53, 20, 15));
}

TEST(DesktopPositionBoxTest, AClickStoresTheClampedQuantisedPosition) {
    const TDesktopPositionBox b =
        ComputeDesktopPositionBox(QRect(0, 0, 1024, 768), 20, 0.7, 0.15, 0.1, 0.1, false, 1.0);
    // The top-left corner is held within the box, at most 200 - 20 = 180 across and 147 - 15 = 132
    // down, then divided by the box's size. At (199, 146) the rectangle starts at (189, 139) and
    // is pulled back to (180, 132).
    const struct {
        QPoint mouse;
        QPointF position;
    } cases[] = {
        {QPoint(50, 60), QPointF(40 / 200.0, 53 / 147.0)},
        {QPoint(0, 0), QPointF(0, 0)},                         // top-left, partly outside
        {QPoint(199, 146), QPointF(180 / 200.0, 132 / 147.0)}, // bottom-right
        {QPoint(199, 0), QPointF(180 / 200.0, 0)},             // top-right
        {QPoint(0, 146), QPointF(0, 132 / 147.0)},             // bottom-left
        {QPoint(-500, 900), QPointF(0, 132 / 147.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouse.x());
        EXPECT_EQ(b.PositionOf(b.MovingAt(c.mouse)), c.position);
    }
}

TEST(DesktopPositionBoxTest, BadInputKeepsThePositionWithinTheArea) {
    const struct {
        const char* what;
        QRect work;
        double sizeX;
        double sizeY;
    } cases[] = {
        {"calendar of the area's size", QRect(0, 0, 1024, 768), 1.0, 1.0},
        {"calendar larger than the area", QRect(0, 0, 300, 200), 2.5, 1.5},
        {"no area", QRect(0, 0, 0, 0), 0.1, 0.1},
        {"margins larger than the area", QRect(10, 10, 30, 25), 0.1, 0.1},
        {"sizes that are not numbers", QRect(0, 0, 800, 600), qQNaN(), qInf()},
        {"huge sizes", QRect(0, 0, 800, 600), 1e300, -1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TDesktopPositionBox b =
            ComputeDesktopPositionBox(c.work, 20, 0.5, 0.5, c.sizeX, c.sizeY, true, 1.5);
        EXPECT_GE(b.Box.width(), 1);
        EXPECT_GE(b.Box.height(), 1);
        for (const QPoint& mouse : {QPoint(0, 0), QPoint(100, 100), QPoint(199, 199)}) {
            const QPointF p = b.PositionOf(b.MovingAt(mouse));
            // A NaN fails each of these comparisons, so it cannot pass as a position in range.
            EXPECT_TRUE(p.x() >= 0 && p.x() <= 1 && p.y() >= 0 && p.y() <= 1) << p.x() << p.y();
        }
    }
    // A calendar as large as the area leaves no room to move, so a click away from the corner
    // still stores (0, 0).
    const TDesktopPositionBox full =
        ComputeDesktopPositionBox(QRect(0, 0, 1024, 768), 0, 0.5, 0.5, 1.0, 1.0, false, 1.0);
    EXPECT_EQ(full.PositionOf(full.MovingAt(QPoint(150, 100))), QPointF(0, 0));
}
} // namespace
