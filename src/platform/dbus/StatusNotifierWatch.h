#pragma once

#include "NotificationAreaWatch.h"

class QDBusServiceWatcher;

// The StatusNotifierItem notification area: the org.kde.StatusNotifierWatcher name on the
// session bus.
class TStatusNotifierWatch final : public TNotificationAreaWatch {
public:
    TStatusNotifierWatch();

private:
    QDBusServiceWatcher* m_watcher;
};
