/*
 * Turns the registration of the watched bus name into the Appeared() signal; a name that already
 * had an owner when the watch was created brings no signal until it is registered anew.
 */
#include "StatusNotifierWatch.h"

#include "Logging.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace {
const QString WatcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
}

TStatusNotifierWatch::TStatusNotifierWatch()
    : m_watcher(new QDBusServiceWatcher(WatcherName, QDBusConnection::sessionBus(),
                                        QDBusServiceWatcher::WatchForRegistration, this)) {
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        qCInfo(lcTray) << "A notification area appeared (" << WatcherName << "registered)";
        emit Appeared();
    });
}
