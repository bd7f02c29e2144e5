#include "PlasmaWallpaperSetter.h"

#include "PlasmaScript.h"
#include "RefreshLink.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool TPlasmaWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    // Plasma 5.27 and later also watch the file, but only notice it when it is replaced, not
    // when it is written in place; passing through the link covers both and older Plasma.
    QString reason;
    if (!MakeRefreshLink(bmpPath, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("No D-Bus session bus: %1.").arg(bus.lastError().message());
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << PlasmaWallpaperScript(bmpPath, RefreshLinkPath(bmpPath));
    const QDBusMessage reply = bus.call(call, QDBus::Block, 20000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Plasma refuses while the widgets are locked, and says so in the message.
        if (error)
            *error = QStringLiteral("plasmashell did not run the wallpaper script: %1 (%2).")
                         .arg(reply.errorMessage(), reply.errorName());
        return false;
    }
    if (error)
        error->clear();
    return true;
}
