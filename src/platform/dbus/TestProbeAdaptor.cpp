/*
 * Offers a widget lookup on the session bus, answered by a function the caller supplies.
 */
#include "TestProbeAdaptor.h"

#include "Logging.h"

#include <QDBusConnection>

TTestProbeAdaptor::TTestProbeAdaptor(QObject* object, TWidgetDescriber describe)
    : QDBusAbstractAdaptor(object), m_describe(std::move(describe)) {}

QString TTestProbeAdaptor::Widget(const QString& objectName) {
    return m_describe(objectName);
}

void PublishTestProbe(QObject* owner, TWidgetDescriber describe) {
    // The variable only has to exist; an empty value counts as set.
    if (!qEnvironmentVariableIsSet("TAPESTRYMIX_TEST_PROBE"))
        return;
    auto* object = new QObject(owner);
    // The adaptor belongs to object and object to owner.
    new TTestProbeAdaptor(object, std::move(describe));
    if (!QDBusConnection::sessionBus().registerObject(
            QStringLiteral("/org/tapestrymix/Tapestrymix/TestProbe"), object))
        qCWarning(lcPlatform) << "Could not offer the test probe on the session bus";
}
