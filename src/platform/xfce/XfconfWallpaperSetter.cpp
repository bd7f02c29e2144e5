#include "XfconfWallpaperSetter.h"

#include "DBusCall.h"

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
    return call;
}

// Names and values of the channel's properties under /backdrop.
QVariantMap Backdrop(const QDBusMessage& reply) {
    QVariantMap properties;
    const QVariant value = reply.arguments().value(0);
    if (value.canConvert<QDBusArgument>())
        qvariant_cast<QDBusArgument>(value) >> properties;
    else
        properties = value.toMap();
    return properties;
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

void TXfconfWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit Finished(false,
                      QStringLiteral("No D-Bus session bus: %1.").arg(bus.lastError().message()));
        return;
    }
    m_path = wallpapers.value(0).BmpPath;
    CallSessionBus(Call(QStringLiteral("GetAllProperties"), {Channel, QStringLiteral("/backdrop")}),
                   m_timeoutMs, this, [this](const QDBusMessage& reply) { BackdropRead(reply); });
}

void TXfconfWallpaperSetter::BackdropRead(const QDBusMessage& reply) {
    // A channel xfdesktop never wrote is an xfconf error: it has no properties yet.
    QVariantMap backdrop;
    if (reply.type() != QDBusMessage::ErrorMessage) {
        backdrop = Backdrop(reply);
    } else if (!reply.errorName().startsWith(QLatin1String("org.xfce.Xfconf.Error"))) {
        emit Finished(false,
                      DBusFailure(reply, QStringLiteral("xfconfd"),
                                  QStringLiteral("Cannot read the xfconf channel %1").arg(Channel),
                                  m_timeoutMs));
        return;
    }
    m_properties = ImageProperties(backdrop.keys());
    if (m_properties.isEmpty())
        m_properties = DefaultImageProperties(MonitorNames());
    if (m_properties.isEmpty()) {
        emit Finished(
            false, QStringLiteral("The xfconf channel %1 names no monitor to set.").arg(Channel));
        return;
    }
    SetNext();
}

void TXfconfWallpaperSetter::SetNext() {
    if (m_properties.isEmpty()) {
        emit Finished(true, QString());
        return;
    }
    // Same path again: xfdesktop watches the file and shows it anew once it is rewritten, so
    // no blank value first (that would flash the backdrop colour on every change).
    const QString property = m_properties.takeFirst();
    CallSessionBus(
        Call(QStringLiteral("SetProperty"),
             {Channel, property, QVariant::fromValue(QDBusVariant(m_path))}),
        m_timeoutMs, this, [this, property](const QDBusMessage& reply) {
            if (reply.type() != QDBusMessage::ErrorMessage) {
                SetNext();
                return;
            }
            m_properties.clear();
            emit Finished(
                false,
                DBusFailure(reply, QStringLiteral("xfconfd"),
                            QStringLiteral("Cannot set the xfconf property %1").arg(property),
                            m_timeoutMs));
        });
}
