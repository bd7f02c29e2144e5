/*
 * Paints the calendar into an in-memory picture of one flat colour, then checks single pixels,
 * pixel counts and the returned TCalendarPaintResult. The fixture freezes the clock, and the tests
 * find the places to probe with ComputeCalendarLayout, which must get the same skin, desktop and
 * date as the painter. Background colours are predicted by blending over the ground colour with
 * Over and compared through Near. Text is checked loosely through Count, because glyph shapes
 * depend on the fonts at hand. The clock and FunStatContext outlive a single test, so the fixture
 * resets them afterwards.
 */
#include "CalendarPainter.h"

#include "CalendarLayout.h"
#include "CalendarNames.h"
#include "CalendarSkin.h"
#include "Clock.h"
#include "Fonts.h"
#include "FunStatContext.h"
#include "PathGradient.h"
#include "TranslucentColor.h"

#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

namespace {
// Opaque, so Over can ignore the alpha of what lies below.
const QRgb Ground = qRgb(10, 200, 30);
const QDateTime Now(QDate(2025, 10, 15), QTime(12, 30));
const QRect Desktop(0, 0, 800, 600);
// Where the built-in skin's calendar lands on the desktop in October 2025: 302 × 277, pushed
// left by the clamp.
const QRect Calendar(498, 89, 302, 277);

// A straight colour over an opaque one, as the painter blends them.
QRgb Over(QRgb below, QRgb colour) {
    // The colour is premultiplied first, then the share of the ground is added; + 127 rounds that
    // share to the nearest. White at alpha 128 over a channel of 10 gives 128 + (10 × 127 + 127) /
    // 255 = 128 + 5 = 133.
    const QRgb p = qPremultiply(colour);
    const int keep = 255 - qAlpha(colour);
    auto channel = [keep](int top, int bottom) { return top + (bottom * keep + 127) / 255; };
    return qRgb(channel(qRed(p), qRed(below)), channel(qGreen(p), qGreen(below)),
                channel(qBlue(p), qBlue(below)));
}

::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance = 2) {
    // Alpha is not compared. The small default tolerance absorbs rounding differences between this
    // arithmetic and the painter's.
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual)
           << " instead of " << qRed(expected) << "," << qGreen(expected) << "," << qBlue(expected);
}

// Holds the inputs of a paint. A test changes the skin, the clock or the picture first, calls
// Paint() and then reads m_image.
class CalendarPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The painter takes both the month to show and the redraw time from the clock, so it has
        // to stand still before a test paints.
        SetClockForTesting([] { return Now; });
        m_skin = WithInstalledFonts(TCalendarSkin());
        m_image = Picture();
    }
    void TearDown() override {
        SetClockForTesting(nullptr);
        // A failure recorded by one test, such as the one with the empty desktop, would otherwise
        // still be reported by Failed() in the next.
        FunStatContext.Reset(fsPerfect);
    }

    static QImage Picture() {
        // Also the reference for "nothing was painted": whole pictures are compared with a new
        // one, so m_image must start out with the same format and fill.
        QImage image(Desktop.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Ground);
        return image;
    }

    // Draws over what m_image already holds. A test that paints repeatedly must assign a new
    // Picture() first, or the translucent layers would add up.
    TCalendarPaintResult Paint(const QRect& desktop = Desktop) {
        return PaintCalendar(m_image, desktop, m_skin, m_names);
    }

    // True when no pixel outside the rectangle changed.
    bool UntouchedOutside(const QRect& rect) const {
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if (!rect.contains(x, y) && m_image.pixel(x, y) != Ground)
                    return false;
            }
        }
        return true;
    }

    // Pixels near the colour; glyph fills are narrow where the outline covers them.
    int Count(const QRect& area, QRgb colour) const {
        // QRect::bottom() and right() are the last row and column inside the area, hence the <= in
        // the loops.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += bool(Near(m_image.pixel(x, y), colour, 40));
        }
        return n;
    }

    // The simple background takes its colour and translucency from band 5. The literals repeat the
    // built-in skin's values and have to change with them.
    QRgb Back() const { return Over(Ground, GetTranslucentColor(RGBColor(50, 60, 180), 70)); }

    TCalendarSkin m_skin;
    TCalendarNames m_names = CalendarNamesFor(QLocale(QLocale::English));
    QImage m_image;
};

TEST_F(CalendarPainterTest, HiddenCalendarPaintsNothing) {
    m_skin.Show = false;
    m_skin.RectLeft = 0.95;
    const TCalendarPaintResult result = Paint();
    EXPECT_FALSE(result.Painted);
    EXPECT_FALSE(result.RedrawTime.isValid());
    // The placement comes back as the skin holds it: 0.95 with a width of 0.1 passes the right
    // edge, yet nothing clamps it.
    EXPECT_EQ(result.RectLeft, 0.95);
    EXPECT_EQ(result.RectWidth, 0.1);
    EXPECT_EQ(m_image, Picture());
}

