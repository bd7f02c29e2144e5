/*
 * Turns the current picture, the settings and the screens into a wallpaper request, has the
 * builder run it and carries the outcome back to the picture list, the settings and the signals.
 * SetFileAsWallpaper and a screen change both go through Build; RequestWallpaper gets there from
 * the event loop with its calls merged. BuildAllowed gates Build, and SuspendWallpaperBuild starts
 * out true, so nothing is built that way until the owner clears it.
 */
#include "WallpaperControl.h"

#include "Logging.h"
#include "Operation.h"
#include "PictureList.h"
#include "Settings.h"
#include "TilePicture.h"
#include "WallpaperSetter.h"

#include <QTimer>

#include <algorithm>

#include <utility>

TWallpaperControl::TWallpaperControl(TSettings& settings, TPictureList& pictures,
                                     const TPictureExtensions& extensions, QObject* parent)
    : QObject(parent), m_settings(settings), m_pictures(pictures), m_builder(extensions) {
    // A build the builder itself finds due thus passes the same gate as any other.
    connect(&m_builder, &TWallpaperBuilder::BuildDue, this, &TWallpaperControl::SetFileAsWallpaper);
    SetDesktopScreen(CreateDesktopScreen());
}

TWallpaperControl::~TWallpaperControl() = default;

bool TWallpaperControl::BuildAllowed() const {
    // The loaders change many settings whose reactions would each ask for a build.
    return !SuspendWallpaperBuild && !(HoldsBuildsBack && HoldsBuildsBack());
}

void TWallpaperControl::SetFileAsWallpaper(bool reload) {
    Build(reload, false);
}

void TWallpaperControl::Build(bool reload, bool refitResized) {
    if (!BuildAllowed()) {
        // Without the reset a caller would read the status that an earlier operation left in the
        // shared context.
        FunStatContext.Reset(fsPerfect);
        return;
    }
    emit BuildRequested(reload || refitResized);
    TWallpaperRequest request = WallpaperRequest(reload);
    request.RefitResized = refitResized;
    const TWallpaperBuildResult result = m_builder.Build(request);
    // Copied at once, because the calls and slots below may run operations that overwrite the
    // shared status; the last line puts the build's own result back for the caller.
    const TFunStatContext status = FunStatContext;
    if (result.Started)
        emit CurrentPictureShown();
    if (result.PictureFailed)
        m_pictures.SetCurrentPicture(QString());
    // Taken from the request, since a slot may have moved the list's current picture meanwhile.
    if (result.Saved)
        m_desktopPicture = request.Picture;
    // The desktop still shows the picture before: so does the window, and a step goes on from it.
    if (result.SaveFailed && m_desktopPicture && *m_desktopPicture != m_pictures.CurrentPicture()) {
        // With A saved earlier and the save of B failing, A becomes current again. While no
        // desktop picture is known, nothing is restored.
        m_pictures.RestoreCurrentPicture(*m_desktopPicture);
        emit CurrentPictureShown();
    }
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
    // One request with reload is enough: false, true, false makes a build with reload.
    m_requested = m_requested.value_or(false) || reload;
    ++m_requestCount;
    if (waiting)
        return;
    QTimer::singleShot(0, this, [this] {
        // Both members are cleared before the build, so a request made while it runs starts a
        // timer of its own instead of being lost.
        const bool reloads = *std::exchange(m_requested, std::nullopt);
        const int count = std::exchange(m_requestCount, 0);
        if (count > 1)
            qCInfo(lcWallpaper).noquote()
                << count << "wallpaper builds asked for together: one build"
                << (reloads ? "with reload" : "without reload");
        SetFileAsWallpaper(reloads);
    });
}

// More than a read: it sets the picture list's step size and, with Each, may choose further
// pictures, even if no build follows.
TWallpaperRequest TWallpaperControl::WallpaperRequest(bool reload) {
    TWallpaperRequest request;
    request.Picture = m_pictures.CurrentPicture();
    request.Reload = reload;
    request.Settings.Fit = m_settings.TilePictureSettings();
    request.Settings.DesktopMargin = m_settings.Number(TOption::DesktopMargin);
    request.Settings.CalendarSkin = m_settings.CalendarSkin();
    QList<TScreenGeometry> screens = m_screen->Screens();
    // takeFirst also removes the screen from the list, so what is left afterwards is the others.
    request.Screen = screens.isEmpty() ? m_screen->Primary() : screens.takeFirst();
    request.Others = screens;
    request.Mode = MultiScreenFromText(m_settings.Text(TOption::MultiScreen));
    request.CalendarScreen = m_settings.Text(TOption::CalendarScreen);
    const int pictures = OwnPictures(request);
    if (pictures > 1)
        request.OtherPictures = OtherPictures(pictures - 1);
    // "Next" then shows every monitor a picture it did not show.
    m_pictures.SetStepSize(pictures);
    return request;
}

