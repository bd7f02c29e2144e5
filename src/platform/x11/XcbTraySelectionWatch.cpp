/*
 * Reports through Appeared that the tray selection has got an owner. The constructor finds the
 * selection's atom, subscribes to its owner changes through XFixes and installs the event filter,
 * which picks those changes out of Qt's event stream. If XFixes or the atom is missing, no filter
 * is installed, m_xfixesEvent stays 0 and no signal comes.
 */
#include "XcbTraySelectionWatch.h"

#include "Logging.h"
#include "XcbReply.h"

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

TXcbTraySelectionWatch::TXcbTraySelectionWatch(xcb_connection_t* connection, int screen)
    : m_connection(connection),
      // The events come to a window named here, whichever screen the selection belongs to.
      m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      m_selection(
          InternAtom(connection, ("_NET_SYSTEM_TRAY_S" + QByteArray::number(screen)).constData())) {
    // This reply belongs to xcb's own cache and must not be freed, hence the plain pointer instead
    // of TXcbReply.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present || m_selection == XCB_ATOM_NONE) {
        qCInfo(lcTray) << "No XFixes: a notification area that comes later is not noticed";
        return;
    }
    // The version must be asked for before any other XFixes request.
    TXcbReply<xcb_xfixes_query_version_reply_t>(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    // Set only once the checks have passed, since the destructor takes a nonzero value to mean
    // that there is a subscription to end.
    m_xfixesEvent = xfixes->first_event;
    xcb_xfixes_select_selection_input(connection, m_root, m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TXcbTraySelectionWatch::~TXcbTraySelectionWatch() {
    if (m_xfixesEvent == 0)
        return;
    // An empty event mask ends the subscription. The filter itself is removed by the
    // QAbstractNativeEventFilter destructor.
    xcb_xfixes_select_selection_input(m_connection, m_root, m_selection, 0);
    xcb_flush(m_connection);
}

bool TXcbTraySelectionWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    // An owner of XCB_NONE means the selection was given up, not that an area appeared.
    if (notify->selection == m_selection && notify->owner != XCB_NONE) {
        qCInfo(lcTray) << "A notification area appeared (the tray selection has an owner)";
        emit Appeared();
    }
    // Qt's clipboard also listens to XFixes; the event is left to it.
    return false;
}
