/*
 * Checks painted text by its pixels: a fixture test adjusts a shared set of paint parameters,
 * paints them on a white image and looks at the pixels of a given colour. The text is red and its
 * shadow or outline blue, so the count and the bounding box of each colour tell what was drawn,
 * where, and what covers what. Positions and sizes mostly get a small tolerance, because glyph
 * edges are smoothed. Separate tests cover the conversion of translucency to alpha, foundry
 * suffixes in font family names, and font height.
 */
#include "TextPainter.h"

#include "Fonts.h"
#include "PaintQuality.h"
#include "TranslucentColor.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {
// DejaVu Sans comes with fonts-dejavu-core; the pixel tests are pinned to it.
const QString TestFont = QStringLiteral("DejaVu Sans");
const QRgb White = qRgb(255, 255, 255);

TEST(TranslucentColor, AlphaTableOfTheOfferedTranslucencies) {
    // One entry per step of 5. Halves round up: translucency 10 leaves 90 * 255 / 100 = 229.5 and
    // gives 230, where truncation would give 229.
    const int alpha[21] = {255, 242, 230, 217, 204, 191, 179, 166, 153, 140, 128,
                           115, 102, 89,  77,  64,  51,  38,  26,  13,  0};
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(GetAlphaFromTranslucency(5 * i), alpha[i]) << "translucency " << 5 * i;
    for (int t = 0; t <= 100; ++t)
        EXPECT_EQ(GetAlphaFromTranslucency(t), int(std::floor((100 - t) * 255 / 100.0 + 0.5)));
    // Out-of-range values must stop at the nearest limit. By the formula alone, -20 would come to
    // 306, which doesn't fit in a byte.
    EXPECT_EQ(GetAlphaFromTranslucency(-20), 255);
    EXPECT_EQ(GetAlphaFromTranslucency(250), 0);
}

TEST(TranslucentColor, ArgbTakesRedFromTheLowByteAndIgnoresTheHighByte) {
    EXPECT_EQ(GetTranslucentColor(RGBColor(0x11, 0x22, 0x33), 0), 0xFF112233u);
    // Translucency 70 leaves 30 * 255 / 100 = 76.5, rounded up to 77 or 0x4D. The 0x7F in the
    // colour's high byte must not reach that alpha.
    EXPECT_EQ(GetTranslucentColor(RGBColor(0x11, 0x22, 0x33) | 0x7F000000, 70), 0x4D112233u);
}

struct TInk {
    int pixels = 0;
    QRect box;
};