TEST_F(CalendarPainterTest, OnADenseScreenTheCalendarKeepsItsPhysicalSize) {
    // The same desktop at twice the pixels: the calendar at twice the size, in the same place.
    const QRect dense(QPoint(0, 0), Desktop.size() * 2);
    m_image = QImage(dense.size(), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Ground);
    // The painter has to scale a copy. If it enlarged the caller's skin, the calendar would grow
    // with each repaint.
    const TCalendarSkin stored = m_skin;
    const TCalendarPaintResult result = PaintCalendar(m_image, dense, m_skin, m_names, 2.0);
    EXPECT_EQ(m_skin, stored);
    // Half of 1/800 is one pixel on the desktop of 1600. The height gets four pixels of 1200,
    // because the bar heights are rounded anew from the doubled text sizes.
    EXPECT_NEAR(result.RectWidth, 302.0 / 800, 0.5 / 800);
    EXPECT_NEAR(result.RectHeight, 277.0 / 600, 2.0 / 600);

    const QRect back =
        ComputeCalendarLayout(m_skin.ScaledForPixelRatio(2.0), dense, Now.date()).Back;
    // Exactly twice the place cannot be expected: 1200 × 0.15 is cut to 179, while twice 89 is
    // 178.
    EXPECT_LE((back.topLeft() - Calendar.topLeft() * 2).manhattanLength(), 2);
    EXPECT_TRUE(UntouchedOutside(back.adjusted(0, 0, 2, 2))) << "the outline takes two more";
    const QRgb margin = qRgb(50, 50, 50);
    const int x = back.x(), y = back.y();
    EXPECT_EQ(m_image.pixel(x + 200, y), margin) << "the outline is two pixels wide";
    EXPECT_EQ(m_image.pixel(x + 200, y + 1), margin);
    EXPECT_EQ(m_image.pixel(x + 200, y + back.height() + 1), margin);
    EXPECT_EQ(m_image.pixel(x, y + 200), margin);
    EXPECT_EQ(m_image.pixel(x + 1, y + 200), margin);
}

TEST_F(CalendarPainterTest, BuiltInSkinPaintsATranslucentRectangleWithItsTexts) {
    const TCalendarPaintResult result = Paint();
    EXPECT_TRUE(result.Painted);
    EXPECT_EQ(result.RedrawTime, Now);
    EXPECT_DOUBLE_EQ(result.RectLeft, 1 - 302.0 / 800);
    EXPECT_DOUBLE_EQ(result.RectTop, 0.15);
    EXPECT_DOUBLE_EQ(result.RectWidth, 302.0 / 800);
    EXPECT_DOUBLE_EQ(result.RectHeight, 277.0 / 600);
    EXPECT_FALSE(FunStatContext.Failed());

    const int x = Calendar.x(), y = Calendar.y();
    // Five pixels in is past the outline but still within the margin of 25, so no text covers the
    // probe.
    EXPECT_TRUE(Near(m_image.pixel(x + 5, y + 5), Back())) << "band 5 at translucency 70";
    EXPECT_TRUE(Near(m_image.pixel(x + 300, y + 275), Back()));
    const QRgb margin = qRgb(50, 50, 50);
    EXPECT_EQ(m_image.pixel(x, y + 5), margin);
    EXPECT_EQ(m_image.pixel(x + 100, y), margin);
    EXPECT_EQ(m_image.pixel(x + 100, y + 277), margin) << "the outline takes one more pixel";
    EXPECT_TRUE(UntouchedOutside(Calendar.adjusted(0, 0, 1, 1)));

    const TCalendarLayout layout = ComputeCalendarLayout(m_skin, Desktop, Now.date());
    const QRgb ochre = qRgb(185, 110, 25), darkRed = qRgb(170, 0, 0), black = qRgb(0, 0, 0);
    const QRect bar = layout.YearMonthBar();
    // Cutting half the bar away looks at the year and the month separately. The counts are low
    // thresholds, not glyph sizes.
    EXPECT_GT(Count(bar.adjusted(bar.width() / 2, 0, 0, 0), ochre), 20) << "the year, right";
    EXPECT_GT(Count(bar.adjusted(0, 0, -bar.width() / 2, 0), ochre), 20) << "the month, left";
    EXPECT_GT(Count(bar, black), 20) << "outlined";
    EXPECT_GT(Count(layout.DayOfWeekCell(6), darkRed), 5) << "Sunday";
    // Zero rather than a threshold: the weekend colour must not appear in a weekday's cell.
    EXPECT_EQ(Count(layout.DayOfWeekCell(4), darkRed), 0) << "Friday";
    EXPECT_GT(Count(layout.DayCell(0, 0), qRgb(150, 150, 150)), 5) << "September 22";
    // Row 1, column 5 is 12 days after September 22.
    EXPECT_GT(Count(layout.DayCell(1, 5), darkRed), 5) << "Saturday, October 4";
    EXPECT_GT(Count(layout.DayCell(1, 4), qRgb(255, 255, 255)), 5) << "Friday, October 3";
}

