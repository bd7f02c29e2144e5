#pragma once

#include "WallpaperSetter.h"

// KDE Plasma: a script run by plasmashell over D-Bus sets the image wallpaper of every desktop.
class TPlasmaWallpaperSetter final : public TWallpaperSetter {
public:
    QString Name() const override { return QStringLiteral("KDE Plasma"); }
    bool SetWallpaper(const QString& bmpPath, QString* error) override;
};