// Counts the parts of the planned layout, not the screens; the lower bound of 1 keeps a step
// moving when the plan has no parts.
int TWallpaperControl::OwnPictures(const TWallpaperRequest& request) {
    if (request.Mode != TMultiScreen::Each)
        return 1;
    const QList<TScreenGeometry> screens = QList<TScreenGeometry>{request.Screen} + request.Others;
    return std::max<int>(1, int(PlanWallpaperLayout(screens, request.Mode).Parts.size()));
}

// Fills just the fields that OwnPictures reads and chooses no pictures, so it suits a moment when
// no build is due.
void TWallpaperControl::FollowScreens() {
    TWallpaperRequest request;
    QList<TScreenGeometry> screens = m_screen->Screens();
    request.Screen = screens.isEmpty() ? m_screen->Primary() : screens.takeFirst();
    request.Others = screens;
    request.Mode = MultiScreenFromText(m_settings.Text(TOption::MultiScreen));
    m_pictures.SetStepSize(OwnPictures(request));
}

// Planned with Same whatever mode is set; a negative part means that the plan has no place for the
// calendar.
TScreenGeometry TWallpaperControl::CalendarScreen() const {
    const QList<TScreenGeometry> screens = m_screen->Screens();
    const TWallpaperLayout layout = PlanWallpaperLayout(screens, TMultiScreen::Same);
    const int part = layout.CalendarPart(m_settings.Text(TOption::CalendarScreen));
    return part < 0 ? m_screen->Primary() : layout.Parts[part].Screen;
}

// In random order only the missing pictures are drawn and appended, so going from one to two keeps
// the first; otherwise the whole run is asked for again. A smaller count returns the head and
// leaves the list whole, so a monitor that comes back gets its picture again. Repeated requests
// for one current picture therefore agree, which FWinIniChange needs, as it makes one itself and
// Build makes another.
QStringList TWallpaperControl::OtherPictures(int count) {
    if (m_otherPicturesFor != m_pictures.CurrentPicture()) {
        m_otherPicturesFor = m_pictures.CurrentPicture();
        m_otherPictures.clear();
    }
    if (m_otherPictures.size() < count) {
        if (m_settings.Flag(TOption::RandomWallpaper))
            m_otherPictures +=
                m_pictures.FollowingPictures(count - int(m_otherPictures.size()), true);
        else
            m_otherPictures = m_pictures.FollowingPictures(count, false);
    }
    return m_otherPictures.mid(0, count);
}

void TWallpaperControl::FWinIniChange() {
    TOperation op(__FILE__, "TMainForm::FWinIniChange", __LINE__);
    op.Run(__LINE__, [&] {
        const std::optional<bool> rebuild =
            m_builder.BuildForScreensChange(WallpaperRequest(false));
        if (!rebuild)
            return;
        // The value tells whether the monitors of a new size are to be fitted anew.
        Build(false, *rebuild);
        op.Adopt();
    });
    op.Report();
}

void TWallpaperControl::SetWallpaperSetter(std::unique_ptr<TWallpaperSetter> setter) {
    m_builder.SetSetter(std::move(setter));
}

// Replacing the old screen destroys it and its connections with it. The screen must not be null,
// as other methods use it unchecked. Direct slots run in the order they were connected, so the
// rebuild comes before ScreensChanged.
void TWallpaperControl::SetDesktopScreen(std::unique_ptr<TDesktopScreen> screen) {
    m_screen = std::move(screen);
    connect(m_screen.get(), &TDesktopScreen::Changed, this, &TWallpaperControl::FWinIniChange);
    connect(m_screen.get(), &TDesktopScreen::Changed, this, &TWallpaperControl::ScreensChanged);
    emit ScreensChanged();
}