TEST_F(CalendarPainterTest, TodaysCellIsBoxed) {
    Paint();
    const TCalendarLayout layout = ComputeCalendarLayout(m_skin, Desktop, Now.date());
    const QRect today = layout.DayCell(3, 2);
    // September 22 plus 3 × 7 + 2 = 23 days is October 15. If the grid moves, the test stops here
    // instead of probing the wrong cell.
    ASSERT_EQ(layout.CellDate(3, 2), Now.date());
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(m_image.pixel(today.left(), today.center().y()), black);
    // The box closes one pixel past the 36-pixel cell, as the calendar's own outline does.
    EXPECT_EQ(m_image.pixel(today.left() + 36, today.center().y()), black);
    EXPECT_EQ(m_image.pixel(today.left() + 5, today.top()), black);
    // Two translucent layers, blended in painting order: the calendar's background over the
    // ground, then today's fill over that.
    const QRgb fill = Over(Back(), GetTranslucentColor(RGBColor(185, 110, 25), 30));
    EXPECT_TRUE(Near(m_image.pixel(today.left() + 2, today.top() + 2), fill));

    const QRect yesterday = layout.DayCell(3, 1);
    EXPECT_TRUE(Near(m_image.pixel(yesterday.left(), yesterday.center().y()), Back()));
}

TEST_F(CalendarPainterTest, SeparatorRunsFromLeftToRightColour) {
    Paint();
    const TCalendarLayout layout = ComputeCalendarLayout(m_skin, Desktop, Now.date());
    const QRect separator = layout.Separator();
    ASSERT_EQ(separator.height(), 2);
    // The grey falls from 255 to 1 over 252 columns, about one level per column, while alpha stays
    // at 128. Both rows must show the same run.
    for (int y = separator.top(); y <= separator.bottom(); ++y) {
        EXPECT_TRUE(
            Near(m_image.pixel(separator.left(), y), Over(Back(), qRgba(255, 255, 255, 128))));
        EXPECT_TRUE(Near(m_image.pixel(separator.center().x(), y),
                         Over(Back(), qRgba(128, 128, 128, 128))));
        EXPECT_TRUE(Near(m_image.pixel(separator.right(), y), Over(Back(), qRgba(1, 1, 1, 128))));
    }
    EXPECT_TRUE(Near(m_image.pixel(separator.left(), separator.top() - 1), Back()));
    EXPECT_TRUE(Near(m_image.pixel(separator.left(), separator.bottom() + 1), Back()));
}

TEST_F(CalendarPainterTest, GradientBackgroundFollowsThePathGradient) {
    m_skin.SimpleBack = false;
    for (bool oval : {false, true}) {
        SCOPED_TRACE(oval);
        m_skin.OvalBack = oval;
        m_skin.HorizontalCenterShift = 40;
        m_skin.HorizontalCenterFocus = 20;
        m_skin.VerticalCenterFocus = 20;
        // Leaves room for the oval. Its square of 410 starts 54 pixels left of the calendar, so at
        // the usual x of 498 it would end at 854, outside the picture; from about 240 it ends near
        // 596.
        m_skin.RectLeft = m_skin.RectTop = 0.3;
        m_image = Picture();
        Paint();
        const TCalendarLayout layout = ComputeCalendarLayout(m_skin, Desktop, Now.date());
        TPathGradient gradient;
        gradient.Ellipse = oval;
        gradient.Bounds = layout.Back;
        gradient.Center = layout.GradientCenter;
        // The colours come from the skin, but the translucencies are literals that must equal the
        // built-in ones.
        gradient.Colors = {
            GetTranslucentColor(m_skin.FrameBack1Color, 0),
            GetTranslucentColor(m_skin.FrameBack2Color, 0),
            GetTranslucentColor(m_skin.FrameBack3Color, 0),
            GetTranslucentColor(m_skin.FrameBack4Color, 0),
            GetTranslucentColor(m_skin.FrameBack5Color, 70),
            GetTranslucentColor(m_skin.FrameBack6Color, 60),
            GetTranslucentColor(m_skin.FrameBack7Color, 60),
            GetTranslucentColor(m_skin.FrameCenterColor, 50),
        };
        gradient.Positions = layout.BlendPositions;
        // The same 20 percent as the two focus settings above.
        gradient.FocusScaleX = gradient.FocusScaleY = 0.2f;

        const QRect back = layout.Back;
        const QPoint probes[] = {{back.x() + 3, back.center().y()},
                                 {back.center().x(), back.y() + 8},
                                 {back.x() + 20, back.y() + back.height() / 3},
                                 {back.right() - 4, back.center().y() + 4}};
        for (const QPoint& p : probes) {
            const double position = PathGradientPosition(gradient, p.x(), p.y());
            // The probe must have a position on the gradient before a colour is looked up for it.
            ASSERT_GE(position, 0) << p.x() << "," << p.y();
            // PathGradientColor returns a premultiplied colour. Over expects a straight one and
            // would otherwise multiply by alpha twice.
            const QRgb colour = qUnpremultiply(PathGradientColor(gradient, position));
            EXPECT_TRUE(Near(m_image.pixel(p), Over(Ground, colour), 3))
                << p.x() << "," << p.y() << " at " << position;
        }
        EXPECT_TRUE(Near(m_image.pixel(back.x(), back.center().y()), qRgb(50, 50, 50), 3))
            << "the brisk margin";
        EXPECT_TRUE(UntouchedOutside(back.adjusted(-1, -1, 1, 1)));
        if (oval) {
            // The corners of the bounding rectangle lie outside the ellipse and must stay bare.
            EXPECT_EQ(m_image.pixel(back.topLeft() + QPoint(10, 10)), Ground);
            EXPECT_EQ(m_image.pixel(back.bottomRight() - QPoint(10, 10)), Ground);
        }
    }
}

