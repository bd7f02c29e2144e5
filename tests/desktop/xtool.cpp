// A small X11 helper for the desktop tests: what xdotool cannot do.
//   xtool close WINDOW       ask a window to close, as a window manager's close button does
//   xtool tray-icons         list the windows embedded in the notification area
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

int Close(xcb_connection_t* c, xcb_window_t window) {
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return 0;
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window) {
    std::vector<xcb_window_t> result;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return result;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    result.assign(kids, kids + xcb_query_tree_children_length(tree));
    std::free(tree);
    return result;
}

// The tray's manager window owns the selection _NET_SYSTEM_TRAY_S0; icons are its children.
int TrayIcons(xcb_connection_t* c) {
    auto owner = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, Atom(c, "_NET_SYSTEM_TRAY_S0")), nullptr);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        std::free(owner);
        return 1;
    }
    for (xcb_window_t socket : Children(c, owner->owner)) {
        for (xcb_window_t icon : Children(c, socket)) {
            auto geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, icon), nullptr);
            auto attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, icon),
                                                         nullptr);
            if (geo && attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE)
                std::printf("%u %u %u\n", icon, geo->width, geo->height);
            std::free(geo);
            std::free(attrs);
        }
    }
    std::free(owner);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 3;
    const std::string command = argv[1];
    int result = 2;
    if (command == "close" && argc == 3)
        result = Close(c, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    else if (command == "tray-icons")
        result = TrayIcons(c);
    xcb_disconnect(c);
    return result;
}
