/*
 * Checks the functions that move typed values between a TStoredTextList and plain variables. The
 * reading tests parse literal lines with ListWith, start the variable at a telltale value, call a
 * reader and compare, so that a refused entry shows as the telltale left in place. The writing
 * tests fill an empty list and compare its text or bytes. The text of reals and rectangles depends
 * on a shared locale, which a test sets before it reads or writes and the fixture clears
 * afterwards.
 */
#include "StoredValues.h"

#include "Operation.h"
#include "RealText.h"
#include "StoredTextList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const QString S = QStringLiteral("S");

// A list holding section S with the given lines.
TStoredTextList ListWith(std::initializer_list<const char*> lines) {
    // The lines end in a bare line feed, although ToBytes writes CR LF; an empty argument list
    // still gives a section, without keys.
    QByteArray bytes("[S]\n");
    for (const char* line : lines)
        bytes += QByteArray(line) + '\n';
    // With braces this is an object; QString() in their place would make the line declare a
    // function.
    TStoredTextList list(QString{});
    list.FromBytes(bytes);
    return list;
}

class StoredValuesTest : public ::testing::Test {
protected:
    void TearDown() override { SetStoredTextLocaleForTesting(std::nullopt); }
};

TEST_F(StoredValuesTest, ReadIntTakesOnlyReadableValuesInRange) {
    // Big lies above the maximum and is refused, not cut to 100, while Edge, exactly 100, is
    // taken. Blank fails through its leading space, Short through a prefix without digits. The
    // starting 7 is inside the range and occurs nowhere in the list, so it can stand for an
    // unchanged value.
    const TStoredTextList list = ListWith({"Hex=0x20", "Dollar=$1F", "Letters=abc", "Big=150",
                                           "Neg=-5", "Blank= 5", "Short=0x", "Empty=", "Edge=100"});
    const struct {
        const char* key;
        qint32 expected;
    } cases[] = {
        {"Hex", 32},  {"Dollar", 31}, {"Letters", 7}, {"Big", 7},    {"Neg", 7},
        {"Blank", 7}, {"Short", 7},   {"Empty", 7},   {"Edge", 100}, {"Missing", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        qint32 value = 7;
        ReadIntSTL(list, S, QString::fromLatin1(c.key), value, 100, 0);
        EXPECT_EQ(value, c.expected);
    }
    qint32 value = 7;
    ReadIntSTL(list, S, QStringLiteral("Neg"), value, 100, -10);
    EXPECT_EQ(value, -5) << "maximum comes before minimum";
}

TEST_F(StoredValuesTest, ReadBoolIsTrueOnlyForExactTrue) {
    const TStoredTextList list = ListWith({"Yes=TRUE", "Lower=true", "Other=1", "Empty="});
    // A present key decides the flag whatever its text, so even an empty entry turns true into
    // false; a missing key leaves both states alone. The first four rows start from the opposite
    // of the expected result, so a reader that does nothing fails them.
    const struct {
        const char* key;
        bool current;
        bool expected;
    } cases[] = {
        {"Yes", false, true},   {"Lower", true, false},  {"Other", true, false},
        {"Empty", true, false}, {"Missing", true, true}, {"Missing", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        bool flag = c.current;
        ReadBoolSTL(list, S, QString::fromLatin1(c.key), flag);
        EXPECT_EQ(flag, c.expected);
    }
    TStoredTextList written(QString{});
    WriteBoolSTL(written, S, QStringLiteral("A"), true);
    WriteBoolSTL(written, S, QStringLiteral("B"), false);
    EXPECT_EQ(written.ToBytes(), QByteArray("[S]\r\nA=TRUE\r\nB=FALSE\r\n\r\n"));
}

TEST_F(StoredValuesTest, ReadTextHonoursEmptyAndLength) {
    // 260 characters is the longest text accepted here; one more is refused whole, not shortened.
    const QByteArray long260(260, 'x');
    const QByteArray long261(261, 'y');
    const TStoredTextList list = ListWith(
        {"Empty=", "Keep= a=b ", ("At=" + long260).constData(), ("Over=" + long261).constData()});
    QString text = QStringLiteral("cur");
    // The flag says whether an empty entry counts: with false the text stays, with true it becomes
    // empty.
    ReadTextSTL(list, S, QStringLiteral("Empty"), false, text, 260);
    EXPECT_EQ(text, QStringLiteral("cur"));
    ReadTextSTL(list, S, QStringLiteral("Empty"), true, text, 260);
    EXPECT_EQ(text, QString());

    text = QStringLiteral("cur");
    ReadTextSTL(list, S, QStringLiteral("Keep"), false, text, 260);
    EXPECT_EQ(text, QStringLiteral(" a=b ")) << "the value is taken unchanged";
    // The text is not reset from here on: Over must leave the value read from Keep, and Missing
    // the one read from At, even with the flag on.
    ReadTextSTL(list, S, QStringLiteral("Over"), false, text, 260);
    EXPECT_EQ(text, QStringLiteral(" a=b "));
    ReadTextSTL(list, S, QStringLiteral("At"), false, text, 260);
    EXPECT_EQ(text, QString::fromLatin1(long260));
    ReadTextSTL(list, S, QStringLiteral("Missing"), true, text, 260);
    EXPECT_EQ(text, QString::fromLatin1(long260));
}

TEST_F(StoredValuesTest, ColoursReadByTheColourRule) {
    const TStoredTextList list = ListWith(
        {"Stock=ochre", "Empty=", "Named=clNavy", "Number=-16777216", "Hex=0xFF", "Bad=blurple"});
    // An empty entry gives 0, while a missing one keeps 12345. Named shows the byte order: navy's
    // blue, 0x80, is the highest of the three colour bytes. -16777216 is 0xFF000000 as a signed
    // 32-bit number.
    const struct {
        const char* key;
        TColor expected;
    } cases[] = {
        {"Stock", RGBColor(185, 110, 25)},
        {"Empty", 0},
        {"Named", 0x800000},
        {"Number", -16777216},
        {"Hex", 0xFF},
        {"Missing", 12345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TColor colour = 12345;
        ReadColorSTL(list, S, QString::fromLatin1(c.key), colour);
        EXPECT_EQ(colour, c.expected);
    }
    TColor colour = 12345;
    // Unlike an unreadable integer, an unreadable colour is an error for the caller, but the
    // variable still keeps its value.
    EXPECT_THROW(ReadColorSTL(list, S, QStringLiteral("Bad"), colour), TException);
    EXPECT_EQ(colour, 12345);

    TStoredTextList written(QString{});
    WriteColorSTL(written, S, QStringLiteral("C"), 0x1FFFFFFF);
    WriteIntSTL(written, S, QStringLiteral("I"), -42);
    EXPECT_EQ(written.ToBytes(), QByteArray("[S]\r\nC=536870911\r\nI=-42\r\n\r\n"));
}

TEST_F(StoredValuesTest, RealsInTheGeneralFormat) {
    // At most 15 significant digits are written, and the exponent form starts where plain digits
    // would need more: 123456789012345 has 15 and stays plain, 1e15 would take 16. On the small
    // side 0.0001 is still plain and 1e-5 takes an exponent, without padding zeros.
    const struct {
        double value;
        const char* point;
        const char* comma;
    } cases[] = {
        {0.7, "0.7", "0,7"},
        {0, "0", "0"},
        {-2.5, "-2.5", "-2,5"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {45000.25, "45000.25", "45000,25"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1.5e20, "1.5E+20", "1,5E+20"},
        {-1.5e-20, "-1.5E-20", "-1,5E-20"},
        {0.0001, "0.0001", "0,0001"},
        {1e-5, "1E-5", "1E-5"},
        {1.25e-7, "1.25E-7", "1,25E-7"},
    };
    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const auto& x : cases) {
        SCOPED_TRACE(x.point);
        EXPECT_EQ(RealToText(x.value, c), QString::fromLatin1(x.point));
        EXPECT_EQ(RealToText(x.value, german), QString::fromLatin1(x.comma));
        double back = 99;
        // Cutting 1/3 to 15 digits loses about 3.3e-16, well inside the allowed 3.3e-15. For 0 the
        // tolerance is 0, so it has to come back exactly.
        const double tolerance = std::abs(x.value) * 1e-14;
        ASSERT_TRUE(RealFromText(QString::fromLatin1(x.point), c, back));
        EXPECT_NEAR(back, x.value, tolerance);
        ASSERT_TRUE(RealFromText(QString::fromLatin1(x.comma), german, back));
        EXPECT_NEAR(back, x.value, tolerance);
    }
    EXPECT_EQ(RealToText(1234567.0, german), QStringLiteral("1234567")) << "no group separator";
}

TEST_F(StoredValuesTest, RealsFollowTheStoredTextLocale) {
    SetStoredTextLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    TStoredTextList list(QString{});
    WriteDoubleSTL(list, S, QStringLiteral("R"), 0.7);
    EXPECT_EQ(list.ReadString(S, QStringLiteral("R"), QString()), QStringLiteral("0,7"));
    double value = 1;
    ReadDoubleSTL(list, S, QStringLiteral("R"), value);
    EXPECT_DOUBLE_EQ(value, 0.7);

    // A point locale does not accept the comma, nor a comma locale the point.
    SetStoredTextLocaleForTesting(QLocale(QLocale::C));
    // The list holds text, so the new locale does not rewrite the stored 0,7; the read refuses it
    // and the 1 set here remains.
    value = 1;
    ReadDoubleSTL(list, S, QStringLiteral("R"), value);
    EXPECT_DOUBLE_EQ(value, 1);
    WriteDoubleSTL(list, S, QStringLiteral("R"), 0.7);
    EXPECT_EQ(list.ReadString(S, QStringLiteral("R"), QString()), QStringLiteral("0.7"));
    ReadDoubleSTL(list, S, QStringLiteral("R"), value);
    EXPECT_DOUBLE_EQ(value, 0.7);
    SetStoredTextLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    value = 1;
    ReadDoubleSTL(list, S, QStringLiteral("R"), value);
    EXPECT_DOUBLE_EQ(value, 1);
}

TEST_F(StoredValuesTest, UnreadableRealsKeepTheCurrentValue) {
    SetStoredTextLocaleForTesting(QLocale(QLocale::C));
    const TStoredTextList list = ListWith(
        {"Empty=", "Word=abc", "Group=1,000", "Nan=nan", "Inf=inf", "Trail=0.5x", "Ok=2.5E+3"});
    // The entry must be a finite number from end to end, without group separators; otherwise 0.25,
    // which a double holds exactly, is still there to compare without tolerance.
    for (const char* key : {"Empty", "Word", "Group", "Nan", "Inf", "Trail", "Missing"}) {
        SCOPED_TRACE(key);
        double value = 0.25;
        ReadDoubleSTL(list, S, QString::fromLatin1(key), value);
        EXPECT_EQ(value, 0.25);
    }
    double value = 0;
    ReadDoubleSTL(list, S, QStringLiteral("Ok"), value);
    EXPECT_EQ(value, 2500);
}

TEST_F(StoredValuesTest, RectangleStaysInsideTheDesktop) {
    SetStoredTextLocaleForTesting(QLocale(QLocale::C));
    const QRectF current(0.7, 0.15, 0.1, 0.2);
    // Sides are fractions of the desktop. A size above 1 becomes 1 and one not above 0 is ignored;
    // then the position is moved so that the rectangle fits. W=1.5 with L=0.2 gives width 1, which
    // leaves room for left 0 alone; L=0.95 with W=0.1 would end at 1.05, so left becomes 1 - 0.1 =
    // 0.9.
    const struct {
        std::initializer_list<const char*> lines;
        QRectF expected;
    } cases[] = {
        {{}, current},
        {{"W=1.5", "L=0.2"}, QRectF(0, 0.15, 1, 0.2)},
        {{"W=0"}, current},
        {{"W=-0.1"}, current},
        {{"W=abc", "H=2"}, QRectF(0.7, 0, 0.1, 1)},
        {{"L=0.95", "W=0.1"}, QRectF(0.9, 0.15, 0.1, 0.2)},
        {{"L=-0.5", "T=0.9"}, QRectF(0, 0.8, 0.1, 0.2)},
        {{"L=0.1", "T=0.2", "W=0.3", "H=0.4"}, QRectF(0.1, 0.2, 0.3, 0.4)},
    };
    for (const auto& c : cases) {
        const TStoredTextList list = ListWith(c.lines);
        QRectF rect = current;
        ReadRectSTL(list, S, QStringLiteral("L"), QStringLiteral("T"), QStringLiteral("W"),
                    QStringLiteral("H"), rect);
        EXPECT_DOUBLE_EQ(rect.left(), c.expected.left()) << list.ToBytes().constData();
        EXPECT_DOUBLE_EQ(rect.top(), c.expected.top()) << list.ToBytes().constData();
        EXPECT_DOUBLE_EQ(rect.width(), c.expected.width()) << list.ToBytes().constData();
        EXPECT_DOUBLE_EQ(rect.height(), c.expected.height()) << list.ToBytes().constData();
    }

    TStoredTextList written(QString{});
    WriteRectSTL(written, S, QStringLiteral("RectLeft"), QStringLiteral("RectTop"),
                 QStringLiteral("RectWidth"), QStringLiteral("RectHeight"),
                 QRectF(0.7, 0.15, 0.1, 0.25));
    EXPECT_EQ(written.ToBytes(), QByteArray("[S]\r\nRectLeft=0.7\r\nRectTop=0.15\r\n"
                                            "RectWidth=0.1\r\nRectHeight=0.25\r\n\r\n"));
}

TEST_F(StoredValuesTest, FormPositionUsesNineTenthsOfTheWorkArea) {
    const QRect workArea(0, 0, 1024, 768);
    // A coordinate may reach 0.9 of the area's size: 0.9 * 1024 = 921.6 and 0.9 * 768 = 691.2, so
    // 921 and 691 stay while 922 and 692 fall back to the area's left and top. The current
    // position is tested too when its key is missing: 293 fits a width of 330 (bound 297) but not
    // 320 (bound 288).
    const struct {
        std::initializer_list<const char*> lines;
        QRect area;
        QPoint expected;
    } cases[] = {
        {{"X=921", "Y=691"}, workArea, QPoint(921, 691)},
        {{"X=922", "Y=692"}, workArea, QPoint(0, 0)},
        {{"X=-5", "Y=-1"}, workArea, QPoint(0, 0)},
        {{"X=0x10", "Y=abc"}, workArea, QPoint(16, 123)},
        {{}, workArea, QPoint(293, 123)},
        {{}, QRect(0, 0, 330, 768), QPoint(293, 123)},
        {{}, QRect(0, 0, 320, 768), QPoint(0, 123)},
        // The bound is 0.9 of the width, not added to the work area's left edge.
        {{"X=99", "Y=60"}, QRect(100, 50, 1024, 768), QPoint(100, 60)},
        {{"X=950", "Y=690"}, QRect(100, 50, 1024, 768), QPoint(100, 690)},
        // Exactly at 0.9 of a 1920 x 1080 work area stays; one more does not.
        {{"X=1728", "Y=972"}, QRect(0, 0, 1920, 1080), QPoint(1728, 972)},
        {{"X=1729", "Y=973"}, QRect(0, 0, 1920, 1080), QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        const TStoredTextList list = ListWith(c.lines);
        QPoint position(293, 123);
        ReadFormPositionSTL(list, S, QStringLiteral("X"), position, QStringLiteral("Y"), c.area);
        EXPECT_EQ(position, c.expected) << list.ToBytes().constData();
    }

    TStoredTextList written(QString{});
    WriteFormPositionSTL(written, QStringLiteral("Main"), QStringLiteral("XPos"), QPoint(-3, 40),
                         QStringLiteral("YPos"));
    EXPECT_EQ(written.ToBytes(), QByteArray("[Main]\r\nXPos=-3\r\nYPos=40\r\n\r\n"));
}
} // namespace