TEST_F(CalendarPainterTest, BackgroundOffLeavesThePictureUnderTheTexts) {
    m_skin.ShowBack = false;
    m_skin.SimpleBack = false;
    Paint();
    EXPECT_EQ(m_image.pixel(Calendar.x() + 5, Calendar.y() + 5), Ground);
    EXPECT_EQ(m_image.pixel(Calendar.x(), Calendar.y() + 5), Ground) << "no brisk margin";
    // The texts are still painted, so the picture as a whole has changed.
    EXPECT_NE(m_image, Picture());
}

TEST_F(CalendarPainterTest, EffectNamesIgnoreCaseAndUnknownOnesDrawPlainText) {
    // Starts from a new picture each time, so the returned images differ through the effect alone.
    const auto paintWith = [this](const char* effect) {
        m_skin.TextEffect = QString::fromLatin1(effect);
        m_image = Picture();
        Paint();
        return m_image;
    };
    const QImage shadow = paintWith("Shadow");
    const QImage outline = paintWith("Outline");
    const QImage none = paintWith("None");
    EXPECT_EQ(paintWith("sHADOW"), shadow);
    EXPECT_EQ(paintWith("OUTLINE"), outline);
    EXPECT_EQ(paintWith("Glow"), none);
    // Without these two checks the equalities above would also hold if the effect were ignored
    // altogether.
    EXPECT_NE(shadow, none);
    EXPECT_NE(outline, none);
}

TEST_F(CalendarPainterTest, ShortMonthMakesAShorterCalendar) {
    // Replaces the fixture's clock; TearDown removes this one as well.
    SetClockForTesting([] { return QDateTime(QDate(2021, 2, 10), QTime(8, 0)); });
    m_skin.CalendarOtherMonthsWeeks = 0;
    const TCalendarPaintResult result = Paint();
    // Four weeks without neighbours: 96 + 50 + 59 = 205 pixels of 600.
    EXPECT_DOUBLE_EQ(result.RectHeight, (4 * 24 + 2 * 25 + 59) / 600.0);
}

TEST_F(CalendarPainterTest, EmptyDesktopAreaIsReportedAndStillStamped) {
    const TCalendarPaintResult result = Paint(QRect(0, 0, 800, 0));
    // Painted and RedrawTime are set although nothing was drawn; the failure is visible only in
    // FunStatContext.
    EXPECT_TRUE(result.Painted);
    EXPECT_EQ(result.RedrawTime, Now);
    EXPECT_TRUE(FunStatContext.Failed());
    EXPECT_TRUE(FunStatContext.Description.startsWith(QStringLiteral("Failed to place")));
    EXPECT_EQ(m_image, Picture());
}

TEST_F(CalendarPainterTest, CalendarLargerThanTheDesktopIsRightAligned) {
    const TCalendarPaintResult result = Paint(QRect(0, 0, 200, 600));
    EXPECT_DOUBLE_EQ(result.RectLeft, 1 - 302.0 / 200);
    // The calendar starts at 200 × −0.51 = −102, so its right outline falls on −102 + 302 = 200.
    // That is one pixel past the desktop but inside the wider picture.
    EXPECT_EQ(m_image.pixel(200, 100), qRgb(50, 50, 50)) << "its right margin at the edge";
}
} // namespace
