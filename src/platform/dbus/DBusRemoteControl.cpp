/*
 * Plays both ends of a session bus conversation between two starts of the program. The running one
 * calls Publish(), after which its adaptor receives the calls of others; a later start reaches it
 * with ActivateRunning(), CallRunning() or ReadRunning(), through the same name, path and
 * interface. Those three block the calling thread, for up to ActivationTimeoutMs while they wait
 * for the program's reply. m_registered is set only once object and name are both on the bus, and
 * announcements and the destructor's cleanup depend on it.
 */
#include "DBusRemoteControl.h"

#include "Logging.h"
#include "RemoteControlAdaptor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {
const QString ObjectPath = QStringLiteral("/org/tapestrymix/Tapestrymix");
const QString Interface = QStringLiteral("org.tapestrymix.Tapestrymix");
// Long enough for a busy program to answer, short enough not to hang a second start.
constexpr int ActivationTimeoutMs = 5000;
} // namespace

// The adaptor is a child of this object, so Qt deletes it and QtDBus finds it when the object is
// registered. It must exist before Publish().
TDBusRemoteControl::TDBusRemoteControl(QString service)
    : m_adaptor(new TRemoteControlAdaptor(this)), m_service(std::move(service)) {}

void TDBusRemoteControl::AnnounceWallpaperChange(const QString& path) {
    // Without the object on a bus the signal reaches nobody; the payload is in the store.
    if (m_registered)
        emit m_adaptor->BroadcastWallpaperChange(path);
}

TDBusRemoteControl::~TDBusRemoteControl() {
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name goes before the object, the reverse of Publish(), so nobody finds the name owned
    // with no object behind it.
    bus.unregisterService(m_service);
    bus.unregisterObject(ObjectPath);
}

bool TDBusRemoteControl::Publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcPlatform).noquote() << "No session bus, so a later start cannot show the window:"
                                     << bus.lastError().message();
        return false;
    }
    // The object comes first, so a caller that sees the name can already reach it. By default
    // registerObject() exports the adaptors' methods, signals and properties.
    if (!bus.registerObject(ObjectPath, this)) {
        qCWarning(lcPlatform).noquote() << "Could not offer" << ObjectPath << "on the session bus";
        return false;
    }
    if (!bus.registerService(m_service)) {
        qCWarning(lcPlatform).noquote()
            << "The session bus name" << m_service
            << "is taken by another process, so a later start cannot show the window";
        // Takes back the first step: a failed Publish() leaves nothing on the bus, and with
        // m_registered still false the destructor has nothing to undo.
        bus.unregisterObject(ObjectPath);
        return false;
    }
    m_registered = true;
    qCInfo(lcPlatform).noquote() << "Owns the session bus name" << m_service;
    return true;
}

bool TDBusRemoteControl::ActivateRunning() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcPlatform).noquote()
            << "No session bus to reach the running program:" << bus.lastError().message();
        return false;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(m_service, ObjectPath, Interface,
                                                             QStringLiteral("Activate"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, ActivationTimeoutMs);
    // A timeout arrives here as an error message too, so one test covers both a refusal and
    // silence.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCInfo(lcPlatform).noquote()
            << "The running program did not answer:" << reply.errorMessage();
        return false;
    }
    qCInfo(lcPlatform) << "Asked the running program to show its window";
    return true;
}

TRemoteAnswer TDBusRemoteControl::CallRunning(const QString& method) {
    return AskRunning(QDBusMessage::createMethodCall(m_service, ObjectPath, Interface, method));
}

TRemoteAnswer TDBusRemoteControl::ReadRunning(const QString& property) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_service, ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    // Get takes the interface and the property's name and replies with one variant, which
    // AskRunning() unwraps.
    call << Interface << property;
    return AskRunning(call);
}

TRemoteAnswer TDBusRemoteControl::AskRunning(QDBusMessage call) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {TRemoteAnswer::NoBus, bus.lastError().message()};
    // Asking the bus first, and calling without auto-start, keeps a service file from starting
    // a program that was not running.
    if (!bus.interface()->isServiceRegistered(m_service).value())
        return {TRemoteAnswer::NotRunning, {}};
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, ActivationTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        // value(0) of an empty list is an invalid QVariant, so a method without a result ends as
        // Done with no text.
        const QVariant value = reply.arguments().value(0);
        return {TRemoteAnswer::Done, value.canConvert<QDBusVariant>()
                                         ? value.value<QDBusVariant>().variant().toString()
                                         : QString()};
    }
    // Ended between the two questions.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {TRemoteAnswer::NotRunning, {}};
    return {TRemoteAnswer::Failed, reply.errorMessage()};
}
