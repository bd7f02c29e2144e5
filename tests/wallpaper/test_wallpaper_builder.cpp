/*
 * Drives TWallpaperBuilder from a request to the bitmap files on disk and the list handed to the
 * setter. A request passes through a picture loader that paints plain colours and counts its
 * calls, the builder's cache of fitted pictures, the saving of one bitmap for each monitor, and a
 * fake setter that answers at once unless told to hold. The tests read the outcome from the build
 * result, the load count, the files, the setter's record and the shared FunStatContext. Many run
 * their steps on one builder, so a step's expected numbers rest on the steps before it.
 */
#include "WallpaperBuilder.h"

#include "FunStatContext.h"
#include "ScreenLayout.h"
#include "TilePicture.h"
#include "WallpaperSetter.h"

#include "FakeErrorPresenter.h"
#include "FakeWallpaperSetter.h"
#include "RunEventsUntil.h"
#include "ScopedVariable.h"
#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace {
// The work area leaves out the 20 lowest rows, so tests can tell it from the geometry.
const TScreenGeometry Screen{QStringLiteral("HDMI-1"), QRect(0, 0, 320, 200),
                             QRect(0, 0, 320, 180)};

// Members are built in the order of declaration: m_dir has to precede m_dataHome, which takes its
// path, and m_dataHome goes first again at the end, so the variable is restored before the folder
// is deleted.
class WallpaperBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        auto setter = std::make_unique<TFakeWallpaperSetter>();
        // The builder takes ownership in the next step; this raw pointer stays good only while the
        // builder keeps that setter.
        m_setter = setter.get();
        m_builder.SetSetter(std::move(setter));
        // Stands in for the real loader, so the pictures named in requests need not exist. Note
        // the order of the sizes: height comes before width here, while QImage takes width first.
        m_builder.Cache().SetLoader([this](const QString& file, const TTilePictureSettings&,
                                           int height, int width, QImage& fitted, double& skew,
                                           double& factor) {
            // Counts failed loads too.
            ++m_loads;
            skew = 1.5;
            factor = 0.0;
            // A failed load gives a null image and leaves an error in FunStatContext, where the
            // tests look for it.
            if (file.endsWith(QLatin1String("broken.png"))) {
                fitted = QImage();
                FunStatContext.Set("x.cpp", "Load", 1, fsError, "Failed to load picture.", file, "",
                                   0);
                return;
            }
            fitted = QImage(width, height, FittedPictureFormat);
            fitted.fill(Qt::darkCyan);
            // A picture of its own colour for each other monitor, and a gradient to cut.
            if (file.endsWith(QLatin1String("b.png")))
                fitted.fill(Qt::darkMagenta);
            // The colour of a pixel tells its place: red is x and green is y, both modulo 256,
            // with blue fixed at 7. A part cut from the wrong spot thus shows in a single pixel.
            if (file.endsWith(QLatin1String("wide.png")))
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        fitted.setPixel(x, y, qRgb(x % 256, y % 256, 7));
            FunStatContext.Reset(fsPerfect);
        });
    }

    // The defaults keep the calendar off, so the bitmap holds nothing but the loader's colours;
    // tests about the calendar turn it on themselves.
    TWallpaperRequest Request(const QString& picture, bool reload,
                              const TScreenGeometry& screen = Screen) const {
        TWallpaperRequest request;
        request.Picture = m_dir.filePath(picture);
        request.Reload = reload;
        request.Settings.DesktopMargin = 10;
        request.Settings.CalendarSkin.Show = false;
        request.Screen = screen;
        return request;
    }
    QString BitmapPath(const QString& title = QStringLiteral("Tapestrymix_Wallpaper.bmp")) const {
        return m_dir.filePath(QStringLiteral("Tapestrymix/") + title);
    }
    // QDir sorts by name, so a monitor's file precedes the primary's: "-" comes before "." in
    // "Tapestrymix_Wallpaper-HDMI-2.bmp" and "Tapestrymix_Wallpaper.bmp".
    QStringList Files() const {
        return QDir(m_dir.filePath(QStringLiteral("Tapestrymix"))).entryList(QDir::Files);
    }

    QTemporaryDir m_dir;
    TScopedVariable m_dataHome{"XDG_DATA_HOME", QFile::encodeName(m_dir.path())};
    TWallpaperBuilder m_builder{TPictureExtensions({"png", "jpg"})};
    TFakeWallpaperSetter* m_setter = nullptr;
    // Atomic because the pictures of several monitors may be loaded side by side.
    std::atomic<int> m_loads = 0;
};

