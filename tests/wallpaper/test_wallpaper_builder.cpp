#include "WallpaperBuilder.h"

#include "FunStatContext.h"
#include "WallpaperSetter.h"

#include "FakeErrorPresenter.h"
#include "FakeWallpaperSetter.h"
#include "RunEventsUntil.h"
#include "ScopedVariable.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {
const TScreenGeometry Screen{QStringLiteral("HDMI-1"), QRect(0, 0, 320, 200),
                             QRect(0, 0, 320, 180)};

class WallpaperBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        auto setter = std::make_unique<TFakeWallpaperSetter>();
        m_setter = setter.get();
        m_builder.SetSetter(std::move(setter));
        m_builder.Cache().SetLoader([this](const QString& file, const TTilePictureSettings&,
                                           int height, int width, QImage& fitted, double& skew,
                                           double& factor) {
            ++m_loads;
            skew = 1.5;
            factor = 0.0;
            if (file.endsWith(QLatin1String("broken.png"))) {
                fitted = QImage();
                FunStatContext.Set("x.cpp", "Load", 1, fsError, "Failed to load picture.", file, "",
                                   0);
                return;
            }
            fitted = QImage(width, height, FittedPictureFormat);
            fitted.fill(Qt::darkCyan);
            FunStatContext.Reset(fsPerfect);
        });
    }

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
    QString BitmapPath() const {
        return m_dir.filePath(QStringLiteral("Tapestrymix/Tapestrymix_Wallpaper.bmp"));
    }

    QTemporaryDir m_dir;
    TScopedVariable m_dataHome{"XDG_DATA_HOME", QFile::encodeName(m_dir.path())};
    TWallpaperBuilder m_builder{TPictureExtensions({"png", "jpg"})};
    TFakeWallpaperSetter* m_setter = nullptr;
    int m_loads = 0;
};

TEST_F(WallpaperBuilderTest, ReloadsLoadRedrawsReuseAndAFailedLoadIsForgotten) {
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
    EXPECT_FALSE(m_builder.Cache().HasFittedPicture());

    TWallpaperRequest itself = Request(QString(), true);
    itself.Picture = BitmapPath();
    EXPECT_FALSE(m_builder.Build(itself).Started) << "the wallpaper bitmap is no picture";
}

TEST_F(WallpaperBuilderTest, AScreenBesideThePrimaryGetsTheCalendarInItsOwnPixels) {
    const TScreenGeometry right{QStringLiteral("DP-2"), QRect(1920, 0, 400, 300),
                                QRect(1920, 24, 400, 276)};
    TWallpaperRequest request = Request(QStringLiteral("a.png"), true, right);
    request.Settings.CalendarSkin.Show = true;
    const TWallpaperBuildResult result = m_builder.Build(request);
    ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.GetReportText().toStdString();
    EXPECT_EQ(m_builder.Cache().DesktopArea(), QRect(10, 34, 380, 256));
    EXPECT_EQ(QImage(BitmapPath()).size(), QSize(400, 300));
    ASSERT_TRUE(result.Calendar.has_value());
    EXPECT_TRUE(result.Calendar->Painted);
}

TEST_F(WallpaperBuilderTest, ADenseScreenKeepsTheMarginsPhysicalSize) {
    TScreenGeometry dense = Screen;
    dense.PixelRatio = 2.0;
    EXPECT_EQ(TWallpaperBuilder::DesktopMarginOf(dense, 10), 20);
    EXPECT_EQ(TWallpaperBuilder::DesktopAreaOf(dense, 10), QRect(20, 20, 280, 140));
    EXPECT_EQ(TWallpaperBuilder::DesktopAreaOf(Screen, 10), QRect(10, 10, 300, 160));
}

TEST_F(WallpaperBuilderTest, AScreenChangeAsksForAReloadARedrawOrNothing) {
    EXPECT_EQ(m_builder.BuildForScreenChange(Screen, 10), std::optional<bool>(true))
        << "nothing built yet";
    m_builder.Build(Request(QStringLiteral("a.png"), true));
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
    for (const auto& c : cases)
        EXPECT_EQ(m_builder.BuildForScreenChange({QString(), c.Geometry, c.WorkArea}, c.Margin),
                  c.Expected)
            << c.Geometry.x() << "," << c.WorkArea.y() << "," << c.Margin;
}
TEST_F(WallpaperBuilderTest, ASetterFailureIsShownOnceUntilItSucceeds) {
    TFakeErrorPresenter errors;
    const struct {
        const char* FailWith;
        int Shown;
    } steps[] = {{"No desktop.", 1}, {"No desktop.", 1}, {"Gone.", 2}, {"", 2}, {"Gone.", 3}};
    QList<bool> applied;
    QObject::connect(&m_builder, &TWallpaperBuilder::Applied,
                     [&applied](bool ok, const QString&) { applied << ok; });
    for (const auto& step : steps) {
        SCOPED_TRACE(step.FailWith);
        m_setter->FailWith = QLatin1String(step.FailWith);
        m_builder.Build(Request(QStringLiteral("a.png"), true));
        EXPECT_FALSE(FunStatContext.Failed()) << "the build's own status";
        EXPECT_EQ(errors.shown.size(), step.Shown);
    }
    EXPECT_EQ(applied, (QList<bool>{false, false, false, true, false}));
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to set wallpaper.");
    EXPECT_TRUE(errors.shown[0].report.contains("SetFileAsWallpaper"));
    EXPECT_TRUE(errors.shown[0].report.contains(BitmapPath()));
    EXPECT_TRUE(errors.shown[0].report.contains("No desktop."));
}

TEST_F(WallpaperBuilderTest, RequestsWhileTheSetterWorksBecomeOneBuildThatReloadsIfAnyAsked) {
    m_setter->Hold = true;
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
        ASSERT_TRUE(RunEventsUntil([&due] { return !due.isEmpty(); }));
        EXPECT_EQ(due, QList<bool>{waiting.contains(true)});
    }
    EXPECT_EQ(m_loads, 4) << "only the builds made outside the busy time";
}
} // namespace
