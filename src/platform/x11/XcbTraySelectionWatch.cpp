#include "XcbTraySelectionWatch.h"

#include "Logging.h"

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace {
template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

quint32 InternAtom(xcb_connection_t* connection, const QByteArray& name) {
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, quint16(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}
} // namespace

TXcbTraySelectionWatch::TXcbTraySelectionWatch(xcb_connection_t* connection, int screen)
    : m_connection(connection),
      m_selection(InternAtom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen))) {
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present || m_selection == XCB_ATOM_NONE) {
        qCInfo(lcTray) << "No XFixes: a notification area that comes later is not noticed";
        return;
    }
    // The version must be asked for before any other XFixes request.
    std::free(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    m_xfixesEvent = xfixes->first_event;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_xfixes_select_selection_input(connection, root->root, m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TXcbTraySelectionWatch::~TXcbTraySelectionWatch() {
    if (m_xfixesEvent == 0)
        return;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    xcb_xfixes_select_selection_input(m_connection, root->root, m_selection, 0);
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
    if (notify->selection == m_selection && notify->owner != XCB_NONE) {
        qCInfo(lcTray) << "A notification area appeared (the tray selection has an owner)";
        emit Appeared();
    }
    // Qt's clipboard also listens to XFixes; the event is left to it.
    return false;
}