TEST_F(WallpaperBuilderTest, ReloadsLoadRedrawsReuseAndAFailedLoadIsForgotten) {
    // Loads and Shown are running totals. The step after the first redraw leaves Loads at 1 and
    // raises Shown to 2: the kept picture is used again. The last step asks for no reload and
    // still goes from 3 loads to 4, because the failure before it also dropped the picture kept
    // from b.jpg.
    const struct {
        const char* Picture;
        bool Reload;
        bool Started, Fitted, PictureFailed;
        int Loads, Shown;
    } steps[] = {
        {"", true, false, false, false, 0, 0},          // no picture
        {"notes.txt", true, false, false, false, 0, 0}, // no picture file
        {"a.png", false, true, true, false, 1, 1},      // a redraw with nothing kept loads
        {"a.png", false, true, true, false, 1, 2},      // a redraw
        {"b.jpg", true, true, true, false, 2, 3},       // a reload
        {"broken.png", true, true, false, true, 3, 3},  // nothing saved or shown
        {"broken.png", false, true, false, true, 4, 3}, // nothing was kept
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Picture);
        const TWallpaperBuildResult result =
            m_builder.Build(Request(QLatin1String(step.Picture), step.Reload));
        EXPECT_EQ(result.Started, step.Started);
        EXPECT_EQ(result.Fitted, step.Fitted);
        EXPECT_EQ(result.PictureFailed, step.PictureFailed);
        EXPECT_EQ(FunStatContext.Failed(), step.PictureFailed);
        EXPECT_EQ(m_loads, step.Loads);
        EXPECT_EQ(m_setter->Paths.size(), step.Shown);
    }
    EXPECT_EQ(m_setter->Paths.value(0), BitmapPath());
    // The earlier good picture must not survive a failed load, or a later redraw would bring back
    // a picture that is no longer the current one.
    EXPECT_FALSE(m_builder.Cache().HasFittedPicture());

    TWallpaperRequest itself = Request(QString(), true);
    itself.Picture = BitmapPath();
    EXPECT_FALSE(m_builder.Build(itself).Started) << "the wallpaper bitmap is no picture";
}

TEST_F(WallpaperBuilderTest, AScreenBesideThePrimaryGetsTheCalendarInItsOwnPixels) {
    // Lies away from the origin on purpose: positions on the desktop must not leak into the
    // bitmap, which starts at 0, 0.
    const TScreenGeometry right{QStringLiteral("DP-2"), QRect(1920, 0, 400, 300),
                                QRect(1920, 24, 400, 276)};
    TWallpaperRequest request = Request(QStringLiteral("a.png"), true, right);
    request.Settings.CalendarSkin.Show = true;
    const TWallpaperBuildResult result = m_builder.Build(request);
    ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.GetReportText().toStdString();
    // The work area starts at 1920, 24 on the desktop, so at 0, 24 on the monitor. A margin of 10
    // on four sides moves that to 10, 34 and takes 20 off both lengths: 400 by 276 becomes 380 by
    // 256.
    EXPECT_EQ(m_builder.Cache().DesktopArea(), QRect(10, 34, 380, 256));
    EXPECT_EQ(QImage(BitmapPath()).size(), QSize(400, 300));
    ASSERT_TRUE(result.Calendar.has_value());
    EXPECT_TRUE(result.Calendar->Painted);
}

TEST_F(WallpaperBuilderTest, ADenseScreenKeepsTheMarginsPhysicalSize) {
    TScreenGeometry dense = Screen;
    dense.PixelRatio = 2.0;
    EXPECT_EQ(TWallpaperBuilder::DesktopMarginOf(dense, 10), 20);
    // At ratio 2 the margin of 10 becomes 20 pixels, so the work area of 320 by 180 loses 40 each
    // way. At ratio 1 it loses 20, which gives the 300 by 160 below.
    EXPECT_EQ(TWallpaperBuilder::DesktopAreaOf(dense, 10), QRect(20, 20, 280, 140));
    EXPECT_EQ(TWallpaperBuilder::DesktopAreaOf(Screen, 10), QRect(10, 10, 300, 160));
}

