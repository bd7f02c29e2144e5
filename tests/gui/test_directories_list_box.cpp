/*
 * Paints single rows of the list box into images and reads back pixels, then sends mouse and key
 * events to the live widget and checks selection and flags. The box works on the fixture's
 * TDirectoryList through a pointer: a left press in a flag column changes the list, and entries
 * added to the list later are followed by Refresh. Column borders come from the box's own
 * RowGeometry, as the flag texts need different widths in different fonts; w1 is the line between
 * the flag columns and w2 the line before the path.
 */
#include "DirectoriesListBox.h"

#include "DirectoryList.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Six different colours, so a pixel's value alone tells which palette role painted it.
const QColor Window(255, 255, 255);
const QColor WindowText(0, 0, 128);
const QColor Highlight(192, 0, 0);
const QColor HighlightText(0, 255, 0);
const QColor ButtonFace(192, 192, 192);
const QColor ButtonText(128, 64, 0);

enum class RowState { Plain, Selected, SelectedFocused };

class DirectoriesListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flags are given as active, then recursive: row 0 is active only, row 1 recursive
        // only. Row 2 has both and a path of more than 300 letters, far wider than its column, to
        // test clipping.
        m_list.AddDirectory(QStringLiteral("/p/one"), true, false);
        m_list.AddDirectory(QStringLiteral("/p/two"), false, true);
        m_list.AddDirectory(QStringLiteral("/p/") + QString(300, u'W'), true, true);
        QPalette p = m_box.palette();
        p.setColor(QPalette::Base, Window);
        p.setColor(QPalette::Text, WindowText);
        p.setColor(QPalette::Highlight, Highlight);
        p.setColor(QPalette::HighlightedText, HighlightText);
        p.setColor(QPalette::Button, ButtonFace);
        p.setColor(QPalette::ButtonText, ButtonText);
        m_box.setPalette(p);
        m_box.SetDirectoryList(&m_list);
        m_box.resize(400, 200);
        m_box.show();
        h = m_box.RowHeight();
        // 2h and 4.5h, unless the flag texts need more in this font.
        const TDirectoryRowGeometry g = m_box.RowGeometry(QRect(0, 0, Width, h));
        w1 = g.ActiveWidth;
        w2 = g.RecursiveEnd;
    }

    QImage Row(int index, RowState state) const {
        QImage image(Width, h, QImage::Format_RGB32);
        // Magenta is in no palette role set here, so a pixel left unpainted fails the colour
        // checks.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        m_box.DrawItem(painter, QRect(0, 0, Width, h), index, state != RowState::Plain,
                       state == RowState::SelectedFocused);
        return image;
    }

    // Pixels of rect that differ from background: the text's ink.
    static QRect Ink(const QImage& image, const QRect& rect, const QColor& background) {
        // Starts as a null rectangle, which |= replaces by the first pixel found; without ink the
        // result stays empty. Otherwise it is the bounding box, and softened glyph edges count as
        // ink too.
        QRect ink;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y) != background)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

    QPoint RowPoint(int row, int x) const { return QPoint(x, row * h + h / 2); }

    void Press(Qt::MouseButton button, QPoint point) {
        // An item view gets its mouse events through the viewport, and the release leaves no
        // button held for the next press.
        QTest::mousePress(m_box.viewport(), button, Qt::NoModifier, point);
        QTest::mouseRelease(m_box.viewport(), button, Qt::NoModifier, point);
    }

    static constexpr int Width = 300;
    // Declared before the box that points to it, so it is destroyed after the box.
    TDirectoryList m_list;
    TDirectoriesListBox m_box;
    int h = 0;
    int w1 = 0;
    int w2 = 0;
};

TEST_F(DirectoriesListBoxTest, RowHeightIsTheFontHeightPlusFour) {
    EXPECT_EQ(h, m_box.fontMetrics().height() + 4);
    EXPECT_EQ(m_box.visualRect(m_box.model()->index(1, 0)),
              QRect(0, h, m_box.viewport()->width(), h));
}

