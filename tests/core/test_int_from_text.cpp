/*
 * Fixes the rules for turning text into 32-bit integers, from the strict conversion up to the
 * helpers with a range and a default. The strict tests use tables of accepted and rejected texts.
 * The later ones also read FunStatContext, where a failed conversion leaves an error and a later
 * success clears it. They share that global state without a fixture, so tests that end in a
 * failure reset it themselves.
 */
#include "IntFromText.h"

#include "FunStatContext.h"
#include "Operation.h"

#include <gtest/gtest.h>

namespace {
struct TConversionCase {
    const char* text;
    bool ok;
    // Has no meaning in rows where ok is false.
    qint32 value;
};

TEST(IntFromTextTest, StrictConversion) {
    // A dollar sign starts hexadecimal, which takes no sign and fills the 32 bits as they are, so
    // $FFFFFFFF is -1. Leading zeros don't count towards the size: $0000000000FF is 255, but
    // $100000000 needs 33 bits and fails.
    const TConversionCase cases[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"+7", true, 7},
        {"-42", true, -42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"00012", true, 12},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$1F", true, 31},
        {"$1f", true, 31},
        {"$7FFFFFFF", true, 2147483647},
        {"$FFFFFFFF", true, -1},
        {"$0000000000FF", true, 255},
        {"$100000000", false, 0},
        {"$", false, 0},
        {"-$10", false, 0},
        {"$1G", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"12abc", false, 0},
        {"1e3", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"\u0663", false, 0}, // a digit of another script
    };
    for (const TConversionCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No row yields 1234, so the check below notices a failed conversion that overwrites the
        // output.
        qint32 value = 1234;
        EXPECT_EQ(TryIntFromText(QString::fromUtf8(c.text), value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 1234) << "a failure leaves the value alone";
    }
}

TEST(IntFromTextTest, StoredIntegersAcceptZeroXHexadecimal) {
    // Stored text additionally takes the 0x prefix, which the strict conversion rejects. The
    // decimal and dollar forms keep their meaning, so 10 is ten and $10 is sixteen.
    const TConversionCase cases[] = {
        {"0x20", true, 32}, {"0X20", true, 32}, {"0xFFFFFFFF", true, -1},
        {"0x", false, 0},   {"0xg", false, 0},  {"0x-1", false, 0},
        {"10", true, 10},   {"$10", true, 16},  {"-10", true, -10},
    };
    for (const TConversionCase& c : cases) {
        SCOPED_TRACE(c.text);
        qint32 value = 0;
        EXPECT_EQ(TryIntFromStoredText(QString::fromUtf8(c.text), value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(IntFromTextTest, ThrowsConversionErrorWithTheText) {
    try {
        IntFromText(QStringLiteral("12abc"));
        FAIL() << "no conversion error";
    } catch (const TException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12abc' is not a valid integer value"));
        EXPECT_EQ(e.File(), QStringLiteral("IntFromText.cpp"));
        // Only a positive line is required, so edits to the source that throws don't break the
        // test.
        EXPECT_GT(e.Line(), 0);
    }
}

TEST(IntFromTextTest, CheckIntFromText) {
    qint32 value = 0;
    // 7 lies outside 1 to 5, so the result is false and the value becomes the default 3.
    EXPECT_FALSE(CheckIntFromText(QStringLiteral("7"), 1, 5, value, 3));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(FunStatContext.Status, fsPerfect) << "a number out of range is no conversion error";

    value = 0;
    // An empty text also gives the default, and the result then says whether that default lies in
    // the range: 3 does, 9 does not.
    EXPECT_TRUE(CheckIntFromText(QString(), 1, 5, value, 3));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(CheckIntFromText(QString(), 1, 5, value, 9)) << "empty gives an invalid default";
    EXPECT_EQ(value, 9);

    EXPECT_TRUE(CheckIntFromText(QStringLiteral("$5"), 1, 5, value, 3));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);

    value = 0;
    // Unlike a number out of range, a text that is no number also leaves an error in
    // FunStatContext.
    EXPECT_FALSE(CheckIntFromText(QStringLiteral("x"), 1, 5, value, 3));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(FunStatContext.Failed());
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("CheckIntFromText"));
    EXPECT_EQ(FunStatContext.RaiseFile, QStringLiteral("IntFromText.cpp"));
    EXPECT_EQ(FunStatContext.Description,
              QStringLiteral("Unhandled exception: 'x' is not a valid integer value"));
    // Keeps the deliberate failure from reaching tests that expect a perfect status.
    FunStatContext.Reset(fsPerfect);
}

TEST(IntFromTextTest, GetIntFromText) {
    EXPECT_EQ(GetIntFromText(QStringLiteral("$1F"), 0, 100, 50), 31);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_EQ(GetIntFromText(QStringLiteral("101"), 0, 100, 50), 50);
    EXPECT_EQ(GetIntFromText(QString(), 0, 100, 50), 50);
    // The default is returned without a range check, so 500 comes back although the maximum is
    // 100.
    EXPECT_EQ(GetIntFromText(QString(), 0, 100, 500), 500) << "an empty text gives the default";
    EXPECT_EQ(FunStatContext.Status, fsPerfect);

    EXPECT_EQ(GetIntFromText(QStringLiteral("12abc"), 0, 100, 50), 50);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("GetIntFromText"));
    EXPECT_EQ(FunStatContext.Description,
              QStringLiteral("Unhandled exception: '12abc' is not a valid integer value"));

    // The smallest value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(GetIntFromTextFullRange(QStringLiteral("-2147483648")), -2147483647 - 1);
    EXPECT_EQ(FunStatContext.Status, fsPerfect) << "a later success clears the failure";
    // Without a default to fall back on, a failure gives 0, and the error is recorded under
    // GetIntFromText.
    EXPECT_EQ(GetIntFromTextFullRange(QStringLiteral("x")), 0);
    EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("GetIntFromText"));
    FunStatContext.Reset(fsPerfect);
}
} // namespace
