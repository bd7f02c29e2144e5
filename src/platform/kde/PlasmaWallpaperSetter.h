#pragma once

#include "WallpaperSetter.h"

// KDE Plasma: a script run by plasmashell over D-Bus sets the image wallpaper of every desktop,
// each screen's own picture.
class TPlasmaWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TPlasmaWallpaperSetter(int timeoutMs = DesktopCallTimeoutMs)
        : m_timeoutMs(timeoutMs) {}

    QString Name() const override { return QStringLiteral("KDE Plasma"); }
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;

private:
    int m_timeoutMs;
};
