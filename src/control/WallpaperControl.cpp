#include "WallpaperControl.h"

#include "Logging.h"
#include "Operation.h"
#include "PictureList.h"
#include "Settings.h"
#include "TilePicture.h"
#include "WallpaperSetter.h"

#include <QTimer>

#include <utility>

TWallpaperControl::TWallpaperControl(TSettings& settings, TPictureList& pictures,
                                     const TPictureExtensions& extensions, QObject* parent)
    : QObject(parent), m_settings(settings), m_pictures(pictures), m_builder(extensions) {
    connect(&m_builder, &TWallpaperBuilder::BuildDue, this, &TWallpaperControl::SetFileAsWallpaper);
    SetDesktopScreen(CreateDesktopScreen());
}

TWallpaperControl::~TWallpaperControl() = default;

bool TWallpaperControl::BuildAllowed() const {
    // The loaders change many settings whose reactions would each ask for a build.
    return !SuspendWallpaperBuild && !(HoldsBuildsBack && HoldsBuildsBack());
}

void TWallpaperControl::SetFileAsWallpaper(bool reload) {
    if (!BuildAllowed()) {
        FunStatContext.Reset(fsPerfect);
        return;
    }
    emit BuildRequested(reload);
    const TWallpaperBuildResult result = m_builder.Build(
        WallpaperRequest(m_pictures.CurrentPicture(), reload, m_screen->Primary()));
    const TFunStatContext status = FunStatContext;
    if (result.Started)
        emit CurrentPictureShown();
    if (result.PictureFailed)
        m_pictures.SetCurrentPicture(QString());
    if (result.Fitted)
        emit Fitted();
    if (result.Calendar) {
        m_settings.KeepCalendarPlacement(*result.Calendar);
        m_lastCalendarRedrawTime = result.Calendar->RedrawTime;
    }
    FunStatContext = status;
}

void TWallpaperControl::RequestWallpaper(bool reload) {
    const bool waiting = m_requested.has_value();
    m_requested = m_requested.value_or(false) || reload;
    ++m_requestCount;
    if (waiting)
        return;
    QTimer::singleShot(0, this, [this] {
        const bool reloads = *std::exchange(m_requested, std::nullopt);
        const int count = std::exchange(m_requestCount, 0);
        if (count > 1)
            qCInfo(lcWallpaper).noquote()
                << count << "wallpaper builds asked for together: one build"
                << (reloads ? "with reload" : "without reload");
        SetFileAsWallpaper(reloads);
    });
}

TWallpaperRequest TWallpaperControl::WallpaperRequest(const QString& picture, bool reload,
                                                      const TScreenGeometry& screen) const {
    TWallpaperRequest request;
    request.Picture = picture;
    request.Reload = reload;
    request.Settings.Fit = m_settings.TilePictureSettings();
    request.Settings.DesktopMargin = m_settings.Number(TOption::DesktopMargin);
    request.Settings.CalendarSkin = m_settings.CalendarSkin();
    request.Screen = screen;
    return request;
}

void TWallpaperControl::FWinIniChange() {
    TOperation op(__FILE__, "TMainForm::FWinIniChange", __LINE__);
    op.Run(__LINE__, [&] {
        const std::optional<bool> reload = m_builder.BuildForScreenChange(
            m_screen->Primary(), m_settings.Number(TOption::DesktopMargin));
        if (!reload)
            return;
        SetFileAsWallpaper(*reload);
        op.Adopt();
    });
    op.Report();
}

void TWallpaperControl::SetWallpaperSetter(std::unique_ptr<TWallpaperSetter> setter) {
    m_builder.SetSetter(std::move(setter));
}

void TWallpaperControl::SetDesktopScreen(std::unique_ptr<TDesktopScreen> screen) {
    m_screen = std::move(screen);
    connect(m_screen.get(), &TDesktopScreen::Changed, this, &TWallpaperControl::FWinIniChange);
}
