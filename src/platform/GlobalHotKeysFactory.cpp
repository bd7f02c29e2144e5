/*
 * Chooses the global key implementation at run time: X11 grabs when built with them and running on
 * an X11 connection, otherwise an object that stands in for none, so callers always get one.
 */
#include "GlobalHotKeys.h"

#include "Logging.h"
#include "null/NullGlobalHotKeys.h"
#ifdef TAPESTRYMIX_HAVE_XCB_KEYSYMS
#include "x11/XcbGlobalHotKeys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#endif

std::unique_ptr<TGlobalHotKeys> CreateGlobalHotKeys() {
#ifdef TAPESTRYMIX_HAVE_XCB_KEYSYMS
    // Null without an application object or when Qt runs on a platform other than X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        xcb_connection_t* connection = x11->connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen)
            return std::make_unique<TXcbGlobalHotKeys>(connection, screen->root);
    }
#endif
    // Wayland and other sessions have no global grabs: the labels and the bus do the same.
    qCInfo(lcPlatform) << "No global hot keys in this session";
    return std::make_unique<TNullGlobalHotKeys>();
}
