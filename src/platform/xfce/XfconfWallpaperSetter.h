#pragma once

#include "WallpaperSetter.h"

#include <QStringList>

// XFCE: xfdesktop's "last-image" of every monitor and workspace in the xfconf channel
// "xfce4-desktop", written over D-Bus.
class TXfconfWallpaperSetter final : public TWallpaperSetter {
public:
    QString Name() const override { return QStringLiteral("XFCE"); }
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

    // The image properties among the channel's property names.
    static QStringList ImageProperties(const QStringList& propertyNames);
    // Properties to create when xfdesktop has written none yet: workspace 0 of every monitor.
    static QStringList DefaultImageProperties(const QStringList& monitorNames);
};
