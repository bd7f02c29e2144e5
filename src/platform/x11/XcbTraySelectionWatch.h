#pragma once

#include "NotificationAreaWatch.h"

#include <QAbstractNativeEventFilter>

struct xcb_connection_t;

// The XEmbed notification area: the owner of the _NET_SYSTEM_TRAY_S<screen> selection, watched
// through XFixes on Qt's own X connection.
class TXcbTraySelectionWatch final : public TNotificationAreaWatch,
                                     private QAbstractNativeEventFilter {
public:
    // connection: Qt's; screen: the number of the default screen.
    TXcbTraySelectionWatch(xcb_connection_t* connection, int screen);
    ~TXcbTraySelectionWatch() override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    xcb_connection_t* m_connection;
    quint32 m_root = 0;       // the window the selection's events come to
    quint32 m_selection = 0;  // the atom
    quint8 m_xfixesEvent = 0; // XFixes' first event code, 0 without XFixes
};
