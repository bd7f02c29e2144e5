#pragma once

#include <QString>

#include <memory>

// Makes a picture file the desktop wallpaper the way the running desktop expects it.
class TWallpaperSetter {
public:
    virtual ~TWallpaperSetter() = default;

    // A short name for messages and logs ("GNOME", "X11 root window", ...).
    virtual QString Name() const = 0;

    // Shows the BMP file as wallpaper and keeps it across log-offs. Setting the same path again
    // after the file was rewritten shows the new contents. On failure returns false and, when
    // error is given, puts the reason there.
    virtual bool SetWallpaper(const QString& bmpPath, QString* error) = 0;
};

// The setter for this session: the desktop's own setting and, on X11, the root window pixmap.
// TAPESTRYMIX_WALLPAPER_BACKEND (a comma-separated list of x11, gnome, cinnamon, mate, xfce, kde,
// lxqt, lxde, sway, null) overrides the detection.
std::unique_ptr<TWallpaperSetter> CreateWallpaperSetter();
