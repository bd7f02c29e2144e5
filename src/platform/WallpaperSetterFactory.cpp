#include "WallpaperSetter.h"

#include "CompositeWallpaperSetter.h"
#include "WallpaperBackendChoice.h"
#include "gnome/GSettingsWallpaperSetter.h"
#include "kde/PlasmaWallpaperSetter.h"
#include "lxqt/PcmanfmWallpaperSetter.h"
#include "null/NullWallpaperSetter.h"
#include "null/UnavailableWallpaperSetter.h"
#include "sway/SwayWallpaperSetter.h"
#include "x11/RootPixmapWallpaperSetter.h"
#include "xfce/XfconfWallpaperSetter.h"

namespace {
std::unique_ptr<TWallpaperSetter> Create(TWallpaperBackend backend) {
    using TFlavour = TGSettingsWallpaperSetter::TFlavour;
    switch (backend) {
    case TWallpaperBackend::RootPixmap:
        return std::make_unique<TRootPixmapWallpaperSetter>();
    case TWallpaperBackend::Gnome:
        return std::make_unique<TGSettingsWallpaperSetter>(TFlavour::Gnome);
    case TWallpaperBackend::Cinnamon:
        return std::make_unique<TGSettingsWallpaperSetter>(TFlavour::Cinnamon);
    case TWallpaperBackend::Mate:
        return std::make_unique<TGSettingsWallpaperSetter>(TFlavour::Mate);
    case TWallpaperBackend::Xfce:
        return std::make_unique<TXfconfWallpaperSetter>();
    case TWallpaperBackend::Kde:
        return std::make_unique<TPlasmaWallpaperSetter>();
    case TWallpaperBackend::Lxqt:
        return std::make_unique<TPcmanfmWallpaperSetter>(TPcmanfmWallpaperSetter::TFlavour::Lxqt);
    case TWallpaperBackend::Lxde:
        return std::make_unique<TPcmanfmWallpaperSetter>(TPcmanfmWallpaperSetter::TFlavour::Lxde);
    case TWallpaperBackend::Sway:
        return std::make_unique<TSwayWallpaperSetter>();
    case TWallpaperBackend::Null:
        break;
    }
    return std::make_unique<TNullWallpaperSetter>();
}
} // namespace

std::unique_ptr<TWallpaperSetter> CreateWallpaperSetter() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const TWallpaperBackendChoice choice = ChooseWallpaperBackends(environment);
    if (!choice.Error.isEmpty())
        return std::make_unique<TUnavailableWallpaperSetter>(choice.Error);
    if (choice.Backends.isEmpty())
        return std::make_unique<TUnavailableWallpaperSetter>(
            QStringLiteral("No way to set the wallpaper is known for this desktop "
                           "(XDG_CURRENT_DESKTOP \"%1\", XDG_SESSION_TYPE \"%2\").")
                .arg(environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")),
                     environment.value(QStringLiteral("XDG_SESSION_TYPE"))));
    if (choice.Backends.size() == 1)
        return Create(choice.Backends.first());
    std::vector<std::unique_ptr<TWallpaperSetter>> setters;
    for (TWallpaperBackend backend : choice.Backends)
        setters.push_back(Create(backend));
    return std::make_unique<TCompositeWallpaperSetter>(std::move(setters));
}