TEST_F(DirectoriesListBoxTest, ColumnsGridAndPathColours) {
    const struct {
        RowState state;
        QColor background;
        QColor text;
    } cases[] = {{RowState::Plain, Window, WindowText},
                 {RowState::Selected, ButtonFace, ButtonText},
                 {RowState::SelectedFocused, Highlight, HighlightText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        const QImage row = Row(0, c.state);
        // The row's border pixels are left to the focus rectangle.
        const bool border = c.state == RowState::SelectedFocused;
        // For the focused row, y runs from 1 to h - 2, as the dotted rectangle alters pixels of
        // the first and last lines.
        for (int y = border ? 1 : 0; y < (border ? h - 1 : h); ++y) {
            EXPECT_EQ(row.pixelColor(w1, y), WindowText) << "line between the flags, y " << y;
            EXPECT_EQ(row.pixelColor(w2, y), WindowText) << "line before the path, y " << y;
        }
        for (int x = 0; x < Width && !border; ++x)
            EXPECT_EQ(row.pixelColor(x, h - 1), WindowText) << "bottom line, x " << x;
        EXPECT_NE(row.pixelColor(w1, h - 2), row.pixelColor(w1 + 1, h - 2));
        // Flag columns keep the window colours in every state; only the path is highlighted.
        EXPECT_EQ(row.pixelColor(1, 1), Window);
        EXPECT_EQ(row.pixelColor(w1 - 1, 1), Window);
        EXPECT_EQ(row.pixelColor(w1 + 1, 1), Window);
        EXPECT_EQ(row.pixelColor(w2 - 1, 1), Window);
        EXPECT_EQ(row.pixelColor(w2 + 1, 1), c.background);
        EXPECT_EQ(row.pixelColor(Width - 2, h - 2), c.background);
        const QRect ink = Ink(row, QRect(w2 + 1, 0, Width - w2 - 2, h - 1), c.background);
        EXPECT_FALSE(ink.isEmpty()) << "the path is drawn";
    }
}

TEST_F(DirectoriesListBoxTest, TextStartsAtTheInsetAndIsClippedToIt) {
    const QImage first = Row(0, RowState::Plain);  // Active, NR
    const QImage second = Row(1, RowState::Plain); // NA, Recurs
    const QImage longPath = Row(2, RowState::Plain);
    const struct {
        const QImage* image;
        int left;
        int right; // one past the column
    } columns[] = {{&first, 0, w1},   {&second, 0, w1},    {&first, w1, w2},
                   {&second, w1, w2}, {&first, w2, Width}, {&longPath, w2, Width}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.left);
        // Leaves out the grid lines at the sides and the bottom line, which would count as ink.
        // For the recursive column this is x from w1 + 1 to w2 - 1.
        const QRect inside(c.left + 1, 0, c.right - c.left - 1, h - 1);
        const QRect ink = Ink(*c.image, inside, Window);
        ASSERT_FALSE(ink.isEmpty());
        // The text origin is 3 pixels in; up to 2 more are allowed for a glyph's own empty left
        // margin.
        EXPECT_GE(ink.left(), c.left + 3);
        EXPECT_LE(ink.left(), c.left + 5) << "text starts 3 pixels in";
        EXPECT_GE(ink.top(), 2);
        EXPECT_LE(ink.bottom(), h - 3);
        EXPECT_LE(ink.right(), c.right - 4) << "clipped 3 pixels before the column's end";
    }
    // "Active" is wider than "NA", "Recurs" wider than "NR"; the long path reaches the clip.
    EXPECT_GT(Ink(first, QRect(1, 0, w1 - 1, h - 1), Window).width(),
              Ink(second, QRect(1, 0, w1 - 1, h - 1), Window).width());
    EXPECT_GT(Ink(second, QRect(w1 + 1, 0, w2 - w1 - 1, h - 1), Window).width(),
              Ink(first, QRect(w1 + 1, 0, w2 - w1 - 1, h - 1), Window).width());
    // In the 300 pixel row the clip allows ink up to x = 296, and the cut-off path must come to at
    // least 292.
    EXPECT_GE(Ink(longPath, QRect(w2 + 1, 0, Width - w2 - 1, h - 1), Window).right(), Width - 8);
}

