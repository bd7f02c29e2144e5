#pragma once

#include "DesktopScreen.h"
#include "WallpaperBuilder.h"

#include <QDateTime>
#include <QMap>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class TPictureList;
class TSettings;
class TWallpaperSetter;

// Asks the wallpaper build for the current picture with the settings of the moment, keeps
// what a build leaves behind (the calendar's place and when it was painted) and answers the
// screen's changes.
class TWallpaperControl final : public QObject {
    Q_OBJECT
public:
    TWallpaperControl(TSettings& settings, TPictureList& pictures,
                      const TPictureExtensions& extensions, QObject* parent = nullptr);
    ~TWallpaperControl() override;

    // While on, every request to build the wallpaper returns at once.
    bool SuspendWallpaperBuild = true;
    // Also holds builds back while true (the options file being loaded).
    std::function<bool()> HoldsBuildsBack;

    // Builds the wallpaper from the current picture and shows it on the desktop; reload: load
    // and fit the picture anew, else only repaint the calendar on the kept fitted picture.
    // Reporting operation.
    void SetFileAsWallpaper(bool reload);
    // The same, once the event loop is back: the requests made until then make one build.
    void RequestWallpaper(bool reload);
    // The build of the current picture for the screens and with the settings of the moment;
    // with a picture for each monitor, the pictures beside the current one are chosen here.
    TWallpaperRequest WallpaperRequest(bool reload);
    // Lets a step through the pictures move past every monitor's own picture, for the screens
    // and the mode of the moment.
    void FollowScreens();
    // The picture each monitor shows (output name -> full path), as of the last build.
    QMap<QString, QString> CurrentPictures() const { return m_builder.ShownPictures(); }

    // The picture the desktop shows before the first build: the last session's bitmap stays
    // there. A build whose bitmap cannot be saved makes the picture shown current again.
    void SetDesktopPicture(const QString& picture) { m_desktopPicture = picture; }

    TWallpaperBuilder& Builder() { return m_builder; }
    // The services a build uses; by default the running desktop's (tests replace them).
    void SetWallpaperSetter(std::unique_ptr<TWallpaperSetter> setter);
    void SetDesktopScreen(std::unique_ptr<TDesktopScreen> screen);
    TDesktopScreen& Screen() { return *m_screen; }
    // The screen the calendar goes on: the one CalendarScreen names, else the primary.
    TScreenGeometry CalendarScreen() const;

    const QDateTime& LastCalendarRedrawTime() const { return m_lastCalendarRedrawTime; }
    void SetLastCalendarRedrawTime(const QDateTime& time) { m_lastCalendarRedrawTime = time; }

    // A screen came or went, or a screen's size, place or work area may have changed: builds
    // what changed (the monitors of a new size anew, the others only redrawn) or redraws when
    // only the calendar's work area did. Reporting operation.
    void FWinIniChange();

signals:
    // A wallpaper build was asked for while builds are allowed; the build may still find no
    // picture to show.
    void BuildRequested(bool reload);
    // A build started, so the current picture's label may tell more (or the picture failed
    // and is no longer current).
    void CurrentPictureShown();
    // A picture was fitted: the skew and normalization labels are current.
    void Fitted();
    // A screen came or went, or changed: what the screen lists show may have changed.
    void ScreensChanged();

private:
    bool BuildAllowed() const;
    void Build(bool reload, bool refitResized);
    // The monitors that show a picture of their own: all of them with Each, else one.
    static int OwnPictures(const TWallpaperRequest& request);
    // Each: the pictures of the monitors beside the primary, kept until the current one moves.
    QStringList OtherPictures(int count);

    TSettings& m_settings;
    TPictureList& m_pictures;
    TWallpaperBuilder m_builder;
    std::unique_ptr<TDesktopScreen> m_screen;
    QDateTime m_lastCalendarRedrawTime;
    std::optional<bool> m_requested; // a later build asked for: whether any asked to reload
    int m_requestCount = 0;
    std::optional<QString> m_desktopPicture; // the current picture of the last saved build
    QString m_otherPicturesFor; // the current picture the other monitors' pictures follow
    QStringList m_otherPictures;
};
