/*
 * Checks how a calendar skin becomes text and is read back, key by key, through the
 * CalendarSkinKeys table. EveryKeyChanged builds a skin that differs from the built-in one,
 * SaveFile writes it through a TStoredTextList and LoadFile reads it again, so a lost or swapped
 * key shows up as two unequal skins. SectionWith feeds hand-written lines to the loader without a
 * file, for missing and malformed values. Further tests cover font substitution, scaling for dense
 * screens and the placement, which is stored in a section of its own.
 */
#include "CalendarSkinFile.h"

#include "CalendarSkin.h"
#include "CalendarSkinKeys.h"
#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "Fonts.h"
#include "FunStatContext.h"
#include "StoredTextList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The expected order, written out independently of the table. The colours form the last block,
// after the checks and choices. A new key has to be entered here at the same position as in
// CalendarSkinKeys, or the size and order checks fail.
const char* const KeyOrder[] = {"TextEffect",
                                "OutlineThickness",
                                "ShowBack",
                                "SimpleBack",
                                "CalendarOtherMonthsWeeks",
                                "HorizontalMarginSpacing",
                                "VerticalMarginSpacing",
                                "YMBottomSpace",
                                "DOWBottomSpace",
                                "HorizontalCenterShift",
                                "VerticalCenterShift",
                                "HorizontalCenterFocus",
                                "VerticalCenterFocus",
                                "OvalBack",
                                "OvalBackEccentricity",
                                "TextShadowTranslucency",
                                "TodayMarginTranslucency",
                                "TodayBackTranslucency",
                                "FrameBriskMarginTranslucency",
                                "FrameBack1Translucency",
                                "FrameBack2Translucency",
                                "FrameBack3Translucency",
                                "FrameBack4Translucency",
                                "FrameBack5Translucency",
                                "FrameBack6Translucency",
                                "FrameBack7Translucency",
                                "FrameCenterTranslucency",
                                "FrameBackThick12",
                                "FrameBackThick23",
                                "FrameBackThick34",
                                "FrameBackThick45",
                                "FrameBackThick56",
                                "FrameBackThick67",
                                "SeparatorLeftTranslucency",
                                "SeparatorRightTranslucency",
                                "SeparatorThickness",
                                "YearTextFont",
                                "YearTextSize",
                                "YearBoldText",
                                "YearItalicText",
                                "YearTextTranslucency",
                                "YearHSS",
                                "YearVSS",
                                "MonthTextFont",
                                "MonthTextSize",
                                "MonthBoldText",
                                "MonthItalicText",
                                "MonthTextTranslucency",
                                "MonthHSS",
                                "MonthVSS",
                                "DayOfWeekTextFont",
                                "DayOfWeekTextSize",
                                "DayOfWeekBoldText",
                                "DayOfWeekItalicText",
                                "DayOfWeekWeekdayTextTranslucency",
                                "DayOfWeekWeekendTextTranslucency",
                                "DayOfWeekHSS",
                                "DayOfWeekVSS",
                                "DaysTextFont",
                                "DaysTextSize",
                                "DaysBoldText",
                                "DaysItalicText",
                                "CurrentMonthWeekdayTextTranslucency",
                                "CurrentMonthWeekendTextTranslucency",
                                "OtherMonthsWeekdayTextTranslucency",
                                "OtherMonthsWeekendTextTranslucency",
                                "DaysHSS",
                                "DaysVSS",
                                "TextShadowColor",
                                "TodayMarginColor",
                                "TodayBackColor",
                                "FrameBriskMarginColor",
                                "FrameBack1Color",
                                "FrameBack2Color",
                                "FrameBack3Color",
                                "FrameBack4Color",
                                "FrameBack5Color",
                                "FrameBack6Color",
                                "FrameBack7Color",
                                "FrameCenterColor",
                                "SeparatorLeftColor",
                                "SeparatorRightColor",
                                "YearTextColor",
                                "MonthTextColor",
                                "DayOfWeekWeekdayTextColor",
                                "DayOfWeekWeekendTextColor",
                                "CurrentMonthWeekdayTextColor",
                                "CurrentMonthWeekendTextColor",
                                "OtherMonthsWeekdayTextColor",
                                "OtherMonthsWeekendTextColor"};