TEST_F(DirectoriesListBoxTest, FocusRectangleOnlyAroundTheSelectedFocusedRow) {
    const QImage focused = Row(0, RowState::SelectedFocused);
    const QImage selected = Row(0, RowState::Selected);
    // Dotted: every other border pixel is inverted, starting at the top-left corner.
    EXPECT_EQ(focused.pixelColor(0, 0), QColor(0, 0, 0));
    // Inverting the white background gives black, at x = 0 and 2; the pixel between keeps its
    // colour.
    EXPECT_EQ(focused.pixelColor(1, 0), Window);
    EXPECT_EQ(focused.pixelColor(2, 0), QColor(0, 0, 0));
    EXPECT_EQ(focused.pixelColor(0, 2), QColor(0, 0, 0));
    EXPECT_EQ(selected.pixelColor(0, 0), Window);
    EXPECT_EQ(selected.pixelColor(2, 0), Window);
}

TEST_F(DirectoriesListBoxTest, PressesSelectAndToggleByColumn) {
    // The column borders are hit from both sides: x = w1 - 1 still belongs to the active flag, w1
    // to the recursive one, and w2 to the path, where a press only selects. The right and middle
    // buttons select without toggling.
    const struct {
        Qt::MouseButton button;
        int x;
        bool togglesActive;
        bool togglesRecursive;
    } cases[] = {
        {Qt::LeftButton, 0, true, false},    {Qt::LeftButton, w1 - 1, true, false},
        {Qt::LeftButton, w1, false, true},   {Qt::LeftButton, w2 - 1, false, true},
        {Qt::LeftButton, w2, false, false},  {Qt::RightButton, 0, false, false},
        {Qt::RightButton, w1, false, false}, {Qt::MiddleButton, w1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        m_box.SetItemIndex(0);
        // The flags are read before each press because toggles pile up in the list from case to
        // case. active != togglesActive is the old flag, inverted when a toggle is expected.
        const bool active = m_list.IsDirectoryActive(1);
        const bool recursive = m_list.IsDirectoryRecursive(1);
        Press(c.button, RowPoint(1, c.x));
        EXPECT_EQ(m_box.ItemIndex(), 1);
        EXPECT_EQ(m_list.IsDirectoryActive(1), active != c.togglesActive);
        EXPECT_EQ(m_list.IsDirectoryRecursive(1), recursive != c.togglesRecursive);
        EXPECT_EQ(m_list.IsDirectoryActive(0), true) << "other rows untouched";
    }

    Press(Qt::LeftButton, RowPoint(5, 0)); // below the last row
    EXPECT_EQ(m_box.ItemIndex(), 1);
    EXPECT_TRUE(m_list.IsDirectoryActive(0));
}

TEST_F(DirectoriesListBoxTest, NoDraggingAndTypingNeverMovesTheSelection) {
    m_box.show();
    m_box.setFocus();
    QTest::mousePress(m_box.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(0, w2 + 10));
    QMouseEvent move(QEvent::MouseMove, RowPoint(2, w2 + 10),
                     m_box.viewport()->mapToGlobal(RowPoint(2, w2 + 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_box.viewport(), &move);
    QTest::mouseRelease(m_box.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(2, w2 + 10));
    EXPECT_EQ(m_box.ItemIndex(), 0);

    // The text begins the path of row 1, so a built-in type-ahead search would select that row.
    QTest::keyClicks(&m_box, QStringLiteral("/p/t"));
    EXPECT_EQ(m_box.ItemIndex(), 0);
    QTest::keyClick(&m_box, Qt::Key_Down);
    EXPECT_EQ(m_box.ItemIndex(), 1) << "cursor keys still move";
}

TEST_F(DirectoriesListBoxTest, RefreshKeepsTheSelection) {
    m_box.SetItemIndex(1);
    m_list.AddDirectory(QStringLiteral("/p/three"), true, false);
    m_box.Refresh();
    EXPECT_EQ(m_box.ItemIndex(), 1);
    EXPECT_EQ(m_box.model()->rowCount(), 4);
    m_box.SetItemIndex(-1);
    EXPECT_EQ(m_box.ItemIndex(), -1);
}
} // namespace
