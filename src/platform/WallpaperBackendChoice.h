#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

enum class TWallpaperBackend {
    RootPixmap,
    Gnome,
    Cinnamon,
    Mate,
    Xfce,
    Kde,
    Lxqt,
    Lxde,
    Sway,
    Null
};

// Which setters apply to a session; error is set when the override names an unknown backend.
struct TWallpaperBackendChoice {
    QList<TWallpaperBackend> Backends;
    QString Error;
    QString Reason; // what decided, for the log: "XDG_CURRENT_DESKTOP=GNOME, an X11 session"
};

inline constexpr const char* WallpaperBackendVariable = "TAPESTRYMIX_WALLPAPER_BACKEND";

// Chooses from the override variable, else from the desktop variables (XDG_CURRENT_DESKTOP,
// XDG_SESSION_DESKTOP, DESKTOP_SESSION, KDE_FULL_SESSION, SWAYSOCK) and the session type. An
// X11 session always gets the root window pixmap after the desktop's own setter.
TWallpaperBackendChoice ChooseWallpaperBackends(const QProcessEnvironment& environment);

// The desktop's own backend for a desktop name such as "ubuntu", "X-Cinnamon" or "plasma".
std::optional<TWallpaperBackend> DesktopBackendFromName(const QString& name);

// True when the session draws on an X server (X11 or a startx session), not on Wayland.
bool IsX11Session(const QProcessEnvironment& environment);

// The override variable's name for the backend ("x11", "gnome", ...).
QString WallpaperBackendName(TWallpaperBackend backend);
