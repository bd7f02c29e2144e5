#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

// One screen's wallpaper as the build made it, or the whole desktop's.
struct TScreenWallpaper {
    QString ScreenName; // the output's name ("HDMI-1"); may be empty
    QRect Geometry;     // the screen on the virtual desktop, in device pixels
    QString BmpPath;    // the bitmap file, for desktops that read a file
    QImage Picture;     // the same pixels, for setters that show them themselves
    // The picture of the whole desktop, every monitor's part at its place (for desktops with one
    // picture for all monitors); Geometry is the rectangle around them all.
    bool WholeDesktop = false;
};

// The monitors' wallpapers of a list, the primary first.
QList<TScreenWallpaper> MonitorWallpapers(const QList<TScreenWallpaper>& wallpapers);
// The whole desktop's wallpaper of a list: its own entry, else the primary's (one monitor).
TScreenWallpaper WholeDesktopWallpaper(const QList<TScreenWallpaper>& wallpapers);

// How long a desktop service may take to answer before the change counts as failed.
inline constexpr int DesktopCallTimeoutMs = 5000;

// Makes wallpapers show on the desktop the way the running desktop expects it, and keeps them
// across log-offs. A setter that talks to another process never waits for it: it starts the
// call and answers through Finished, within its time limit.
class TWallpaperSetter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A short name for messages and logs ("GNOME", "X11 root window", ...).
    virtual QString Name() const = 0;

    // Starts showing one wallpaper per screen, the primary first; a desktop with one setting
    // for every screen shows the whole desktop's (WholeDesktopWallpaper). Setting the same path
    // again after the file was rewritten shows the new contents. Finished follows exactly once,
    // possibly before this returns, and this is not called again before it.
    virtual void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) = 0;
    // True for a desktop that shows one picture across all monitors: with several monitors the
    // build then also makes the whole desktop's picture.
    virtual bool NeedsWholeDesktop() const { return false; }

signals:
    // The change is shown, or failed for the reason in error.
    void Finished(bool ok, const QString& error);
};

// The setter for this session: the desktop's own setting and, on X11, the root window pixmap.
// TAPESTRYMIX_WALLPAPER_BACKEND (a comma-separated list of x11, gnome, cinnamon, mate, xfce, kde,
// lxqt, lxde, sway, null) overrides the detection.
std::unique_ptr<TWallpaperSetter> CreateWallpaperSetter();
