#include "PlasmaWallpaperSetter.h"

#include "DBusCall.h"
#include "PlasmaScript.h"
#include "RefreshLink.h"

#include <QDBusConnection>

void TPlasmaWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    const QList<TScreenWallpaper> monitors = MonitorWallpapers(wallpapers);
    const QString bmpPath = monitors.value(0).BmpPath;
    // Plasma 5.27 and later also watch the file, but only notice it when it is replaced, not
    // when it is written in place; passing through the link covers both and older Plasma.
    QString reason;
    QList<TPlasmaMonitor> places;
    for (const TScreenWallpaper& monitor : monitors) {
        if (!MakeRefreshLink(monitor.BmpPath, &reason)) {
            emit Finished(false, reason);
            return;
        }
        places.append(
            {monitor.Geometry.topLeft(), monitor.BmpPath, RefreshLinkPath(monitor.BmpPath)});
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit Finished(false,
                      QStringLiteral("No D-Bus session bus: %1.").arg(bus.lastError().message()));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << (places.size() > 1 ? PlasmaMonitorsScript(places)
                               : PlasmaWallpaperScript(bmpPath, RefreshLinkPath(bmpPath)));
    CallSessionBus(call, m_timeoutMs, this, [this](const QDBusMessage& reply) {
        // Plasma refuses while the widgets are locked, and says so in the message.
        if (reply.type() == QDBusMessage::ErrorMessage)
            emit Finished(false, DBusFailure(reply, QStringLiteral("plasmashell"),
                                             QStringLiteral("plasmashell did not run the "
                                                            "wallpaper script"),
                                             m_timeoutMs));
        else
            emit Finished(true, QString());
    });
}