TEST_F(WallpaperBuilderTest, AScreenChangeAsksForAReloadARedrawOrNothing) {
    // The answer has three values: true asks for a reload, false for a redraw from the kept
    // picture, and no value means the bitmap still fits.
    EXPECT_EQ(m_builder.BuildForScreenChange(Screen, 10), std::optional<bool>(true))
        << "nothing built yet";
    m_builder.Build(Request(QStringLiteral("a.png"), true));
    // Only size, margin and the work area's place within the monitor count. Moving geometry and
    // work area together by 320 changes none of them; a work area starting at y = 20 moves the
    // calendar but not the picture; a width of 640 needs a new fit.
    const struct {
        QRect Geometry, WorkArea;
        int Margin;
        std::optional<bool> Expected;
    } cases[] = {
        {Screen.Geometry, Screen.WorkArea, 10, std::nullopt},
        {QRect(320, 0, 320, 200), QRect(320, 0, 320, 180), 10, std::nullopt}, // moved whole
        {Screen.Geometry, QRect(0, 20, 320, 180), 10, false},
        {Screen.Geometry, Screen.WorkArea, 5, false},
        {QRect(0, 0, 640, 200), Screen.WorkArea, 10, true},
    };
    // The screen passed here has an empty name, unlike the one built, and the first two cases
    // still expect no value: the name alone asks for no build.
    for (const auto& c : cases)
        EXPECT_EQ(m_builder.BuildForScreenChange({QString(), c.Geometry, c.WorkArea}, c.Margin),
                  c.Expected)
            << c.Geometry.x() << "," << c.WorkArea.y() << "," << c.Margin;
}
TEST_F(WallpaperBuilderTest, ASetterFailureIsShownOnceUntilItSucceeds) {
    TFakeErrorPresenter errors;
    // Shown is a running total. The same reason twice in a row is shown once, a new reason
    // ("Gone.") is shown again, and the success in the fourth step clears the memory, so the same
    // "Gone." raises the total to 3.
    const struct {
        const char* FailWith;
        int Shown;
    } steps[] = {{"No desktop.", 1}, {"No desktop.", 1}, {"Gone.", 2}, {"", 2}, {"Gone.", 3}};
    QList<bool> applied;
    QObject::connect(&m_builder, &TWallpaperBuilder::Applied,
                     [&applied](bool ok, const QString&) { applied << ok; });
    for (const auto& step : steps) {
        SCOPED_TRACE(step.FailWith);
        // An empty text makes the fake setter report success.
        m_setter->FailWith = QLatin1String(step.FailWith);
        m_builder.Build(Request(QStringLiteral("a.png"), true));
        EXPECT_FALSE(FunStatContext.Failed()) << "the build's own status";
        EXPECT_EQ(errors.shown.size(), step.Shown);
    }
    // Applied reports the failures that were not shown as well.
    EXPECT_EQ(applied, (QList<bool>{false, false, false, true, false}));
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to set wallpaper.");
    EXPECT_TRUE(errors.shown[0].report.contains("SetFileAsWallpaper"));
    EXPECT_TRUE(errors.shown[0].report.contains(BitmapPath()));
    EXPECT_TRUE(errors.shown[0].report.contains("No desktop."));
}

