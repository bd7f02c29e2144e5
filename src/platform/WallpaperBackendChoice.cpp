/*
 * Turns environment variables into an ordered list of wallpaper backends. A non-blank override
 * decides alone; otherwise the desktop variables give at most one backend, and an X11 session adds
 * the root pixmap after it. Two name tables drive this: one for the override's names, also read
 * backwards to name a backend, and one for desktop names. The result carries the reason for the
 * log, and an error when the override holds an unknown name.
 */
#include "WallpaperBackendChoice.h"

namespace {
struct TNamedBackend {
    const char* Name;
    TWallpaperBackend Backend;
};

// Names accepted by the override variable.
constexpr TNamedBackend OverrideNames[] = {
    {"x11", TWallpaperBackend::RootPixmap},    {"gnome", TWallpaperBackend::Gnome},
    {"cinnamon", TWallpaperBackend::Cinnamon}, {"mate", TWallpaperBackend::Mate},
    {"xfce", TWallpaperBackend::Xfce},         {"kde", TWallpaperBackend::Kde},
    {"lxqt", TWallpaperBackend::Lxqt},         {"lxde", TWallpaperBackend::Lxde},
    {"sway", TWallpaperBackend::Sway},         {"null", TWallpaperBackend::Null},
};

// Names the desktops put in XDG_CURRENT_DESKTOP, XDG_SESSION_DESKTOP and DESKTOP_SESSION.
// Desktops built on GNOME's settings keep the wallpaper in GNOME's background keys.
constexpr TNamedBackend DesktopNames[] = {
    {"gnome", TWallpaperBackend::Gnome},
    {"gnome-classic", TWallpaperBackend::Gnome},
    {"gnome-flashback", TWallpaperBackend::Gnome},
    {"gnome-xorg", TWallpaperBackend::Gnome},
    {"ubuntu", TWallpaperBackend::Gnome},
    {"ubuntu-xorg", TWallpaperBackend::Gnome},
    {"unity", TWallpaperBackend::Gnome},
    {"budgie", TWallpaperBackend::Gnome},
    {"budgie-desktop", TWallpaperBackend::Gnome},
    {"pantheon", TWallpaperBackend::Gnome},
    {"x-cinnamon", TWallpaperBackend::Cinnamon},
    {"cinnamon", TWallpaperBackend::Cinnamon},
    {"cinnamon2d", TWallpaperBackend::Cinnamon},
    {"mate", TWallpaperBackend::Mate},
    {"xfce", TWallpaperBackend::Xfce},
    {"xubuntu", TWallpaperBackend::Xfce},
    {"kde", TWallpaperBackend::Kde},
    {"plasma", TWallpaperBackend::Kde},
    {"plasmawayland", TWallpaperBackend::Kde},
    {"plasmax11", TWallpaperBackend::Kde},
    {"lxqt", TWallpaperBackend::Lxqt},
    {"lxde", TWallpaperBackend::Lxde},
    {"lubuntu", TWallpaperBackend::Lxqt},
    {"sway", TWallpaperBackend::Sway},
};

// Compares whole names, ignoring case and surrounding blanks, so " GNOME " matches "gnome" but
// "gnome-foo" does not. The first matching row wins.
std::optional<TWallpaperBackend> Find(const TNamedBackend* begin, const TNamedBackend* end,
                                      const QString& name) {
    const QString wanted = name.trimmed();
    for (const TNamedBackend* entry = begin; entry != end; ++entry)
        if (wanted.compare(QLatin1String(entry->Name), Qt::CaseInsensitive) == 0)
            return entry->Backend;
    return std::nullopt;
}

// The first known name of a colon-separated list, as XDG_CURRENT_DESKTOP holds it.
std::optional<TWallpaperBackend> FromDesktopList(const QString& list) {
    // Unknown names are passed over: "Foo:KDE" gives Kde. With two known names the earlier one
    // decides, so "X-Cinnamon:GNOME" gives Cinnamon.
    for (const QString& name : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (auto backend = DesktopBackendFromName(name))
            return backend;
    return std::nullopt;
}

// The desktop's backend, and in reason the variable that told it.
std::optional<TWallpaperBackend> DetectDesktop(const QProcessEnvironment& environment,
                                               QString* reason) {
    const auto told = [&](const char* variable) {
        *reason =
            QLatin1String(variable) + QLatin1Char('=') + environment.value(QLatin1String(variable));
    };
    // The order is the priority: a later variable counts only when the earlier ones hold no known
    // name. A single name is simply a list of one.
    for (const char* variable : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION"})
        if (auto backend = FromDesktopList(environment.value(QLatin1String(variable)))) {
            // Records the variable's whole value, not just the name that matched, as in
            // "XDG_CURRENT_DESKTOP=ubuntu:GNOME".
            told(variable);
            return backend;
        }
    // Reached only when no desktop name was recognised, so these session marks cannot overrule
    // one.
    if (environment.value(QStringLiteral("KDE_FULL_SESSION"))
            .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        told("KDE_FULL_SESSION");
        return TWallpaperBackend::Kde;
    }
    if (!environment.value(QStringLiteral("SWAYSOCK")).isEmpty()) {
        told("SWAYSOCK");
        return TWallpaperBackend::Sway;
    }
    return std::nullopt;
}

// Reads the comma-separated override in the user's order, which becomes the order of the backends:
// "gnome, X11, gnome" gives Gnome, then RootPixmap.
TWallpaperBackendChoice FromOverride(const QString& value) {
    TWallpaperBackendChoice choice;
    for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto backend = Find(std::begin(OverrideNames), std::end(OverrideNames), name);
        if (!backend) {
            // One unknown name voids the whole list, so a typing mistake is reported instead of
            // half the list being used. An entry of blanks between commas counts as unknown too.
            choice.Backends.clear();
            choice.Error = QStringLiteral("Unknown wallpaper backend \"%1\" in %2.")
                               .arg(name.trimmed(), QLatin1String(WallpaperBackendVariable));
            return choice;
        }
        // A repeated name would otherwise create the same setter twice.
        if (!choice.Backends.contains(*backend))
            choice.Backends.append(*backend);
    }
    return choice;
}
} // namespace

// Desktop names only: an override name such as "x11" or "null" is not found here.
std::optional<TWallpaperBackend> DesktopBackendFromName(const QString& name) {
    return Find(std::begin(DesktopNames), std::end(DesktopNames), name);
}

bool IsX11Session(const QProcessEnvironment& environment) {
    const QString type = environment.value(QStringLiteral("XDG_SESSION_TYPE")).toLower();
    // An explicit "wayland" decides even when DISPLAY is set, and without DISPLAY there is no X
    // server to draw on.
    if (type == QLatin1String("wayland") || environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return false;
    // A session started with startx says "tty"; Xwayland sets DISPLAY beside WAYLAND_DISPLAY.
    return type == QLatin1String("x11") ||
           environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

// Searches the override table backwards. It has one row for each enumerator, so a backend added to
// the enum needs a row here or its name comes out empty.
QString WallpaperBackendName(TWallpaperBackend backend) {
    for (const TNamedBackend& entry : OverrideNames)
        if (entry.Backend == backend)
            return QLatin1String(entry.Name);
    return QString();
}

TWallpaperBackendChoice ChooseWallpaperBackends(const QProcessEnvironment& environment) {
    // Trimmed first, so a variable holding only blanks counts as unset and detection goes on.
    const QString forced = environment.value(QLatin1String(WallpaperBackendVariable)).trimmed();
    if (!forced.isEmpty()) {
        TWallpaperBackendChoice choice = FromOverride(forced);
        // Set even when the override failed, so that the log still shows the value that was given.
        choice.Reason = QLatin1String(WallpaperBackendVariable) + QLatin1Char('=') + forced;
        return choice;
    }

    TWallpaperBackendChoice choice;
    QStringList reasons;
    QString desktopReason;
    // The desktop's own backend goes in before the root pixmap; callers rely on this order.
    if (const auto desktop = DetectDesktop(environment, &desktopReason)) {
        choice.Backends.append(*desktop);
        reasons << desktopReason;
    }
    // Independent of the desktop found. An unknown window manager on DISPLAY=:0 gets RootPixmap
    // alone, while GNOME on X11 gets Gnome and then RootPixmap.
    if (IsX11Session(environment)) {
        choice.Backends.append(TWallpaperBackend::RootPixmap);
        reasons << QStringLiteral("an X11 session on DISPLAY=%1")
                       .arg(environment.value(QStringLiteral("DISPLAY")));
    }
    // Both lists are empty together: Backends is then empty as well, which the caller must handle.
    choice.Reason = reasons.isEmpty() ? QStringLiteral("no known desktop and no X11 session")
                                      : reasons.join(QLatin1String(", "));
    return choice;
}
