/*
 * Checks how a set of monitors becomes a wallpaper layout: which parts there are and in what
 * order, what rectangle of which picture a part takes, and what key goes into its file name. The
 * expectations stand as literal numbers, mostly in tables that a loop runs through
 * PlanWallpaperLayout. Further tests cover what surrounds that plan: cleaning output names for use
 * in file names, the text form of the mode, and the choice of the part that carries the calendar.
 * The tests share no state.
 */
#include "ScreenLayout.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {
// The work area equals the geometry, so no panel enters the expected numbers.
TScreenGeometry Monitor(const char* name, QRect geometry) {
    return {QString::fromLatin1(name), geometry, geometry};
}

// Cut is counted in pixels of the picture the part takes: from 0, 0 at the monitor's own size in
// Same and Each, from the top left of the rectangle around the monitors in Span. Slot tells which
// picture that is and rises above 0 only in Each. FileKey is empty for the primary.
struct TPartExpected {
    const char* Name;
    QRect Cut;
    int Slot;
    const char* FileKey;
};

// Each layout in each mode: the parts in order, what each is cut from and which picture it takes.
TEST(ScreenLayout, EachModeGivesEveryMonitorItsPartInOrder) {
    const TScreenGeometry primary = Monitor("HDMI-1", QRect(0, 0, 1920, 1080));
    // With three monitors this one comes last although it stands higher than VGA-1 (y = 0 against
    // 200): there the left edge decides, so x = -1124 takes slot 1 and x = 1920 takes slot 2.
    const TScreenGeometry right = Monitor("DP-2", QRect(1920, 0, 1280, 1024));
    const TScreenGeometry below = Monitor("DP-3", QRect(0, 1080, 1920, 1080));
    // Its negative left edge makes Span shift the parts: the rectangle around it and the primary
    // runs from x = -1124 to 1920, 3044 wide, so the primary is cut from x = 1124.
    const TScreenGeometry gapLeft = Monitor("VGA-1", QRect(-1124, 200, 1024, 768)); // 100 apart
    // Planned differs from Mode where a span is refused: a monitor at 30000, 30000 would need one
    // picture of 30800 by 30600 pixels, so Same is planned instead, while Desktop still holds that
    // rectangle.
    const struct {
        const char* Case;
        QList<TScreenGeometry> Screens;
        TMultiScreen Mode;
        TMultiScreen Planned;
        QRect Desktop;
        QList<TPartExpected> Parts;
    } cases[] = {
        {"one monitor, same",
         {primary},
         TMultiScreen::Same,
         TMultiScreen::Same,
         primary.Geometry,
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""}}},
        {"one monitor, each",
         {primary},
         TMultiScreen::Each,
         TMultiScreen::Each,
         primary.Geometry,
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""}}},
        {"one monitor, span",
         {primary},
         TMultiScreen::Span,
         TMultiScreen::Span,
         primary.Geometry,
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""}}},
        {"side by side, different sizes, same",
         {primary, right},
         TMultiScreen::Same,
         TMultiScreen::Same,
         QRect(0, 0, 3200, 1080),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"DP-2", QRect(0, 0, 1280, 1024), 0, "DP-2"}}},
        {"side by side, span",
         {primary, right},
         TMultiScreen::Span,
         TMultiScreen::Span,
         QRect(0, 0, 3200, 1080),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"DP-2", QRect(1920, 0, 1280, 1024), 0, "DP-2"}}},
        {"stacked, each",
         {primary, below},
         TMultiScreen::Each,
         TMultiScreen::Each,
         QRect(0, 0, 1920, 2160),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"DP-3", QRect(0, 0, 1920, 1080), 1, "DP-3"}}},
        {"stacked, span",
         {primary, below},
         TMultiScreen::Span,
         TMultiScreen::Span,
         QRect(0, 0, 1920, 2160),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"DP-3", QRect(0, 1080, 1920, 1080), 0, "DP-3"}}},
        {"a gap and an offset to the left, span",
         {primary, gapLeft},
         TMultiScreen::Span,
         TMultiScreen::Span,
         QRect(-1124, 0, 3044, 1080),
         {{"HDMI-1", QRect(1124, 0, 1920, 1080), 0, ""},
          {"VGA-1", QRect(0, 200, 1024, 768), 0, "VGA-1"}}},
        {"three, the others in reading order, each",
         {primary, right, gapLeft},
         TMultiScreen::Each,
         TMultiScreen::Each,
         QRect(-1124, 0, 4324, 1080),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"VGA-1", QRect(0, 0, 1024, 768), 1, "VGA-1"},
          {"DP-2", QRect(0, 0, 1280, 1024), 2, "DP-2"}}},
        {"a mirror and a monitor of no size are left out",
         {primary, Monitor("HDMI-2", primary.Geometry), Monitor("DP-9", QRect(5000, 0, 0, 0)),
          right},
         TMultiScreen::Each,
         TMultiScreen::Each,
         QRect(0, 0, 3200, 1080),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"DP-2", QRect(0, 0, 1280, 1024), 1, "DP-2"}}},
        {"overlapping monitors are both kept, span",
         {primary, Monitor("DP-1", QRect(960, 0, 1920, 1080))},
         TMultiScreen::Span,
         TMultiScreen::Span,
         QRect(0, 0, 2880, 1080),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""},
          {"DP-1", QRect(960, 0, 1920, 1080), 0, "DP-1"}}},
        {"a primary of no size hands its role on",
         {Monitor("HDMI-1", QRect()), right},
         TMultiScreen::Span,
         TMultiScreen::Span,
         right.Geometry,
         {{"DP-2", QRect(0, 0, 1280, 1024), 0, ""}}},
        {"monitors far apart make no span",
         {primary, Monitor("FAR", QRect(30000, 30000, 800, 600))},
         TMultiScreen::Span,
         TMultiScreen::Same,
         QRect(0, 0, 30800, 30600),
         {{"HDMI-1", QRect(0, 0, 1920, 1080), 0, ""}, {"FAR", QRect(0, 0, 800, 600), 0, "FAR"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TWallpaperLayout layout = PlanWallpaperLayout(c.Screens, c.Mode);
        EXPECT_EQ(layout.Mode, c.Planned);
        EXPECT_EQ(layout.Desktop, c.Desktop);
        // Outside Span the expected size is QSize(), which is invalid (-1 by -1) and not 0 by 0.
        EXPECT_EQ(layout.SpanSize(), c.Planned == TMultiScreen::Span ? c.Desktop.size() : QSize());
        // Must stop the test on a mismatch, since the loop below indexes layout.Parts by the
        // expected count.
        ASSERT_EQ(layout.Parts.size(), c.Parts.size());
        for (qsizetype i = 0; i < c.Parts.size(); ++i) {
            const TWallpaperPart& part = layout.Parts[i];
            EXPECT_EQ(part.Screen.Name, QLatin1String(c.Parts[i].Name)) << i;
            EXPECT_EQ(part.Primary, i == 0) << i;
            EXPECT_EQ(part.Cut, c.Parts[i].Cut) << i;
            EXPECT_EQ(part.PictureSlot, c.Parts[i].Slot) << i;
            EXPECT_EQ(part.FileKey, QLatin1String(c.Parts[i].FileKey)) << i;
        }
    }
    EXPECT_TRUE(PlanWallpaperLayout({}, TMultiScreen::Span).Parts.isEmpty());
    // One side of zero is enough to drop a monitor, even with a height of 768.
    EXPECT_TRUE(PlanWallpaperLayout({Monitor("Z", QRect(0, 0, 0, 768))}, TMultiScreen::Same)
                    .Parts.isEmpty());
}

TEST(ScreenLayout, ManyMonitorsEachGetAPartAndAFileOfTheirOwn) {
    QList<TScreenGeometry> screens;
    // A grid of four by four: i = 5 lies at 800, 600, and i = 15, the one with the path as its
    // name, at 2400, 1800, which closes the desktop at 3200 by 2400.
    for (int i = 0; i < 16; ++i)
        screens << Monitor(i < 15 ? "DUMMY" : "../..",
                           QRect((i % 4) * 800, (i / 4) * 600, 800, 600));
    const TWallpaperLayout layout = PlanWallpaperLayout(screens, TMultiScreen::Span);
    ASSERT_EQ(layout.Parts.size(), 16);
    EXPECT_EQ(layout.Desktop, QRect(0, 0, 3200, 2400));
    QSet<QString> keys;
    for (const TWallpaperPart& part : layout.Parts) {
        EXPECT_FALSE(part.FileKey.contains(QLatin1Char('/')));
        EXPECT_FALSE(part.FileKey.startsWith(QLatin1Char('.')));
        keys.insert(part.FileKey);
    }
    // The primary's empty key counts as one of the 16.
    EXPECT_EQ(keys.size(), 16) << "names made unique";
    EXPECT_TRUE(keys.contains(QStringLiteral("DUMMY-2")));
    // From "../..": the leading dot and the slash become underscores, the other dots stay.
    EXPECT_TRUE(keys.contains(QStringLiteral("_._..")));
}

TEST(ScreenLayout, OutputNamesAreMadeSafeForFileNames) {
    const struct {
        QString Name, Safe;
    } cases[] = {
        {"HDMI-1", "HDMI-1"},
        {"../../etc/x", "_._.._etc_x"},
        {"..", "_."},
        {"", "screen"},
        {"a b\n", "a_b_"},
        {"é", "_"},
        {QString(300, u'x'), QString(64, u'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeOutputName(c.Name), c.Safe) << c.Name.toStdString();
}

TEST(ScreenLayout, TheStoredModeAndTheCalendarsMonitor) {
    EXPECT_EQ(MultiScreenFromText("Each"), TMultiScreen::Each);
    EXPECT_EQ(MultiScreenFromText("span"), TMultiScreen::Span);
    // Text that names no mode, down to an empty string or a million letters, falls back to Same.
    for (const QString& other :
         {QString(), QStringLiteral("Same"), QStringLiteral("garbage"), QString(1 << 20, u'E')})
        EXPECT_EQ(MultiScreenFromText(other), TMultiScreen::Same);
    for (TMultiScreen mode : {TMultiScreen::Same, TMultiScreen::Each, TMultiScreen::Span})
        EXPECT_EQ(MultiScreenFromText(MultiScreenText(mode)), mode);

    const TWallpaperLayout layout =
        PlanWallpaperLayout({Monitor("A", QRect(0, 0, 10, 10)), Monitor("B", QRect(10, 0, 10, 10))},
                            TMultiScreen::Same);
    // CalendarPart gives an index into Parts: 0, the primary, for an empty or unknown name, and -1
    // when the layout has no parts to index.
    EXPECT_EQ(layout.CalendarPart(QString()), 0);
    EXPECT_EQ(layout.CalendarPart("B"), 1);
    EXPECT_EQ(layout.CalendarPart("gone"), 0) << "the primary takes it";
    EXPECT_EQ(TWallpaperLayout().CalendarPart("B"), -1);
}
} // namespace