// A full disk keeps the bitmap the desktop shows and forgets the fitted picture that did not get
// there; it is shown once until a save succeeds.
TEST_F(WallpaperBuilderTest, AFullDiskKeepsTheBitmapAndIsShownOnceUntilASaveSucceeds) {
    // Has to stand before the builds, as it catches the errors they would show in a dialog.
    TFakeErrorPresenter errors;
    const QString folder = m_dir.filePath(QStringLiteral("Tapestrymix"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Being a local, it is unmounted before the fixture's m_dir deletes the folder beneath it.
    const TSmallFileSystem disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs needs root (mount)";
    // Small enough for the 64 KiB disk: 40 by 30 pixels take 4800 bytes even at four bytes each,
    // where the usual 320 by 200 would take 256000.
    const TScreenGeometry small{QStringLiteral("HDMI-1"), QRect(0, 0, 40, 30), QRect(0, 0, 40, 30)};
    const QString filler = folder + QStringLiteral("/filler");
    // Shown is a running total. The fourth step asks for a redraw, but the failed saves before it
    // left no fitted picture, and its own failure adds no message. Only after the save in the
    // fifth step does a failure count as new.
    const struct {
        const char* Picture;
        bool Full;
        bool Reload;
        bool Saved;
        int Shown;
    } steps[] = {
        {"a.png", false, true, true, 0}, {"b.png", true, true, false, 1},
        {"b.png", true, true, false, 1}, {"a.png", true, false, false, 1},
        {"b.png", false, true, true, 1}, {"a.png", true, true, false, 2},
    };
    QByteArray kept;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.Picture) + (step.Full ? " full" : ""));
        // Runs again in each full step, to use up whatever space the build before it gave back.
        if (step.Full)
            disk.Fill(filler);
        else
            QFile::remove(filler);
        const int shownBefore = int(m_setter->Paths.size());
        const TWallpaperBuildResult result =
            m_builder.Build(Request(QLatin1String(step.Picture), step.Reload, small));
        QFile bitmap(BitmapPath());
        ASSERT_TRUE(bitmap.open(QIODevice::ReadOnly));
        const QByteArray bytes = bitmap.readAll();
        EXPECT_EQ(result.Saved, step.Saved);
        EXPECT_EQ(result.SaveFailed, !step.Saved);
        // The setter is called only after a good save, so the desktop is not pointed at a file
        // that was not written.
        EXPECT_EQ(m_setter->Paths.size(), shownBefore + (step.Saved ? 1 : 0));
        EXPECT_FALSE(FunStatContext.Failed()) << "shown, not reported on";
        EXPECT_EQ(errors.shown.size(), step.Shown);
        // Taken only after a good save, so in a failed step the check below compares the file with
        // the last bitmap that was written whole.
        if (step.Saved)
            kept = bytes;
        EXPECT_EQ(bytes, kept) << "the old bitmap stays whole";
        EXPECT_EQ(m_builder.Cache().HasFittedPicture(), step.Saved);
    }
    EXPECT_EQ(errors.shown[0].failureMessage, QStringLiteral("Failed to save file."));
    EXPECT_TRUE(errors.shown[0].report.contains(BitmapPath()));
    // The filler lies in the same folder and would otherwise appear in the listing.
    QFile::remove(filler);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Tapestrymix_Wallpaper.bmp")})
        << "no half-written file left beside it";
}

TEST_F(WallpaperBuilderTest, RequestsWhileTheSetterWorksBecomeOneBuildThatReloadsIfAnyAsked) {
    // Without this the setter answers inside SetWallpaper, and the builder would no longer be busy
    // when Build returns.
    m_setter->Hold = true;
    // The inner lists are the reload flags of the requests made while busy. {false, true, false}
    // must end in one BuildDue(true), {false, false} in one BuildDue(false).
    const QList<QList<bool>> cases = {{false}, {false, false}, {false, true, false}, {true}};
    QList<bool> due;
    QObject::connect(&m_builder, &TWallpaperBuilder::BuildDue,
                     [&due](bool reload) { due << reload; });
    for (const QList<bool>& waiting : cases) {
        m_builder.Build(Request(QStringLiteral("a.png"), true));
        ASSERT_TRUE(m_builder.Busy());
        for (bool reload : waiting)
            EXPECT_TRUE(m_builder.Build(Request(QStringLiteral("a.png"), reload)).Deferred);
        due.clear();
        m_setter->Answer();
        // The signal may come only from the event loop, so the test runs it instead of checking
        // right after the answer.
        ASSERT_TRUE(RunEventsUntil([&due] { return !due.isEmpty(); }));
        EXPECT_EQ(due, QList<bool>{waiting.contains(true)});
    }
    // One load for each of the four rounds: deferred requests load nothing, and BuildDue only
    // tells that a build is wanted, leaving it to the listener to start one.
    EXPECT_EQ(m_loads, 4) << "only the builds made outside the busy time";
}

// Smaller than Screen and set 40 rows lower, so the rectangle around both, 480 by 200, has areas
// that no monitor covers.
const TScreenGeometry Right{QStringLiteral("DP-2"), QRect(320, 40, 160, 100),
                            QRect(320, 40, 160, 100)};

