/*
 * Makes asynchronous session bus calls and words their failures; the reply handed to answered can
 * be passed on to DBusFailure.
 */
#include "DBusCall.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusPendingCallWatcher>

void CallSessionBus(const QDBusMessage& call, int timeoutMs, QObject* context,
                    std::function<void(const QDBusMessage& reply)> answered) {
    // As a child of context, the watcher is destroyed with it, and the pending answer with the
    // watcher.
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, answered = std::move(answered)] {
                         // Deletion is deferred because the watcher is still emitting finished and
                         // its reply is read next.
                         watcher->deleteLater();
                         answered(watcher->reply());
                     });
}

QString DBusFailure(const QDBusMessage& reply, const QString& who, const QString& failure,
                    int timeoutMs) {
    // A timeout is recognised by its D-Bus error name. A timeoutMs of 1500 reads as 1.5 seconds.
    if (reply.errorName() == QDBusError::errorString(QDBusError::NoReply))
        return QStringLiteral("%1 did not answer within %2 seconds.")
            .arg(who, QString::number(timeoutMs / 1000.0));
    return QStringLiteral("%1: %2 (%3).").arg(failure, reply.errorMessage(), reply.errorName());
}