// A skin in which every key differs from the built-in skin.
TCalendarSkin EveryKeyChanged() {
    TCalendarSkin skin;
    int n = 0;
    for (const TSkinKey& key : CalendarSkinKeys) {
        // Numbers the keys from 1, so that two colours or two fonts do not get the same value and
        // a mix-up between them is noticed.
        ++n;
        switch (key.Kind) {
        case TSkinKeyKind::Check:
            // The dot binds tighter than .*, so key.Flag is read first and the resulting member
            // pointer is then applied to skin.
            skin.*key.Flag = !(skin.*key.Flag);
            break;
        case TSkinKeyKind::Color:
            // All 90 keys keep 2 * n within a byte: the last one, a colour, gets red 90, green 180
            // and blue 165. A colour at position 128 or later would no longer fit.
            skin.*key.Number = RGBColor(n, 2 * n, 255 - n);
            break;
        case TSkinKeyKind::Choice:
            if (key.Items == TSkinItems::Fonts) {
                // A made-up name will do, because a load without a resolver takes font names as
                // they are. YearTextFont, the 37th key, becomes "Font 37".
                skin.*key.Text = QStringLiteral("Font %1").arg(n);
            } else {
                const QStringList items = SkinChoiceItems(key.Items);
                const QString current = SkinKeyText(skin, key);
                // The new value has to be an offered item, since the loader turns others into the
                // first item. The last item is taken, or the first if the last is the current
                // value, so a list needs at least two different items.
                const QString other = items.back() == current ? items.front() : items.back();
                // A choice is stored either as text or as a number; a null Text pointer means that
                // Number is the one to use.
                if (key.Text)
                    skin.*key.Text = other;
                else
                    skin.*key.Number = other.toInt();
            }
            break;
        }
    }
    return skin;
}

// Takes the second skin by value and returns the changed copy: what a load of colours alone should
// leave behind.
TCalendarSkin ColorsOf(const TCalendarSkin& from, TCalendarSkin to) {
    for (const TSkinKey& key : CalendarSkinKeys) {
        if (key.Kind == TSkinKeyKind::Color)
            to.*key.Number = from.*key.Number;
    }
    return to;
}

// The list has an empty file name and is filled from memory. The caller passes the lines after the
// section header, each with its own line end.
TStoredTextList SectionWith(const QByteArray& lines) {
    TStoredTextList list(QString{});
    list.FromBytes("[CalendarSkin]\n" + lines);
    return list;
}

class CalendarSkinTest : public ::testing::Test {
protected:
    // The status is global; the test with the rejected colour would otherwise hand its failure on
    // to the next test.
    void TearDown() override { FunStatContext.Reset(fsPerfect); }

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // A skin file as the main window writes one.
    void SaveFile(const QString& path, const TCalendarSkin& skin) {
        TStoredTextList list(path);
        // Save() calls this handler to fill the list. It captures the skin by reference, which is
        // enough because Save() runs before the function returns.
        list.OnSave = [&](TStoredTextList& l, quint8) { SaveCalendarSkinSTL(l, skin); };
        // A fatal assertion leaves just this helper, and the calling test carries on after it.
        ASSERT_TRUE(list.Save(false));
    }

    // Loads the file as the main window does; false when the load failed.
    bool LoadFile(const QString& path, TCalendarSkin& skin, TSkinLoadMode mode) {
        TStoredTextList list(path);
        // Writes straight into the caller's skin while the list loads, so after a result of false
        // the skin may hold part of the file.
        list.OnLoad = [&](TStoredTextList& l, quint8) { LoadCalendarSkinSTL(l, skin, mode); };
        return list.Load();
    }

    // GoogleTest builds a new fixture object for each test, so neither files nor recorded errors
    // carry over from one test to the next.
    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TFakeErrorPresenter m_errors;
};

TEST_F(CalendarSkinTest, KeysAreWrittenInFileOrderWithTheBuiltInValues) {
    // Has to come first: the loop below indexes by the length of KeyOrder and would miss
    // additional keys in the table.
    ASSERT_EQ(CalendarSkinKeys.size(), std::size(KeyOrder));
    TStoredTextList list(QString{});
    SaveCalendarSkinSTL(list, TCalendarSkin());
    // The file uses CR LF. Splitting by it leaves one line per key and one for the section header.
    const QStringList lines =
        QString::fromUtf8(list.ToBytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), qsizetype(std::size(KeyOrder) + 1));
    EXPECT_EQ(lines[0], QStringLiteral("[CalendarSkin]"));
    // The + 1 steps over the header, and section() keeps the name in front of the equals sign.
    for (size_t i = 0; i < std::size(KeyOrder); ++i)
        EXPECT_EQ(lines[qsizetype(i) + 1].section(QLatin1Char('='), 0, 0),
                  QLatin1String(KeyOrder[i]));

    // Checks are written as TRUE or FALSE and colours as decimal numbers with red in the lowest
    // byte: 11811890 is 180 × 65536 + 60 × 256 + 50, so red 50, green 60, blue 180.
    const QStringList expected = {
        QStringLiteral("TextEffect=Outline"),
        QStringLiteral("OutlineThickness=2"),
        QStringLiteral("ShowBack=TRUE"),
        QStringLiteral("OvalBack=FALSE"),
        QStringLiteral("FrameBackThick56=20"),
        QStringLiteral("YearTextFont=Arial"),
        QStringLiteral("YearVSS=-1"),
        QStringLiteral("MonthItalicText=FALSE"),
        QStringLiteral("TodayBackTranslucency=30"),
        QStringLiteral("FrameBack5Color=11811890"),
        QStringLiteral("OtherMonthsWeekendTextColor=4276610"),
    };
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
}

