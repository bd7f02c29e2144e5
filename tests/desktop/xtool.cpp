// A small X11 helper for the desktop tests: what xdotool cannot do.
//   xtool close WINDOW       ask a window to close, as a window manager's close button does
//   xtool windows TITLE      list the mapped top-level windows with that title
//   xtool top                the topmost mapped top-level window
//   xtool tray-manager       the notification area's window (0: none)
//   xtool tray-icons CLASS   list the windows of that class embedded in the notification area
//   xtool root-pixmap FILE   write the pixmap named by the root's _XROOTPMAP_ID as a PPM file
//   xtool grab-key LETTER    exit 0 when Ctrl+Shift with the key of that lowercase letter can
//                            be grabbed on the root window (1: another client holds it)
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
    // The server drops the requests of a client whose connection has hung up before it read
    // them, so the request must be seen through before the connection goes: a round trip.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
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

bool HasClass(xcb_connection_t* c, xcb_window_t window, const std::string& wanted) {
    auto reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    bool found = false;
    if (reply) {
        const char* value = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        // WM_CLASS holds two zero-terminated strings: instance, then class.
        for (int i = 0; i < length && !found; i += static_cast<int>(std::strlen(value + i)) + 1)
            found = wanted == std::string(value + i, strnlen(value + i, length - i));
    }
    std::free(reply);
    return found;
}

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
    auto attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attrs);
    return viewable;
}

// Windows of the class that another program has embedded (tray icons): not top-level.
void ListEmbedded(xcb_connection_t* c, xcb_window_t window, int depth, const std::string& cls) {
    for (xcb_window_t child : Children(c, window)) {
        if (depth >= 2 && Viewable(c, child) && HasClass(c, child, cls))
            std::printf("%u\n", child);
        ListEmbedded(c, child, depth + 1, cls);
    }
}

std::string Name(xcb_connection_t* c, xcb_window_t window) {
    auto reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string name;
    if (reply)
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return name;
}

// Mapped top-level windows with exactly this title (tray icons are embedded, so not listed).
int Windows(xcb_connection_t* c, const std::string& title) {
    for (xcb_window_t w : Children(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root))
        if (Viewable(c, w) && Name(c, w) == title)
            std::printf("%u\n", w);
    return 0;
}

// Children come in stacking order, bottom first.
int Top(xcb_connection_t* c) {
    xcb_window_t top = XCB_NONE;
    for (xcb_window_t w : Children(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root))
        if (Viewable(c, w))
            top = w;
    std::printf("%u\n", top);
    return 0;
}

// The owner of the system tray selection of screen 0, as the tray specification names it.
int TrayManager(xcb_connection_t* c) {
    auto owner = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, Atom(c, "_NET_SYSTEM_TRAY_S0")), nullptr);
    std::printf("%u\n", owner ? owner->owner : 0u);
    std::free(owner);
    return 0;
}

int TrayIcons(xcb_connection_t* c, const std::string& cls) {
    ListEmbedded(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 1, cls);
    return 0;
}

// At depth 24 the server hands out 32-bit little-endian BGRX pixels.
int RootPixmap(xcb_connection_t* c, const char* file) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto property = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, Atom(c, "_XROOTPMAP_ID"), XCB_ATOM_PIXMAP, 0, 1),
        nullptr);
    xcb_pixmap_t pixmap = XCB_NONE;
    if (property && xcb_get_property_value_length(property) == 4)
        std::memcpy(&pixmap, xcb_get_property_value(property), 4);
    std::free(property);
    if (pixmap == XCB_NONE || screen->root_depth != 24)
        return 1;
    auto geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), nullptr);
    if (!geometry)
        return 1;
    const int width = geometry->width, height = geometry->height;
    std::free(geometry);
    FILE* out = std::fopen(file, "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    int result = 0;
    for (int y = 0; y < height && result == 0; ++y) {
        auto row = xcb_get_image_reply(c,
                                       xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0,
                                                     static_cast<int16_t>(y),
                                                     static_cast<uint16_t>(width), 1, ~0u),
                                       nullptr);
        if (!row || xcb_get_image_data_length(row) < width * 4) {
            result = 1;
        } else {
            const uint8_t* in = xcb_get_image_data(row);
            for (int x = 0; x < width; ++x) {
                const uint8_t rgb[3] = {in[4 * x + 2], in[4 * x + 1], in[4 * x]};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        std::free(row);
    }
    return std::fclose(out) == 0 ? result : 1;
}
// The first key code whose keysyms hold the letter (Latin-1 keysyms equal their character).
xcb_keycode_t KeyCodeOf(xcb_connection_t* c, char letter) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && !found; ++code)
        for (int k = 0; k < perCode && !found; ++k)
            if (symbols[code * perCode + k] == static_cast<xcb_keysym_t>(letter))
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
    std::free(mapping);
    return found;
}

int GrabKey(xcb_connection_t* c, char letter) {
    const xcb_keycode_t code = KeyCodeOf(c, letter);
    if (!code)
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_grab_key_checked(c, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, code,
                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const int result = error ? 1 : 0;
    std::free(error);
    return result;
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
    else if (command == "windows" && argc == 3)
        result = Windows(c, argv[2]);
    else if (command == "top" && argc == 2)
        result = Top(c);
    else if (command == "tray-manager" && argc == 2)
        result = TrayManager(c);
    else if (command == "tray-icons" && argc == 3)
        result = TrayIcons(c, argv[2]);
    else if (command == "root-pixmap" && argc == 3)
        result = RootPixmap(c, argv[2]);
    else if (command == "grab-key" && argc == 3 && std::strlen(argv[2]) == 1)
        result = GrabKey(c, argv[2][0]);
    xcb_disconnect(c);
    return result;
}
