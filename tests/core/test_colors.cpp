/*
 * Tests the table of named colours, the lookups by name and by value, and the conversion between
 * colours and text. A text may be a stock name, a "cl" name or a number, and other text raises a
 * conversion error that quotes it. The tests also pin two opposite byte orders: a TColor holds red
 * in its lowest byte, while the description shown to the user puts red first.
 */
#include "ColorText.h"
#include "Operation.h"
#include "StockColors.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {
TEST(StockColorsTest, TableIsOrderedAndUnique) {
    // ASSERT stops here if the size is wrong, since the fixed indexes below would otherwise read
    // past the end.
    ASSERT_EQ(CStockColors.size(), 133u);
    EXPECT_STREQ(CStockColors[0].Name, "Black");
    EXPECT_EQ(CStockColors[0].Value, 0);
    EXPECT_STREQ(CStockColors[87].Name, "Ochre");
    // Spells out the layout: 185 + 28160 + 1638400 = 1666745, with red lowest and blue highest.
    EXPECT_EQ(CStockColors[87].Value, 185 + 256 * 110 + 65536 * 25);
    EXPECT_STREQ(CStockColors[46].Name, "Turquoise");
    EXPECT_EQ(CStockColors[46].Value, RGBColor(80, 150, 255));
    EXPECT_STREQ(CStockColors[132].Name, "Light Pastel Green");
    EXPECT_EQ(CStockColors[132].Value, RGBColor(200, 255, 200));

    QSet<QString> names;
    QSet<TColor> values;
    for (const TStockColor& entry : CStockColors) {
        const QString name = QString::fromLatin1(entry.Name);
        EXPECT_LE(name.size(), 31) << entry.Name;
        // Names are compared in lower case because the lookup ignores case; two names that differ
        // only in case could not be told apart.
        names.insert(name.toLower());
        values.insert(entry.Value);
    }
    // A set drops duplicates, so a full count of 133 shows that no name or value occurs twice.
    EXPECT_EQ(names.size(), 133);
    EXPECT_EQ(values.size(), 133);
}

TEST(StockColorsTest, NameAndDescription) {
    const TColor ochre = RGBColor(185, 110, 25);
    // The description begins with a space so that it can follow the name directly. Its number has
    // red highest: 185 x 65536 + 110 x 256 + 25 = 12152345.
    EXPECT_EQ(GetStockColorName(ochre) + GetColorDescription(ochre),
              QStringLiteral("Ochre (RGB 185-110-25; Decimal = 12152345; Hexadecimal = 0xB96E19)"));
    EXPECT_EQ(GetColorDescription(RGBColor(0, 0, 5)),
              QStringLiteral(" (RGB 0-0-5; Decimal = 5; Hexadecimal = 0x000005)"));

    const TColor unnamed = RGBColor(1, 2, 3);
    EXPECT_EQ(GetStockColorName(unnamed), QString());
    EXPECT_TRUE((GetStockColorName(unnamed) + GetColorDescription(unnamed))
                    .startsWith(QStringLiteral(" (RGB ")));
}

TEST(StockColorsTest, LookupByNameIgnoresAsciiCaseOnly) {
    // 77 is a marker: a failed lookup must leave the variable as it was.
    TColor colour = 77;
    EXPECT_TRUE(GetStockColorByName(QStringLiteral("ochre"), colour));
    EXPECT_EQ(colour, RGBColor(185, 110, 25));
    EXPECT_TRUE(GetStockColorByName(QStringLiteral("LIGHT PASTEL GREEN"), colour));
    EXPECT_EQ(colour, RGBColor(200, 255, 200));

    colour = 77;
    EXPECT_FALSE(GetStockColorByName(QStringLiteral("Ochre "), colour));
    EXPECT_FALSE(GetStockColorByName(QStringLiteral("LightPastelGreen"), colour));
    // Unicode case folding turns the Kelvin sign into "k", so a comparison that folds more than
    // ASCII would find "Black" here.
    EXPECT_FALSE(GetStockColorByName(QStringLiteral("Blac\u212A"), colour)) << "Kelvin sign";
    EXPECT_FALSE(GetStockColorByName(QString(), colour));
    EXPECT_EQ(colour, 77);
}

TEST(ColorTextTest, ColourRule) {
    const struct {
        const char* text;
        TColor colour;
    } cases[] = {
        {"Ochre", RGBColor(185, 110, 25)},
        {"bright green", RGBColor(0, 255, 130)},
        {"", 0},
        {"clNavy", 0x800000},
        {"CLNAVY", 0x800000},
        {"clred", 0x0000FF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
        {"16777215", 0xFFFFFF},
        {"-1", -1},
        {"+255", 255},
        {"$FF00", 0xFF00},
        {"0xff0000", 0xFF0000},
        {"0X10", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorFromText(QString::fromLatin1(c.text)), c.colour);
    }
}

TEST(ColorTextTest, UnknownTextIsAConversionError) {
    // Spaces are not trimmed, a prefix needs digits after it, and 4294967296 is 2^32, one more
    // than 32 bits can hold.
    for (const char* text : {"blurple", "0x", " 5", "clNavy ", "12abc", "$", "4294967296"}) {
        SCOPED_TRACE(text);
        TColor colour = 7;
        EXPECT_FALSE(TryColorFromText(QString::fromLatin1(text), colour));
        EXPECT_EQ(colour, 7);
        try {
            ColorFromText(QString::fromLatin1(text));
            // Reached when nothing was thrown; it records the failure and lets the remaining texts
            // run.
            ADD_FAILURE() << "no conversion error";
        } catch (const TException& e) {
            EXPECT_EQ(e.Message(), QLatin1Char('\'') + QString::fromLatin1(text) +
                                       QStringLiteral("' is not a valid integer value"));
            EXPECT_EQ(e.File(), QStringLiteral("ColorText.cpp"));
        }
    }
}

TEST(ColorTextTest, ConversionErrorQuotesTheStartOfALongText) {
    const QString x299(299, u'x');
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString ellipsis(QChar(0x2026));
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {x299 + u'x', x299 + u'x'},
        {x299 + QStringLiteral("xy"), x299 + u'x' + ellipsis},
        {QString(1 << 20, u'z'), QString(300, u'z') + ellipsis},
        {x299 + smile, x299 + ellipsis},
    };
    for (const auto& c : cases) {
        try {
            ColorFromText(c.text);
            ADD_FAILURE() << "no conversion error";
        } catch (const TException& e) {
            EXPECT_EQ(e.Message(), QLatin1Char('\'') + c.quoted +
                                       QStringLiteral("' is not a valid integer value"));
        }
    }
}

TEST(ColorTextTest, WrittenAsSignedDecimal) {
    EXPECT_EQ(ColorToText(RGBColor(185, 110, 25)), QStringLiteral("1666745"));
    EXPECT_EQ(ColorToText(-1), QStringLiteral("-1"));
    // Includes a negative colour and the value of clNone, which lie outside the plain RGB range
    // but must survive the round trip.
    for (TColor colour : {0, 0xFFFFFF, 0x1FFFFFFF, -16777216})
        EXPECT_EQ(ColorFromText(ColorToText(colour)), colour);
}
} // namespace