// With one monitor every mode makes the same bitmap as before, byte for byte.
TEST_F(WallpaperBuilderTest, WithOneMonitorEveryModeGivesTheSameBitmap) {
    // Replaces the counting loader with the real one, so this test needs a picture on disk and
    // can't use m_loads.
    m_builder.Cache().SetLoader(LoadTilePictureToBitmap);
    // Has another size than the screen, so the picture really is scaled. The factors keep the
    // colours within a byte: 96 * 2 = 192 and 60 * 4 = 240.
    QImage picture(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 4, (x ^ y) & 0xff));
    ASSERT_TRUE(picture.save(m_dir.filePath(QStringLiteral("a.png"))));
    QList<QByteArray> bitmaps;
    for (TMultiScreen mode : {TMultiScreen::Same, TMultiScreen::Each, TMultiScreen::Span}) {
        TWallpaperRequest request = Request(QStringLiteral("a.png"), true);
        request.Settings.CalendarSkin.Show = true;
        request.Mode = mode;
        // No b.png is written in this test: with one monitor the list must not be touched, even in
        // Each.
        request.OtherPictures = {m_dir.filePath(QStringLiteral("b.png"))};
        m_builder.Build(request);
        ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.GetReportText().toStdString();
        // Read before the next mode's build writes to the same path.
        QFile file(BitmapPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bitmaps << file.readAll();
        EXPECT_EQ(m_setter->Last.size(), 1);
    }
    EXPECT_EQ(bitmaps[0], bitmaps[1]);
    EXPECT_EQ(bitmaps[0], bitmaps[2]);
    EXPECT_EQ(Files(), QStringList{"Tapestrymix_Wallpaper.bmp"});
}

