#include "XfconfWallpaperSetter.h"

#include "FailWith.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

namespace {
const QString Service = QStringLiteral("org.xfce.Xfconf");
const QString Path = QStringLiteral("/org/xfce/Xfconf");
const QString Interface = QStringLiteral("org.xfce.Xfconf");
const QString Channel = QStringLiteral("xfce4-desktop");

QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

QString Describe(const QDBusMessage& reply) {
    return QStringLiteral("%1 (%2)").arg(reply.errorMessage(), reply.errorName());
}

// Names and values of the channel's properties under /backdrop; an unknown channel has none.
bool ReadBackdrop(QVariantMap* properties, QString* error) {
    const QDBusMessage reply =
        Call(QStringLiteral("GetAllProperties"), {Channel, QStringLiteral("/backdrop")});
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (reply.errorName().startsWith(QLatin1String("org.xfce.Xfconf.Error"))) {
            properties->clear();
            return true;
        }
        *error =
            QStringLiteral("Cannot read the xfconf channel %1: %2.").arg(Channel, Describe(reply));
        return false;
    }
    const QVariant value = reply.arguments().value(0);
    if (value.canConvert<QDBusArgument>())
        qvariant_cast<QDBusArgument>(value) >> *properties;
    else
        *properties = value.toMap();
    return true;
}

bool SetProperty(const QString& property, const QString& value, QString* error) {
    const QDBusMessage reply = Call(QStringLiteral("SetProperty"),
                                    {Channel, property, QVariant::fromValue(QDBusVariant(value))});
    if (reply.type() != QDBusMessage::ErrorMessage)
        return true;
    *error =
        QStringLiteral("Cannot set the xfconf property %1: %2.").arg(property, Describe(reply));
    return false;
}

QStringList MonitorNames() {
    QStringList names;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (const QScreen* screen : QGuiApplication::screens())
            names << screen->name();
    return names;
}
} // namespace

QStringList TXfconfWallpaperSetter::ImageProperties(const QStringList& propertyNames) {
    QStringList result;
    for (const QString& name : propertyNames)
        if (name.startsWith(QLatin1String("/backdrop/screen")) &&
            name.endsWith(QLatin1String("/last-image")))
            result << name;
    result.sort();
    return result;
}

QStringList TXfconfWallpaperSetter::DefaultImageProperties(const QStringList& monitorNames) {
    QStringList result;
    for (const QString& monitor : monitorNames)
        if (!monitor.isEmpty() && !monitor.contains(QLatin1Char('/')))
            result
                << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(monitor);
    return result;
}

bool TXfconfWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    QString reason;
    if (!QDBusConnection::sessionBus().isConnected()) {
        reason = QStringLiteral("No D-Bus session bus: %1.")
                     .arg(QDBusConnection::sessionBus().lastError().message());
        return FailWith(error, reason);
    }
    QVariantMap backdrop;
    if (!ReadBackdrop(&backdrop, &reason))
        return FailWith(error, reason);
    QStringList properties = ImageProperties(backdrop.keys());
    if (properties.isEmpty())
        properties = DefaultImageProperties(MonitorNames());
    if (properties.isEmpty()) {
        reason = QStringLiteral("The xfconf channel %1 names no monitor to set.").arg(Channel);
        return FailWith(error, reason);
    }
    // Same path again: xfdesktop watches the file and shows it anew once it is rewritten, so
    // no blank value first (that would flash the backdrop colour on every change).
    for (const QString& property : properties)
        if (!SetProperty(property, bmpPath, &reason))
            return FailWith(error, reason);
    if (error)
        error->clear();
    return true;
}
