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
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

private:
    QByteArray m_displayName;
};
