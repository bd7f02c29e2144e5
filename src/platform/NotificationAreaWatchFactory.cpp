/*
 * Bundles the tray watches that the build and the session allow into one object. Each added watch
 * has its Appeared forwarded signal to signal, so a listener connects once but may hear it more
 * than once. With nothing added the bundle is still returned and stays silent.
 */
#include "NotificationAreaWatch.h"

#include <vector>

#ifdef TAPESTRYMIX_HAVE_XCB_XFIXES
#include "x11/XcbTraySelectionWatch.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#endif
#ifdef TAPESTRYMIX_HAVE_DBUS
#include "dbus/StatusNotifierWatch.h"
#endif

namespace {
// Any of the session's kinds of notification area.
class TAnyNotificationAreaWatch final : public TNotificationAreaWatch {
public:
    void Add(std::unique_ptr<TNotificationAreaWatch> watch) {
        connect(watch.get(), &TNotificationAreaWatch::Appeared, this,
                &TNotificationAreaWatch::Appeared);
        m_watches.push_back(std::move(watch));
    }

private:
    std::vector<std::unique_ptr<TNotificationAreaWatch>> m_watches;
};
} // namespace

std::unique_ptr<TNotificationAreaWatch> CreateNotificationAreaWatch() {
    auto any = std::make_unique<TAnyNotificationAreaWatch>();
#ifdef TAPESTRYMIX_HAVE_XCB_XFIXES
    // Null without an application object or on a Qt platform other than X11; the X watch is then
    // left out.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        // The tray selection is per screen: the default one's, as DISPLAY names it.
        int screen = 0;
        char* host = nullptr;
        int display = 0;
        // Zero means the display name could not be parsed. For example, ":0.1" gives screen 1 and
        // ":0" gives screen 0. The host string is allocated by the call, hence the free.
        if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
            screen = 0;
        std::free(host);
        any->Add(std::make_unique<TXcbTraySelectionWatch>(x11->connection(), screen));
    }
#endif
#ifdef TAPESTRYMIX_HAVE_DBUS
    any->Add(std::make_unique<TStatusNotifierWatch>());
#endif
    return any;
}