// The lists decide what a file may contain, because a number outside its list is not kept.
// Removing an item therefore changes how existing skin files load.
TEST_F(CalendarSkinTest, ChoiceListsHoldTheBuiltInValues) {
    EXPECT_EQ(SkinChoiceItems(TSkinItems::LargeTextSizes).join(QLatin1Char(' ')),
              QStringLiteral("8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
                             "32 35 38 40 45 50 55 60"));
    EXPECT_EQ(SkinChoiceItems(TSkinItems::SmallTextSizes).join(QLatin1Char(' ')),
              QStringLiteral("8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
                             "32 35 38 40"));
    EXPECT_EQ(SkinChoiceItems(TSkinItems::ShadowShifts).join(QLatin1Char(' ')),
              QStringLiteral("-5 -4 -3 -2 -1 0 1 2 3 4 5"));
    EXPECT_EQ(SkinChoiceItems(TSkinItems::Percents).size(), 21);
    EXPECT_EQ(SkinChoiceItems(TSkinItems::Eccentricities).back(), QStringLiteral("150"));
    EXPECT_EQ(SkinChoiceItems(TSkinItems::BandThicknesses).size(), 99);
    EXPECT_EQ(SkinChoiceItems(TSkinItems::Spacings).size(), 11);

    const TCalendarSkin skin;
    // A built-in value missing from its own list would come back as the first item after saving
    // and loading. Fonts are left out here; they go through the resolver instead.
    for (const TSkinKey& key : CalendarSkinKeys) {
        if (key.Kind != TSkinKeyKind::Choice || key.Items == TSkinItems::Fonts)
            continue;
        EXPECT_TRUE(SkinChoiceItems(key.Items).contains(SkinKeyText(skin, key))) << key.Name;
    }
}

// A control's name is "Calendar", the key and a suffix for its kind. A key that already starts
// with "Calendar" does not get the word twice, and ShowBack and SimpleBack have it in the middle.
// The second case also shows that the lookup ignores case.
TEST_F(CalendarSkinTest, ControlNamesFollowTheKeys) {
    const struct {
        const char* key;
        const char* control;
    } cases[] = {
        {"TextEffect", "CalendarTextEffectComboBox"},
        {"yearboldtext", "CalendarYearBoldTextCheckBox"},
        {"FrameBack1Color", "CalendarFrameBack1ColorPanel"},
        {"CalendarOtherMonthsWeeks", "CalendarOtherMonthsWeeksComboBox"},
        {"ShowBack", "ShowCalendarBackCheckBox"},
        {"SimpleBack", "SimpleCalendarBackCheckBox"},
    };
    for (const auto& c : cases) {
        const TSkinKey* key = FindSkinKey(QString::fromLatin1(c.key));
        // Fatal, because the pointer is dereferenced in the next check.
        ASSERT_NE(key, nullptr) << c.key;
        EXPECT_EQ(SkinKeyControlName(*key), QLatin1String(c.control));
    }
    // Show belongs to the placement, not to the skin keys.
    EXPECT_EQ(FindSkinKey(QStringLiteral("Show")), nullptr);
}

