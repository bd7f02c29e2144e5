#pragma once

#include <QDBusMessage>
#include <QObject>

#include <functional>

// Sends a method call on the session bus without waiting for it; answered calls on the reply
// (an error message when the bus is missing or nobody answered within timeoutMs). No answer
// comes once context is gone.
void CallSessionBus(const QDBusMessage& call, int timeoutMs, QObject* context,
                    std::function<void(const QDBusMessage& reply)> answered);

// Why a call failed, as a sentence: "<who> did not answer within 5 seconds." when it timed
// out, else "<failure>: <the error's message> (<its name>)."
QString DBusFailure(const QDBusMessage& reply, const QString& who, const QString& failure,
                    int timeoutMs);
