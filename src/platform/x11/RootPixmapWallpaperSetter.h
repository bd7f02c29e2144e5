#pragma once

#include "WallpaperSetter.h"

#include <QByteArray>

// Every X11 screen: the picture as the root window's background pixmap, published in
// _XROOTPMAP_ID and ESETROOT_PMAP_ID for compositors and pseudo-transparent programs. The
// pixmap outlives this program (RetainPermanent); the one this convention left before is
// freed. A picture smaller than the screen is tiled.
class TRootPixmapWallpaperSetter final : public TWallpaperSetter {
public:
    // An empty display name means $DISPLAY.
    explicit TRootPixmapWallpaperSetter(QByteArray displayName = QByteArray())
        : m_displayName(std::move(displayName)) {}

    QString Name() const override { return QStringLiteral("X11 root window"); }
    // Shows the first wallpaper's picture, from memory, and answers before it returns: the X
    // server is local and fast, and the requests go on a connection of their own.
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;

private:
    bool Show(const QImage& picture, QString* error);

    QByteArray m_displayName;
};