TEST_F(CalendarSkinTest, SkinFileRoundTripsEveryKey) {
    const TCalendarSkin changed = EveryKeyChanged();
    const QString path = PathOf(QStringLiteral("all.csk"));
    SaveFile(path, changed);

    TCalendarSkin loaded;
    // The placement is not part of a skin file, so this value has to survive the load.
    loaded.RectLeft = 0.25;
    ASSERT_TRUE(LoadFile(path, loaded, TSkinLoadMode::Whole));
    TCalendarSkin expected = changed;
    expected.RectLeft = 0.25;
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(m_errors.shown.isEmpty());

    // Writes a different skin to the same path. Had the old lines survived, the effect would not
    // be Outline again.
    SaveFile(path, TCalendarSkin());
    ASSERT_TRUE(LoadFile(path, loaded, TSkinLoadMode::Whole)) << "saving overwrites";
    EXPECT_EQ(loaded.TextEffect, QStringLiteral("Outline"));
}

TEST_F(CalendarSkinTest, ColorsOnlyChangesJustTheColours) {
    const TCalendarSkin changed = EveryKeyChanged();
    const QString path = PathOf(QStringLiteral("all.csk"));
    SaveFile(path, changed);
    TCalendarSkin loaded;
    ASSERT_TRUE(LoadFile(path, loaded, TSkinLoadMode::ColorsOnly));
    // Starting from the built-in skin, the result may differ from it in the colours alone,
    // although the file holds changed values for the other keys too.
    EXPECT_EQ(loaded, ColorsOf(changed, TCalendarSkin()));
}

TEST_F(CalendarSkinTest, MissingKeysTakeTheBuiltInSkinButChecksStay) {
    const TCalendarSkin changed = EveryKeyChanged();
    TCalendarSkin skin = changed;
    // One key is present and the rest are missing. The skin starts out fully changed, so a value
    // that was reset can be told from one that was left alone.
    LoadCalendarSkinSTL(SectionWith("TextEffect=Shadow\n"), skin, TSkinLoadMode::Whole);

    TCalendarSkin expected; // choices and colours back to the built-in skin
    expected.TextEffect = QStringLiteral("Shadow");
    // Checks have no fallback: a missing one keeps what the skin held before the load.
    for (const TSkinKey& key : CalendarSkinKeys) {
        if (key.Kind == TSkinKeyKind::Check)
            expected.*key.Flag = changed.*key.Flag;
    }
    EXPECT_EQ(skin, expected);

    TCalendarSkin fromNothing = changed;
    // Load() succeeds for a file that does not exist, and the handler then finds no keys at all.
    ASSERT_TRUE(LoadFile(PathOf(QStringLiteral("absent.csk")), fromNothing, TSkinLoadMode::Whole));
    // Now TextEffect is missing as well and returns to the built-in value like the other choices.
    expected.TextEffect = QStringLiteral("Outline");
    EXPECT_EQ(fromNothing, expected);
    EXPECT_TRUE(m_errors.shown.isEmpty()) << "a missing file is an empty skin";
}

TEST_F(CalendarSkinTest, MalformedValuesFollowTheReadBackRules) {
    TCalendarSkin skin;
    // Set beforehand so that the empty DaysBoldText line below has something to clear.
    skin.DaysBoldText = true;
    // Covers the three kinds of key. A choice is looked up as text in its list, a check compares
    // with TRUE, and a colour may be a name or a number. The key itself is found regardless of
    // case, as textEFFECT shows.
    LoadCalendarSkinSTL(SectionWith("OutlineThickness=9\n"
                                    "textEFFECT=shadow\n"
                                    "SeparatorThickness=\n"
                                    "YearTextSize=61\n"
                                    "MonthTextSize=32\n"
                                    "YearHSS=+1\n"
                                    "YearVSS= 1\n"
                                    "DaysHSS=-5\n"
                                    "YearBoldText=True\n"
                                    "DaysBoldText=\n"
                                    "MonthItalicText=TRUE\n"
                                    "TextShadowColor=Red\n"
                                    "TodayMarginColor=RED\n"
                                    "TodayBackColor=clRed\n"
                                    "FrameBack1Color=$FF\n"
                                    "FrameBack2Color=\n"
                                    "FrameBack3Color=0x10\n"
                                    "FrameBack4Color=-1\n"),
                        skin, TSkinLoadMode::Whole);
    EXPECT_EQ(skin.OutlineThickness, 1) << "not offered: the first item";
    EXPECT_EQ(skin.TextEffect, QStringLiteral("Shadow")) << "the item's own spelling";
    EXPECT_EQ(skin.SeparatorThickness, 2) << "empty: the built-in item";
    // The large sizes end at 60, so 61 is not offered and gives the first size. 32 is in the list
    // and is kept.
    EXPECT_EQ(skin.YearTextSize, 8);
    EXPECT_EQ(skin.MonthTextSize, 32);
    // "+1" and " 1" equal 1 as numbers but not as text, so both fall to the first shift. DaysHSS
    // arrives at the same −5 because its line asks for it.
    EXPECT_EQ(skin.YearHSS, -5) << "the text must equal an item";
    EXPECT_EQ(skin.YearVSS, -5);
    EXPECT_EQ(skin.DaysHSS, -5);
    EXPECT_FALSE(skin.YearBoldText) << "only TRUE checks";
    // An empty value clears the check, whereas a missing key would have left it set.
    EXPECT_FALSE(skin.DaysBoldText);
    EXPECT_TRUE(skin.MonthItalicText);
    // The plain name is found in either case and stands for 0xD2. With the prefix cl, as in the
    // next line but one, the same word gives full red, 0x0000FF.
    EXPECT_EQ(skin.TextShadowColor, 0xD2) << "the stock colour, not pure red";
    EXPECT_EQ(skin.TodayMarginColor, 0xD2);
    EXPECT_EQ(skin.TodayBackColor, 0x0000FF);
    // Hexadecimal is accepted with $ as well as with 0x, and −1 is stored unchanged.
    EXPECT_EQ(skin.FrameBack1Color, 0xFF);
    // Empty means 0 here, whereas a missing colour key brings back the built-in colour.
    EXPECT_EQ(skin.FrameBack2Color, 0);
    EXPECT_EQ(skin.FrameBack3Color, 0x10);
    EXPECT_EQ(skin.FrameBack4Color, -1);
}

