#pragma once

#include "WallpaperSetter.h"

#include <QMap>
#include <QStringList>

class QDBusMessage;

// XFCE: xfdesktop's "last-image" of every monitor and workspace in the xfconf channel
// "xfce4-desktop", written over D-Bus: each monitor's own picture, the primary's where the
// property names a monitor the build did not make one for.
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
    // The properties with those of the monitors that have none yet (xfdesktop may have written
    // only the first's), in the workspaces the others have.
    static QStringList WithMonitors(const QStringList& properties, const QStringList& monitorNames);
    // The monitor a property is of ("HDMI-1" of .../monitorHDMI-1/workspace0/last-image).
    static QString MonitorOf(const QString& property);

private:
    void BackdropRead(const QDBusMessage& reply);
    // Writes the path into the next property still to set, and so on until none is left.
    void SetNext();

    QString PathFor(const QString& property) const;

    int m_timeoutMs;
    QString m_primaryPath;
    QMap<QString, QString> m_paths; // by monitor name
    QStringList m_monitorNames;
    QStringList m_properties; // still to set
};