// The pixels of the image for which the test holds, and their bounding box.
TInk Find(const QImage& image, const std::function<bool(QRgb)>& test) {
    TInk ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) {
                ++ink.pixels;
                // Uniting with a null rectangle yields the other one, so the box starts at the
                // first hit and stays null when no pixel passes.
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The narrow limits leave out smoothed edges: red that half covers a white pixel is about (255,
// 128, 128) and fails on green and blue.
bool Reddish(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}
bool Bluish(QRgb p) {
    return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
}
bool NotWhite(QRgb p) {
    return p != White;
}

class TextPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without the font
        // reports skips instead of pixel mismatches.
        if (!IsFontFamilyInstalled(TestFont))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        m_text.Text = QStringLiteral("Hello");
        m_text.FontName = TestFont;
        m_text.Rect = QRectF(20, 20, 200, 60);
        m_text.Size = 36;
        m_text.Bold = true;
        m_text.HorizontalAlignment = saCenter;
        m_text.VerticalAlignment = saCenter;
        m_text.TextColor = RGBColor(255, 0, 0);
        m_text.EffectColor = RGBColor(0, 0, 255);
        m_text.OutlineThickness = 4;
    }

    QImage Paint() const { return Paint(m_text); }
    static QImage Paint(const TPaintTextParameters& text) {
        // The default rectangle spans 20 to 220 by 20 to 80, which leaves a margin of 20 pixels on
        // all four sides where stray ink would show.
        QImage image(240, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(White);
        QPainter painter(&image);
        SetHighQualityPainting(painter);
        PaintText(painter, text);
        return image;
    }

    TPaintTextParameters m_text;
};

TEST_F(TextPainterTest, PlainTextIsDrawnInTheTextColourOnly) {
    const QImage image = Paint();
    const TInk red = Find(image, Reddish);
    EXPECT_GT(red.pixels, 300);
    EXPECT_EQ(Find(image, Bluish).pixels, 0);
    EXPECT_TRUE(QRect(20, 20, 200, 60).contains(red.box));
    EXPECT_NEAR(red.box.center().x(), 120, 3) << "centred";
}

TEST_F(TextPainterTest, ShadowIsDrawnFirstAndShifted) {
    m_text.ShadowOn = true;
    m_text.ShadowShiftX = 2;
    m_text.ShadowShiftY = 4;
    const QImage image = Paint();
    const TInk red = Find(image, Reddish);
    const TInk blue = Find(image, Bluish);
    ASSERT_GT(blue.pixels, 50);
    // The bottom and right edges are compared because a positive shift makes the shadow stick out
    // there, while the text hides parts of it elsewhere.
    EXPECT_NEAR(blue.box.bottom() - red.box.bottom(), 4, 1);
    EXPECT_NEAR(blue.box.right() - red.box.right(), 2, 1);
    // Where both fall, the text covers its shadow.
    const TInk plain = Find(Paint([this] {
                                // Changes a copy, so that m_text keeps its shadow for the outline
                                // check below.
                                TPaintTextParameters t = m_text;
                                t.ShadowOn = false;
                                return t;
                            }()),
                            Reddish);
    // A shadow painted last would cover much of the red and break this limit of 1 percent.
    EXPECT_NEAR(red.pixels, plain.pixels, plain.pixels / 100);

    m_text.OutlineOn = true; // the shadow wins: text mode, no outline
    const QImage both = Paint();
    EXPECT_EQ(Find(both, Bluish).box, blue.box);
    EXPECT_EQ(Find(both, Reddish).pixels, red.pixels);
}

TEST_F(TextPainterTest, ShadowShiftsOfZeroPutTheShadowUnderTheText) {
    m_text.ShadowOn = true;
    // Hides the text, which would otherwise cover the shadow. The same glyphs in the same place
    // must then give exactly equal boxes.
    m_text.TextTranslucency = 100;
    const TInk shadow = Find(Paint(), Bluish);
    m_text.ShadowOn = false;
    m_text.TextTranslucency = 0;
    const TInk text = Find(Paint(), Reddish);
    EXPECT_EQ(shadow.box, text.box);
}

TEST_F(TextPainterTest, OutlineIsStrokedThenFilled) {
    m_text.OutlineOn = true;
    const QImage image = Paint();
    const TInk red = Find(image, Reddish);
    const TInk blue = Find(image, Bluish);
    // Without ink the boxes would be null and the edge comparisons below would mean nothing, so
    // the test stops here.
    ASSERT_GT(red.pixels, 100);
    ASSERT_GT(blue.pixels, 100);
    // The outline rings the fill: half the pen width shows outside the glyphs on every side.
    EXPECT_NEAR(red.box.left() - blue.box.left(), 2, 1);
    EXPECT_NEAR(blue.box.right() - red.box.right(), 2, 1);
    EXPECT_NEAR(red.box.top() - blue.box.top(), 2, 1);
    EXPECT_NEAR(blue.box.bottom() - red.box.bottom(), 2, 1);

    m_text.OutlineThickness = 1;
    EXPECT_LT(Find(Paint(), Bluish).pixels, blue.pixels);
}

TEST_F(TextPainterTest, TranslucencyOfAHundredSkipsThatElement) {
    const struct {
        const char* name;
        bool shadow;
        bool outline;
        int textTranslucency;
        int effectTranslucency;
        bool red;
        bool blue;
    } cases[] = {
        {"shadow left alone", true, false, 100, 0, false, true},
        {"no shadow", true, false, 0, 100, true, false},
        {"no outline", false, true, 0, 100, true, false},
        {"outline alone", false, true, 100, 0, false, true},
        {"above 100 counts too", true, false, 150, 250, false, false},
        {"below 0 is opaque", false, false, -20, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches and both translucencies are set for each case, so none of them carries
        // over from the case before.
        m_text.ShadowOn = c.shadow;
        m_text.ShadowShiftY = 3;
        m_text.OutlineOn = c.outline;
        m_text.TextTranslucency = c.textTranslucency;
        m_text.EffectTranslucency = c.effectTranslucency;
        const QImage image = Paint();
        EXPECT_EQ(Find(image, Reddish).pixels > 0, c.red);
        EXPECT_EQ(Find(image, Bluish).pixels > 0, c.blue);
    }
    m_text.ShadowOn = true;
    m_text.TextTranslucency = 150;
    m_text.EffectTranslucency = 250;
    m_text.BoxOn = false;
    // Counts whatever isn't white, since Reddish and Bluish would miss a faint trace.
    EXPECT_EQ(Find(Paint(), NotWhite).pixels, 0);
}

TEST_F(TextPainterTest, BoxIsPaintedUnderTheTextEvenWithoutText) {
    m_text.BoxOn = true;
    m_text.BoxFillColor = RGBColor(0, 255, 0);
    m_text.BoxFrameColor = RGBColor(0, 0, 0);
    m_text.Rect = QRectF(20, 20, 100, 40);
    for (const QString& font : {TestFont, QStringLiteral("No Such Font Family")}) {
        for (const QString& text : {QStringLiteral("12"), QString()}) {
            SCOPED_TRACE((font + QLatin1Char('/') + text).toStdString());
            m_text.FontName = font;
            m_text.Text = text;
            const QImage image = Paint();
            // The rectangle runs from x = 20 to 20 + 100 = 120 and the frame lies on both of those
            // columns, so 19 and 121 must stay white.
            EXPECT_EQ(image.pixel(20, 40), qRgb(0, 0, 0)) << "the frame, one pixel wide";
            EXPECT_EQ(image.pixel(120, 40), qRgb(0, 0, 0));
            EXPECT_EQ(image.pixel(70, 20), qRgb(0, 0, 0));
            EXPECT_EQ(image.pixel(19, 40), White);
            EXPECT_EQ(image.pixel(121, 40), White);
            EXPECT_EQ(image.pixel(22, 22), qRgb(0, 255, 0));
            // One of the four combinations draws text. A family that isn't installed gets no
            // substitute font, yet its box must still appear.
            const bool drawsText = font == TestFont && !text.isEmpty();
            EXPECT_EQ(Find(image, Reddish).pixels > 0, drawsText);
        }
    }
    m_text.BoxFillTranslucency = 100;
    m_text.BoxFrameTranslucency = 100;
    m_text.Text.clear();
    EXPECT_EQ(Find(Paint(), NotWhite).pixels, 0) << "painted, invisibly";
}

TEST_F(TextPainterTest, AlignmentsPlaceTheTextInTheRectangle) {
    m_text.Text = QStringLiteral("H");
    m_text.Rect = QRectF(20, 10, 200, 80);
    // With an em of 36 the padding is 6, so near text should start at about x = 26 and far text
    // end at about 214.
    const double em = m_text.Size, padding = em / 6;
    const struct {
        int horizontal;
        int vertical;
    } cases[] = {{saNear, saNear}, {saFar, saFar}, {saCenter, saFar}, {saNear, saCenter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal * 10 + c.vertical);
        m_text.HorizontalAlignment = c.horizontal;
        m_text.VerticalAlignment = c.vertical;
        const QRect box = Find(Paint(), Reddish).box;
        // The alignment value picks the row, so the rows must stay in the order near, centre, far.
        // Adding 0.5 turns a pixel's index into the position of its middle, to compare with 20 +
        // 200 / 2 = 120.
        const double x[3][2] = {{double(box.left()), 20 + padding},
                                {box.center().x() + 0.5, 120},
                                {double(box.right()), 220 - padding}};
        const double y[3][2] = {{double(box.top()), 10 + 0.2 * em},
                                {box.center().y() + 0.5, 50},
                                {double(box.bottom()), 90 - 0.25 * em}};
        EXPECT_NEAR(x[c.horizontal][0], x[c.horizontal][1], 5);
        EXPECT_NEAR(y[c.vertical][0], y[c.vertical][1], 4);
    }
}

TEST_F(TextPainterTest, SizeIsThePixelEmHeight) {
    // An H has no descender, so the height of its ink is the capital height: size 48 gives 0.729 *
    // 48, about 35 pixels.
    m_text.Text = QStringLiteral("H");
    m_text.Bold = false;
    for (int size : {12, 24, 48}) {
        m_text.Size = size;
        m_text.Rect = QRectF(0, 0, 240, 100);
        // DejaVu Sans capitals stand 0.729 em tall.
        EXPECT_NEAR(Find(Paint(), Reddish).box.height(), 0.729 * size, 1.5) << size;
    }
}

TEST_F(TextPainterTest, LongTextWrapsAndIsClippedToTheRectangle) {
    m_text.Text = QStringLiteral("one two three four five six");
    m_text.Size = 16;
    m_text.Rect = QRectF(20, 10, 80, 50);
    m_text.VerticalAlignment = saNear;
    // NotWhite also catches faint smoothed pixels, so ink just past the clip edge would show in
    // the box.
    const TInk ink = Find(Paint(), NotWhite);
    EXPECT_GT(ink.box.height(), 2 * 16) << "more than one line";
    EXPECT_TRUE(QRect(20, 10, 80, 50).contains(ink.box))
        << ink.box.x() << "," << ink.box.y() << " " << ink.box.width() << "x" << ink.box.height();
    // The rectangle ends at y = 60. Ink below 55 shows that the last line is cut at the edge
    // rather than dropped whole.
    EXPECT_GT(ink.box.bottom(), 55) << "a partly visible line shows its top";
}

TEST(FontFamilies, ListedAndResolvedWithoutTheirFoundry) {
    // Just a bracketed suffix after a name and a space is removed. It stays when more text follows
    // it, when nothing would be left, or when a second bracket closes it.
    const std::pair<const char*, const char*> names[] = {
        {"Nimbus Sans [urw]", "Nimbus Sans"},
        {"Nimbus Sans [URW ]", "Nimbus Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Odd [x] Name", "Odd [x] Name"},
        {"[x]", "[x]"},
        {"Odd [x]]", "Odd [x]]"},
    };
    for (const auto& [name, family] : names)
        EXPECT_EQ(FamilyWithoutFoundry(QString::fromLatin1(name)), QString::fromLatin1(family));

    // fonts-urw-base35 offers its families from several foundries.
    QStringList families = InstalledFontFamilies();
    // Unlike the pixel tests, this one fails rather than skips when the font is absent.
    ASSERT_TRUE(families.contains(QStringLiteral("Nimbus Sans")));
    EXPECT_TRUE(families.filter(QStringLiteral(" [")).isEmpty())
        << families.join(u',').toStdString();
    // removeDuplicates returns how many entries it removed, so 0 means that each family was listed
    // once.
    EXPECT_EQ(families.removeDuplicates(), 0);
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("nimbus sans [urw]")),
              QStringLiteral("Nimbus Sans"));
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("Nimbus Sans")), QStringLiteral("Nimbus Sans"));
}

TEST(FontHeight, CellHeightGrowsWithTheSize) {
    QFont font(TestFont);
    font.setPixelSize(12);
    const int small = GetFontHeight(font);
    font.setPixelSize(24);
    // A lower bound rather than an exact height, because the cell height depends on the metrics of
    // the font in use.
    EXPECT_GE(small, 12);
    EXPECT_GT(GetFontHeight(font), small);
}
} // namespace
