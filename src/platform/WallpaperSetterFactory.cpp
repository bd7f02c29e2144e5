/*
 * Builds the session's wallpaper setter from the environment. The environment is read once, the
 * choice of backends is made from it, and each backend is turned into a setter if this build has
 * it. One setter is returned as it is, several are wrapped in a composite in the chosen order, and
 * none gives a setter that carries the reason. Callers therefore get an object in every case and
 * learn of a failure through it.
 */
#include "WallpaperSetter.h"

#include "CompositeWallpaperSetter.h"
#include "Logging.h"
#include "WallpaperBackendChoice.h"
#include "lxqt/PcmanfmWallpaperSetter.h"
#include "null/NullWallpaperSetter.h"
#include "null/UnavailableWallpaperSetter.h"
#include "sway/SwayWallpaperSetter.h"
#ifdef TAPESTRYMIX_HAVE_GIO
#include "gnome/GSettingsWallpaperSetter.h"
#endif
#ifdef TAPESTRYMIX_HAVE_DBUS
#include "kde/PlasmaWallpaperSetter.h"
#include "xfce/XfconfWallpaperSetter.h"
#endif
#ifdef TAPESTRYMIX_HAVE_XCB
#include "x11/RootPixmapWallpaperSetter.h"
#endif

namespace {
// Null for a backend this build left out because its library was missing.
std::unique_ptr<TWallpaperSetter> Create(TWallpaperBackend backend) {
    // The cases under #ifdef vanish with their library, and such a backend then falls to default
    // and yields null. The pcmanfm, sway and null setters need no optional library and are present
    // in every build.
    switch (backend) {
#ifdef TAPESTRYMIX_HAVE_XCB
    case TWallpaperBackend::RootPixmap:
        return std::make_unique<TRootPixmapWallpaperSetter>();
#endif
#ifdef TAPESTRYMIX_HAVE_GIO
    case TWallpaperBackend::Gnome:
        return std::make_unique<TGSettingsWallpaperSetter>(
            TGSettingsWallpaperSetter::TFlavour::Gnome);
    case TWallpaperBackend::Cinnamon:
        return std::make_unique<TGSettingsWallpaperSetter>(
            TGSettingsWallpaperSetter::TFlavour::Cinnamon);
    case TWallpaperBackend::Mate:
        return std::make_unique<TGSettingsWallpaperSetter>(
            TGSettingsWallpaperSetter::TFlavour::Mate);
#endif
#ifdef TAPESTRYMIX_HAVE_DBUS
    case TWallpaperBackend::Xfce:
        return std::make_unique<TXfconfWallpaperSetter>();
    case TWallpaperBackend::Kde:
        return std::make_unique<TPlasmaWallpaperSetter>();
#endif
    case TWallpaperBackend::Lxqt:
        return std::make_unique<TPcmanfmWallpaperSetter>(TPcmanfmWallpaperSetter::TFlavour::Lxqt);
    case TWallpaperBackend::Lxde:
        return std::make_unique<TPcmanfmWallpaperSetter>(TPcmanfmWallpaperSetter::TFlavour::Lxde);
    case TWallpaperBackend::Sway:
        return std::make_unique<TSwayWallpaperSetter>();
    case TWallpaperBackend::Null:
        return std::make_unique<TNullWallpaperSetter>();
    default:
        break;
    }
    return nullptr;
}

// The setters the choice names together; a stand-in that fails with the reason when none can
// be had.
std::unique_ptr<TWallpaperSetter> Create(const QProcessEnvironment& environment,
                                         const TWallpaperBackendChoice& choice) {
    // Checked before the empty list, because a bad override leaves Backends empty too and its own
    // message would be lost.
    if (!choice.Error.isEmpty())
        return std::make_unique<TUnavailableWallpaperSetter>(choice.Error);
    if (choice.Backends.isEmpty())
        return std::make_unique<TUnavailableWallpaperSetter>(
            QStringLiteral("No way to set the wallpaper is known for this desktop "
                           "(XDG_CURRENT_DESKTOP \"%1\", XDG_SESSION_TYPE \"%2\").")
                .arg(environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")),
                     environment.value(QStringLiteral("XDG_SESSION_TYPE"))));
    std::vector<std::unique_ptr<TWallpaperSetter>> setters;
    // Backends missing from the build are skipped, not fatal. Without GIO, a GNOME session on X11
    // chooses Gnome and RootPixmap and goes on with RootPixmap alone, if XCB was built in.
    for (TWallpaperBackend backend : choice.Backends)
        if (auto setter = Create(backend))
            setters.push_back(std::move(setter));
    // Backends were chosen but none is in this build. The list is known not to be empty here, so
    // first() is valid; the message names only that first one.
    if (setters.empty())
        return std::make_unique<TUnavailableWallpaperSetter>(
            QStringLiteral("This Tapestrymix was built without the \"%1\" wallpaper backend.")
                .arg(WallpaperBackendName(choice.Backends.first())));
    // The move is needed: a unique_ptr inside the vector cannot be copied out.
    if (setters.size() == 1)
        return std::move(setters.front());
    return std::make_unique<TCompositeWallpaperSetter>(std::move(setters));
}
} // namespace

std::unique_ptr<TWallpaperSetter> CreateWallpaperSetter() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const TWallpaperBackendChoice choice = ChooseWallpaperBackends(environment);
    std::unique_ptr<TWallpaperSetter> setter = Create(environment, choice);
    // Logged after creation, so the name is that of the setter really in use, which can differ
    // from what the reason suggests when a backend was skipped.
    qCInfo(lcWallpaper).noquote() << "Wallpaper backend:" << setter->Name() << "chosen from"
                                  << choice.Reason;
    return setter;
}
