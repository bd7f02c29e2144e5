#include "PlasmaWallpaperSetter.h"

#include "DBusCall.h"
#include "PlasmaScript.h"
#include "RefreshLink.h"

#include <QDBusConnection>

void TPlasmaWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    const QString bmpPath = wallpapers.value(0).BmpPath;
    // Plasma 5.27 and later also watch the file, but only notice it when it is replaced, not
    // when it is written in place; passing through the link covers both and older Plasma.
    QString reason;
    if (!MakeRefreshLink(bmpPath, &reason)) {
        emit Finished(false, reason);
        return;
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
    call << PlasmaWallpaperScript(bmpPath, RefreshLinkPath(bmpPath));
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