// Two monitors: a picture fitted to each, one for each, or one cut along their places.
TEST_F(WallpaperBuilderTest, TwoMonitorsGetTheirPartsInEachMode) {
    const QString secondTitle = QStringLiteral("Tapestrymix_Wallpaper-DP-2.bmp");
    const QRgb cyan = QColor(Qt::darkCyan).rgb(), magenta = QColor(Qt::darkMagenta).rgb();
    // Same loads twice because the two sizes differ, Each because the pictures do. Span loads once
    // at 480 by 200 and cuts: the second monitor starts at 320, 40, so its first pixel has red 320
    // - 256 = 64 and green 40.
    const struct {
        TMultiScreen Mode;
        const char* Picture;
        int Loads;
        QRgb SecondColour; // at its top left
    } cases[] = {
        {TMultiScreen::Same, "a.png", 2, cyan},
        {TMultiScreen::Each, "a.png", 2, magenta},
        {TMultiScreen::Span, "wide.png", 1, qRgb(320 % 256, 40, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        m_loads = 0;
        TWallpaperRequest request = Request(QLatin1String(c.Picture), true);
        request.Others = {Right};
        request.Mode = c.Mode;
        request.OtherPictures = {m_dir.filePath(QStringLiteral("b.png"))};
        m_builder.Build(request);
        ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.GetReportText().toStdString();
        EXPECT_EQ(m_loads, c.Loads);
        ASSERT_EQ(m_setter->Last.size(), 2);
        EXPECT_EQ(m_setter->Last[0].BmpPath, BitmapPath());
        EXPECT_EQ(m_setter->Last[1].BmpPath, BitmapPath(secondTitle));
        EXPECT_EQ(m_setter->Last[1].Geometry, Right.Geometry);
        EXPECT_EQ(m_setter->Last[1].ScreenName, "DP-2");
        const QImage first(BitmapPath()), second(BitmapPath(secondTitle));
        EXPECT_EQ(first.size(), QSize(320, 200));
        EXPECT_EQ(second.size(), QSize(160, 100));
        EXPECT_EQ(second.pixel(0, 0), c.SecondColour);
        // The setter gets the picture in memory as well as the path, and both must agree. QImage
        // also compares formats, hence the conversion.
        EXPECT_EQ(m_setter->Last[1].Picture.convertToFormat(QImage::Format_RGB32),
                  second.convertToFormat(QImage::Format_RGB32));
        const QString secondPicture =
            QLatin1String(c.Mode == TMultiScreen::Each ? "b.png" : c.Picture);
        EXPECT_EQ(m_builder.ShownPictures().value("DP-2"), m_dir.filePath(secondPicture));
    }
    // Holds the result of the last case, Span, so that case has to stay last in the table. Column
    // 319 below is the primary's last one, just before the cut.
    const QImage span = m_builder.Cache().FittedPicture();
    EXPECT_EQ(span.size(), QSize(480, 200)) << "fitted to the rectangle around both";
    EXPECT_EQ(QImage(BitmapPath()).pixel(319, 0), qRgb(319 % 256, 0, 7));

    // The same size twice: one load serves both.
    m_loads = 0;
    TWallpaperRequest twins = Request(QStringLiteral("a.png"), true);
    twins.Others = {{QStringLiteral("HDMI-2"), QRect(320, 0, 320, 200), QRect(320, 0, 320, 200)}};
    m_builder.Build(twins);
    EXPECT_EQ(m_loads, 1);
    // DP-2 is not in this request, so its file from the cases above must be gone.
    EXPECT_EQ(Files(),
              (QStringList{"Tapestrymix_Wallpaper-HDMI-2.bmp", "Tapestrymix_Wallpaper.bmp"}))
        << "the file of the monitor that went is removed";
}

// The calendar goes on its monitor only; a redraw writes only that monitor's file again.
TEST_F(WallpaperBuilderTest, TheCalendarGoesOnItsMonitorAndARedrawLeavesTheOthersAlone) {
    const QString secondPath = BitmapPath(QStringLiteral("Tapestrymix_Wallpaper-DP-2.bmp"));
    TWallpaperRequest request = Request(QStringLiteral("a.png"), true);
    request.Others = {Right};
    request.Settings.CalendarSkin.Show = true;
    // Leaves the whole of the small second monitor, 160 by 100, to the calendar.
    request.Settings.DesktopMargin = 0;
    const QRgb cyan = QColor(Qt::darkCyan).rgb();
    // True when no pixel differs from the loader's colour, which here means that no calendar was
    // drawn.
    const auto plain = [cyan](const QImage& image) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                if (rgb.pixel(x, y) != cyan)
                    return false;
        return true;
    };
    // The calendar moves from the primary to DP-2 and back, the second time by way of a name that
    // no monitor has. The monitor it leaves must be written again without it, which is why both
    // files are checked at every step.
    const struct {
        const char* CalendarScreen;
        bool Reload;
        bool OnPrimary;
    } steps[] = {{"", true, true}, {"DP-2", false, false}, {"gone", false, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.CalendarScreen);
        request.CalendarScreen = QLatin1String(step.CalendarScreen);
        request.Reload = step.Reload;
        m_builder.Build(request);
        ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.GetReportText().toStdString();
        EXPECT_NE(plain(QImage(BitmapPath())), step.OnPrimary);
        EXPECT_EQ(plain(QImage(secondPath)), step.OnPrimary);
    }
    // Both come from the first step, one for each size; moving the calendar works from the kept
    // pictures.
    EXPECT_EQ(m_loads, 2);

    // A redraw of the primary's calendar: the other monitor's file and picture stay as they are.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    QFile second(secondPath);
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));
    // Dated back a day, so that a rewrite would show in the time however coarse the file system's
    // clock is.
    ASSERT_TRUE(second.setFileTime(old, QFileDevice::FileModificationTime));
    second.close();
    // A QImage gets a new cacheKey when its contents are changed or made anew, so an equal key
    // shows that the same image was handed over again.
    const qint64 before = m_setter->Last[1].Picture.cacheKey();
    request.Reload = false;
    m_builder.Build(request);
    EXPECT_EQ(QFileInfo(secondPath).lastModified(), old);
    EXPECT_EQ(m_setter->Last[1].Picture.cacheKey(), before);
    EXPECT_EQ(m_loads, 2);
}

