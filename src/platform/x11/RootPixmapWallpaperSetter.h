#pragma once

#include "WallpaperSetter.h"

#include <QByteArray>

// Every X11 screen: the pictures as the root window's background pixmap, published in
// _XROOTPMAP_ID and ESETROOT_PMAP_ID for compositors and pseudo-transparent programs. The
// pixmap outlives this program (RetainPermanent); the one this convention left before is
// freed. With several monitors each picture goes at its monitor's place; one picture smaller
// than the screen is tiled.
class TRootPixmapWallpaperSetter final : public TWallpaperSetter {
public:
    // An empty display name means $DISPLAY.
    explicit TRootPixmapWallpaperSetter(QByteArray displayName = QByteArray())
        : m_displayName(std::move(displayName)) {}

    QString Name() const override { return QStringLiteral("X11 root window"); }
    // Shows the monitors' pictures, from memory, and answers before it returns: the X server
    // is local and fast, and the requests go on a connection of their own.
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;

private:
    bool Show(const QList<TScreenWallpaper>& monitors, QString* error);

    QByteArray m_displayName;
};
