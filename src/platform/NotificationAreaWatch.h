#pragma once

#include <QObject>

#include <memory>

// Tells when a notification area appears: at login a program may start before the panel that
// holds it.
class TNotificationAreaWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void Appeared();
};

// Watches the X tray selection and the StatusNotifierWatcher on the session bus, whichever the
// session has; a watch that never fires where neither exists.
std::unique_ptr<TNotificationAreaWatch> CreateNotificationAreaWatch();