TEST_F(CalendarSkinTest, FontNamesGoThroughTheResolver) {
    TCalendarSkin skin;
    QStringList asked;
    // Records the families it is asked for and marks its answers, so the test sees both what went
    // in and that the answer was stored.
    const TFontResolver resolver = [&](const QString& family) {
        asked.append(family);
        return QStringLiteral("Installed ") + family;
    };
    LoadCalendarSkinSTL(SectionWith("YearTextFont=Courier\nMonthTextFont=\n"), skin,
                        TSkinLoadMode::Whole, resolver);
    // One question per font key, in table order: the year's name from the file, then Arial for the
    // empty month and for the two missing keys. Built-in names are thus resolved like those from a
    // file.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Courier"), QStringLiteral("Arial"),
                                  QStringLiteral("Arial"), QStringLiteral("Arial")}));
    EXPECT_EQ(skin.YearTextFont, QStringLiteral("Installed Courier"));
    EXPECT_EQ(skin.DaysTextFont, QStringLiteral("Installed Arial"));
}

TEST_F(CalendarSkinTest, MissingFontFamiliesFallOnTheSubstitute) {
    const QStringList families = InstalledFontFamilies();
    ASSERT_FALSE(families.isEmpty());
    // The lookup ignores case and returns the installed spelling, not the one it was asked for.
    EXPECT_EQ(ResolveFontFamily(families.back().toUpper()), families.back());
    // An unknown family leads to some installed one; which one depends on the machine, so the test
    // asks for no particular name.
    EXPECT_TRUE(families.contains(ResolveFontFamily(QStringLiteral("No Such Font Family"))));
    // The skip comes after the general checks, so those still run on a machine without this font.
    if (!families.contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
}

TEST_F(CalendarSkinTest, RejectedColourStopsTheLoadThere) {
    const TCalendarSkin changed = EveryKeyChanged();
    const QString path = PathOf(QStringLiteral("bad.csk"));
    SaveFile(path, changed);
    QFile file(path);
    // Opened without text translation, so the line ends come back unchanged when the bytes are
    // written again.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const QByteArray good = "FrameBack3Color=" + QByteArray::number(changed.FrameBack3Color);
    // Makes sure that the replacement below finds something; otherwise the test would load an
    // intact file.
    ASSERT_TRUE(bytes.contains(good));
    bytes.replace(good, "FrameBack3Color=blurple");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    TCalendarSkin skin;
    // The unreadable colour makes Load() return false and leads to a single error report, which
    // names the offending text.
    EXPECT_FALSE(LoadFile(path, skin, TSkinLoadMode::Whole));
    ASSERT_EQ(m_errors.shown.size(), 1);
    EXPECT_EQ(m_errors.shown[0].failureMessage, QStringLiteral("Failed to load file."));
    EXPECT_TRUE(m_errors.shown[0].report.contains(QStringLiteral("blurple")));

    EXPECT_EQ(skin.TextEffect, changed.TextEffect) << "choices come first";
    // Checks and choices have been stored by the time the colours are read, so the skin ends up as
    // a mixture. A caller that needs all or nothing has to load into a copy.
    EXPECT_EQ(skin.DaysVSS, changed.DaysVSS);
    EXPECT_EQ(skin.YearBoldText, changed.YearBoldText);
    EXPECT_EQ(skin.FrameBack2Color, changed.FrameBack2Color) << "colours before it are read";
    // The bad colour and those after it keep what the skin held before the load, which here is the
    // built-in skin.
    EXPECT_EQ(skin.FrameBack3Color, TCalendarSkin().FrameBack3Color);
    EXPECT_EQ(skin.OtherMonthsWeekendTextColor, TCalendarSkin().OtherMonthsWeekendTextColor);
}

// Show and the rectangle say where the calendar stands, not how it looks, so a reset of the skin
// leaves them alone. The expected skin is a built-in one with just these three values set.
TEST_F(CalendarSkinTest, DefaultSkinKeepsThePlacement) {
    TCalendarSkin skin = EveryKeyChanged();
    skin.Show = false;
    skin.RectLeft = 0.3;
    skin.RectHeight = 0.4;
    skin.SetDefaultSkin();
    TCalendarSkin expected;
    expected.Show = false;
    expected.RectLeft = 0.3;
    expected.RectHeight = 0.4;
    EXPECT_EQ(skin, expected);
}

TEST_F(CalendarSkinTest, ADenseScreenScalesTheLengthsInPixelsOnly) {
    TCalendarSkin skin = EveryKeyChanged();
    EXPECT_EQ(skin.ScaledForPixelRatio(1.0), skin);
    // Zero and NaN count as no scaling. Multiplying by them would wipe out the sizes or leave them
    // undefined.
    EXPECT_EQ(skin.ScaledForPixelRatio(0.0), skin) << "no ratio known";
    EXPECT_EQ(skin.ScaledForPixelRatio(qQNaN()), skin);

    skin = TCalendarSkin();
    // Halves show how the scaling rounds: 15 becomes 22.5 and so 23, a margin of 25 becomes 37.5
    // and so 38, and a shift of −1 becomes −1.5 and so −2. Results need not be offered items: a
    // text size of 60 would become 90, which a skin file cannot bring back. A scaled skin is
    // therefore for painting, not for saving.
    const TCalendarSkin scaled = skin.ScaledForPixelRatio(1.5);
    TCalendarSkin expected = skin;
    expected.YearTextSize = 23; // 22.5 rounds up
    expected.MonthTextSize = 30;
    expected.DayOfWeekTextSize = expected.DaysTextSize = 18;
    expected.HorizontalMarginSpacing = expected.VerticalMarginSpacing = 38;
    expected.YMBottomSpace = expected.DOWBottomSpace = 15;
    expected.OutlineThickness = expected.SeparatorThickness = 3;
    expected.YearHSS = expected.DayOfWeekHSS = expected.DaysHSS = 2;
    expected.YearVSS = expected.DayOfWeekVSS = expected.DaysVSS = -2; // -1.5 rounds away
    expected.MonthHSS = 3;
    expected.MonthVSS = -3;
    EXPECT_EQ(scaled, expected) << "percentages, counts, colours and the place stay";
}

TEST_F(CalendarSkinTest, PlacementIsReadWithTheRectangleRules) {
    TStoredTextList list(QString{});
    // The placement has its own section, [Calendar], apart from the [CalendarSkin] section of the
    // skin keys.
    list.FromBytes("[Calendar]\nShow=FALSE\nRectLeft=0.95\nRectTop=0.2\nRectWidth=0.1\n"
                   "RectHeight=0\n");
    TCalendarSkin skin;
    LoadCalendarPlacementSTL(list, skin);
    EXPECT_FALSE(skin.Show);
    // 0.95 plus the width of 0.1 would pass the right edge, so the left side is moved back to 1 −
    // 0.1 = 0.9.
    EXPECT_DOUBLE_EQ(skin.RectLeft, 0.9);
    EXPECT_DOUBLE_EQ(skin.RectTop, 0.2);
    EXPECT_DOUBLE_EQ(skin.RectHeight, 0.1) << "0 keeps the current height";

    TStoredTextList written(QString{});
    SaveCalendarPlacementSTL(written, skin);
    TCalendarSkin reread;
    LoadCalendarPlacementSTL(written, reread);
    // Reading the written section into a built-in skin must restore the whole placement. Values
    // that were clamped or kept in the first load are within bounds, so the second load does not
    // change them again.
    EXPECT_EQ(reread, skin);
}
} // namespace
