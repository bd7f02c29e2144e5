#include "PlasmaWallpaperSetter.h"

#include "FailWith.h"
#include "PlasmaScript.h"
#include "RefreshLink.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool TPlasmaWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    // Plasma 5.27 and later also watch the file, but only notice it when it is replaced, not
    // when it is written in place; passing through the link covers both and older Plasma.
    QString reason;
    if (!MakeRefreshLink(bmpPath, &reason))
        return FailWith(error, reason);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return FailWith(error,
                        QStringLiteral("No D-Bus session bus: %1.").arg(bus.lastError().message()));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << PlasmaWallpaperScript(bmpPath, RefreshLinkPath(bmpPath));
    const QDBusMessage reply = bus.call(call, QDBus::Block, 20000);
    // Plasma refuses while the widgets are locked, and says so in the message.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return FailWith(error,
                        QStringLiteral("plasmashell did not run the wallpaper script: %1 (%2).")
                            .arg(reply.errorMessage(), reply.errorName()));
    if (error)
        error->clear();
    return true;
}
