/*
 * Sets XFCE's backdrop pictures by a chain of D-Bus calls, each continued from the reply to the
 * one before. SetWallpaper stores the picture paths by monitor and asks for the channel's
 * properties. BackdropRead makes the list of properties to write from the answer, and SetNext
 * works through it one by one. The members hold the state of the run between replies. Finished
 * ends the run: with true once the list is used up, with false and a message at the first failure.
 */
#include "XfconfWallpaperSetter.h"

#include "DBusCall.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

#include <algorithm>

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
    // value(0) of a reply without arguments is an invalid QVariant, which ends as an empty map.
    const QVariant value = reply.arguments().value(0);
    // QtDBus leaves a map inside a reply as a QDBusArgument still to be read out; a value that is
    // already a map takes the other branch.
    if (value.canConvert<QDBusArgument>())
        qvariant_cast<QDBusArgument>(value) >> properties;
    else
        properties = value.toMap();
    return properties;
}

QStringList MonitorNames() {
    QStringList names;
    // Screens exist only under a QGuiApplication; with a plain QCoreApplication the list stays
    // empty.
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
    // Makes the order of writing independent of the order in which the names came.
    result.sort();
    return result;
}

QStringList TXfconfWallpaperSetter::DefaultImageProperties(const QStringList& monitorNames) {
    QStringList result;
    // A slash in the name would split it into two levels of the property path, so such a monitor
    // is left out, as is one without a name.
    for (const QString& monitor : monitorNames)
        if (!monitor.isEmpty() && !monitor.contains(QLatin1Char('/')))
            result
                << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(monitor);
    return result;
}

// Gives each monitor without a property one for every workspace ending found. If HDMI-1 has
// workspace0 and workspace1 and DP-1 has nothing, two properties for DP-1 are added after the
// existing ones.
QStringList TXfconfWallpaperSetter::WithMonitors(const QStringList& properties,
                                                 const QStringList& monitorNames) {
    QStringList result = properties;
    QStringList workspaces; // "workspace0/last-image", ... as the channel has them
    for (const QString& property : properties) {
        // The + 1 skips the slash, so .../monitorHDMI-1/workspace0/last-image gives
        // workspace0/last-image.
        const QString tail = property.mid(property.lastIndexOf(QLatin1String("/workspace")) + 1);
        if (!workspaces.contains(tail))
            workspaces << tail;
    }
    for (const QString& monitor : monitorNames) {
        if (monitor.isEmpty() || monitor.contains(QLatin1Char('/')))
            continue;
        // One property is enough for a monitor to count as known; it gets no further ones, even if
        // others have more workspaces.
        const bool known = std::any_of(properties.cbegin(), properties.cend(),
                                       [&](const QString& p) { return MonitorOf(p) == monitor; });
        if (!known)
            for (const QString& tail : workspaces)
                result << QStringLiteral("/backdrop/screen0/monitor%1/%2").arg(monitor, tail);
    }
    return result;
}

QString TXfconfWallpaperSetter::MonitorOf(const QString& property) {
    const QLatin1String start("/monitor"), end("/workspace");
    const qsizetype from = property.indexOf(start);
    const qsizetype to = property.indexOf(end, from + 1);
    // Both searches are judged together here; a property without either part gives an empty name,
    // for which PathFor falls back to the primary's picture.
    if (from < 0 || to < 0)
        return QString();
    // In /backdrop/screen0/monitorHDMI-1/workspace0/last-image, from is 17 and to is 31: the name
    // starts at 17 + 8 = 25 and is 31 - 17 - 8 = 6 characters long.
    return property.mid(from + start.size(), to - from - start.size());
}

QString TXfconfWallpaperSetter::PathFor(const QString& property) const {
    // A monitor the build did not make a picture for (an old name, a number) shows the
    // primary's.
    return m_paths.value(MonitorOf(property), m_primaryPath);
}

void TXfconfWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit Finished(false,
                      QStringLiteral("No D-Bus session bus: %1.").arg(bus.lastError().message()));
        return;
    }
    const QList<TScreenWallpaper> monitors = MonitorWallpapers(wallpapers);
    // The first picture serves as the primary's. value(0) gives a default entry instead of failing
    // when the list is empty.
    m_primaryPath = monitors.value(0).BmpPath;
    // Paths from an earlier run must go, or a monitor that no longer has a picture would get its
    // old one instead of the primary's.
    m_paths.clear();
    m_monitorNames.clear();
    // A picture without a monitor name cannot be looked up by property, so it is used only if it
    // is the first, as the fallback path.
    for (const TScreenWallpaper& monitor : monitors)
        if (!monitor.ScreenName.isEmpty()) {
            m_paths.insert(monitor.ScreenName, monitor.BmpPath);
            m_monitorNames << monitor.ScreenName;
        }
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
    // With no image property in the channel, new ones are made up for the monitors that came with
    // pictures or, if none was named, for the screens Qt knows.
    if (m_properties.isEmpty())
        m_properties =
            DefaultImageProperties(m_monitorNames.isEmpty() ? MonitorNames() : m_monitorNames);
    else
        m_properties = WithMonitors(m_properties, m_monitorNames);
    // Reached when neither the channel nor the screens gave a usable name. It must be caught here,
    // because SetNext takes an empty list for success.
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
             {Channel, property, QVariant::fromValue(QDBusVariant(PathFor(property)))}),
        m_timeoutMs, this, [this, property](const QDBusMessage& reply) {
            if (reply.type() != QDBusMessage::ErrorMessage) {
                SetNext();
                return;
            }
            // Drops the properties not yet written: the first failure ends the run.
            m_properties.clear();
            emit Finished(
                false,
                DBusFailure(reply, QStringLiteral("xfconfd"),
                            QStringLiteral("Cannot set the xfconf property %1").arg(property),
                            m_timeoutMs));
        });
}
