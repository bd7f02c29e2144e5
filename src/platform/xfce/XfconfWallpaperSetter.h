#pragma once

#include "WallpaperSetter.h"

#include <QStringList>

class QDBusMessage;

// XFCE: xfdesktop's "last-image" of every monitor and workspace in the xfconf channel
// "xfce4-desktop", written over D-Bus.
class TXfconfWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TXfconfWallpaperSetter(int timeoutMs = DesktopCallTimeoutMs)
        : m_timeoutMs(timeoutMs) {}

    QString Name() const override { return QStringLiteral("XFCE"); }
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;

    // The image properties among the channel's property names.
    static QStringList ImageProperties(const QStringList& propertyNames);
    // Properties to create when xfdesktop has written none yet: workspace 0 of every monitor.
    static QStringList DefaultImageProperties(const QStringList& monitorNames);

private:
    void BackdropRead(const QDBusMessage& reply);
    // Writes the path into the next property still to set, and so on until none is left.
    void SetNext();

    int m_timeoutMs;
    QString m_path;
    QStringList m_properties; // still to set
};