// Monitors come and go: a new one is fitted, the others kept, files of gone ones removed; a
// desktop showing one picture for all gets the whole desktop's too.
TEST_F(WallpaperBuilderTest, MonitorsComeAndGoAndTheWholeDesktopIsMadeWhereNeeded) {
    m_setter->WholeDesktop = true;
    TWallpaperRequest request = Request(QStringLiteral("a.png"), true);
    m_builder.Build(request);
    EXPECT_EQ(m_setter->Last.size(), 1) << "one monitor needs no whole desktop";
    EXPECT_EQ(m_loads, 1);

    request.Reload = false;
    request.Others = {Right};
    EXPECT_EQ(m_builder.BuildForScreensChange(request), std::optional<bool>(true));
    // With Reload still false, this limits loading to monitors whose picture is missing or has the
    // wrong size. The flag stays set for the builds below.
    request.RefitResized = true;
    m_builder.Build(request);
    EXPECT_EQ(m_loads, 2) << "only the new monitor loads";
    // The two monitors, followed by the entry for the whole desktop.
    ASSERT_EQ(m_setter->Last.size(), 3);
    EXPECT_TRUE(m_setter->Last[2].WholeDesktop);
    EXPECT_EQ(m_setter->Last[2].Geometry, QRect(0, 0, 480, 200));
    const QImage whole(BitmapPath(QStringLiteral("Tapestrymix_Wallpaper_Desktop.bmp")));
    EXPECT_EQ(whole.size(), QSize(480, 200));
    // The second monitor covers x from 320 to 479 and y from 40 to 139. The point 400, 80 lies
    // within it; 400, 20 lies above it, where the picture stays black.
    EXPECT_EQ(whole.pixel(400, 80), QColor(Qt::darkCyan).rgb());
    EXPECT_EQ(whole.pixel(400, 20), qRgb(0, 0, 0)) << "above the smaller monitor";
    EXPECT_EQ(m_builder.BuildForScreensChange(request), std::nullopt);

    // Only its work area changed: a redraw.
    TWallpaperRequest moved = request;
    moved.Screen.WorkArea = QRect(0, 30, 320, 170);
    EXPECT_EQ(m_builder.BuildForScreensChange(moved), std::optional<bool>(false));

    // Unplugged: its files go.
    request.Others.clear();
    // True although no picture has to be loaded: the build that follows, with RefitResized set and
    // Reload not, leaves the count at 2.
    EXPECT_EQ(m_builder.BuildForScreensChange(request), std::optional<bool>(true));
    m_builder.Build(request);
    EXPECT_EQ(m_loads, 2);
    // The picture of the whole desktop goes too, as one monitor needs none.
    EXPECT_EQ(Files(), QStringList{"Tapestrymix_Wallpaper.bmp"});
}

// Bad input: monitors of no size, mirrors, many monitors, a list shorter than them, a calendar
// monitor that does not exist.
TEST_F(WallpaperBuilderTest, OddMonitorsBuildWithoutFault) {
    TWallpaperRequest request = Request(QStringLiteral("a.png"), true);
    request.Mode = TMultiScreen::Each;
    request.Settings.CalendarSkin.Show = true;
    request.CalendarScreen = QString(1000, u'x');
    request.OtherPictures = {m_dir.filePath(QStringLiteral("b.png"))};
    // Neither of these gets a part: one has no area, the other covers the same rectangle as the
    // primary.
    request.Others << TScreenGeometry{QStringLiteral("ZERO"), QRect(400, 0, 0, 0), QRect()}
                   << TScreenGeometry{QStringLiteral("MIRROR"), Screen.Geometry, Screen.WorkArea};
    for (int i = 0; i < 12; ++i)
        request.Others << TScreenGeometry{QStringLiteral("DUMMY%1").arg(i),
                                          QRect(320 + i * 50, 0, 50, 40), QRect()};
    m_builder.Build(request);
    ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.GetReportText().toStdString();
    // The primary and the 12 monitors of the loop.
    EXPECT_EQ(m_setter->Last.size(), 13);
    EXPECT_EQ(Files().size(), 13);
    EXPECT_EQ(m_builder.ShownPictures().value("DUMMY11"), m_dir.filePath("a.png"))
        << "past the list, the current picture";

    // Nothing of any size: nothing built, nothing failed.
    TWallpaperRequest none = Request(QStringLiteral("a.png"), true, {"Z", QRect(), QRect()});
    EXPECT_FALSE(m_builder.Build(none).Started);
    EXPECT_FALSE(FunStatContext.Failed());
}
} // namespace
