/*
 * Turns letters with modifiers into key grabs on the root window and reports their presses by id
 * through Pressed. Register looks up the letter's key code, grabs it and keeps the result in
 * m_grabs; the event filter compares key presses with the codes and masks stored there. Those
 * codes hold only for the current keyboard mapping, so a mapping event sends the grabs through
 * GrabAgain. Grabbing, releasing and matching share m_numLockMask, so it may change only after the
 * grabs made with its old value are released.
 */
#include "XcbGlobalHotKeys.h"

#include "Logging.h"
#include "XcbReply.h"

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <memory>

namespace {
constexpr xcb_keysym_t NumLockKeySym = 0xff7f;
// The XKB events Qt selects on its connection; an XKB client gets them instead of the core
// MappingNotify when the layout changes (setxkbmap, the desktop applying the user's layout).
constexpr quint8 XkbNewKeyboardNotify = 0;
constexpr quint8 XkbMapNotify = 1;
// A press's state also carries the mouse buttons and the XKB layout group. Without this mask a hot
// key would not match while a button is held or a second layout is active.
constexpr quint16 ModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL |
                                 XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 |
                                 XCB_MOD_MASK_5;

quint16 ModifierMask(TGlobalHotKeys::TModifiers modifiers) {
    return modifiers == TGlobalHotKeys::TModifiers::ControlShift
               ? XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT
               : XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
}

// The library returns an allocated list ended by XCB_NO_SYMBOL, or null when no key gives the
// symbol. Only the first code is used, so a symbol found on several keys is grabbed on one of
// them.
xcb_keycode_t KeyCode(xcb_key_symbols_t* symbols, xcb_keysym_t symbol) {
    TXcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, symbol));
    return codes ? codes.get()[0] : XCB_NO_SYMBOL;
}

// The event code of the XKB events; 0 without the extension.
quint8 XkbFirstEvent(xcb_connection_t* connection) {
    static const char name[] = "XKEYBOARD";
    TXcbReply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr));
    return reply && reply->present ? reply->first_event : 0;
}
} // namespace

// The initialisers depend on the members' declaration order: NumLockMask reads m_connection and
// m_symbols, so both must be set before m_numLockMask. The application object must already exist.
TXcbGlobalHotKeys::TXcbGlobalHotKeys(xcb_connection_t* connection, quint32 root)
    : m_connection(connection), m_root(root), m_symbols(xcb_key_symbols_alloc(connection)),
      m_numLockMask(NumLockMask()), m_xkbEvent(XkbFirstEvent(connection)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TXcbGlobalHotKeys::~TXcbGlobalHotKeys() {
    // The application may already be gone when this object is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const TGrab& grab : std::as_const(m_grabs))
        Ungrab(grab);
    // The ungrab requests only wait in xcb's buffer until it is flushed.
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

// Finds which modifier Num Lock's key is assigned to, or 0 when there is none. The server's table
// has eight rows of keycodes_per_modifier codes, from Shift to Mod5; a match in row 4 (Mod2) gives
// 1 << 4 = 0x10.
quint16 TXcbGlobalHotKeys::NumLockMask() {
    const xcb_keycode_t numLock = KeyCode(m_symbols, NumLockKeySym);
    if (numLock == XCB_NO_SYMBOL)
        return 0;
    TXcbReply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(
        m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!mapping)
        return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int k = 0; k < perModifier; ++k)
            if (codes[modifier * perModifier + k] == numLock)
                return static_cast<quint16>(1u << modifier);
    return 0;
}

bool TXcbGlobalHotKeys::Grab(TGrab& grab) {
    // For Latin-1 letters the key symbol equals the character code, so 'W' is looked up as 'w',
    // 0x77, which the key gives without Shift.
    const char16_t lower = grab.Letter.toLower().unicode();
    grab.KeyCode = KeyCode(m_symbols, lower);
    grab.Mask = ModifierMask(grab.Modifiers);
    if (grab.KeyCode == XCB_NO_SYMBOL)
        return false;
    // The same keys with Caps Lock and Num Lock on are other combinations to the server.
    const quint16 locks[] = {0, XCB_MOD_MASK_LOCK, m_numLockMask,
                             static_cast<quint16>(XCB_MOD_MASK_LOCK | m_numLockMask)};
    xcb_void_cookie_t cookies[4];
    // Without a Num Lock modifier the last two entries repeat the first two, so only two are
    // grabbed.
    const int count = m_numLockMask ? 4 : 2;
    for (int i = 0; i < count; ++i)
        cookies[i] = xcb_grab_key_checked(m_connection, 1, m_root, grab.Mask | locks[i],
                                          grab.KeyCode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    bool taken = true;
    // All requests are sent before the first answer is awaited, and the loop goes on after a
    // failure so that each cookie is checked and its error freed.
    for (int i = 0; i < count; ++i) {
        TXcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookies[i]));
        taken = taken && !error;
    }
    if (!taken) {
        Ungrab(grab); // another client holds some of them: none of ours stays
        xcb_flush(m_connection);
    }
    return taken;
}

// Releases all four lock combinations whatever Grab used; ungrabbing one that is not held has no
// effect. The caller does the flushing.
void TXcbGlobalHotKeys::Ungrab(const TGrab& grab) {
    if (grab.KeyCode == XCB_NO_SYMBOL)
        return;
    const quint16 locks[] = {0, XCB_MOD_MASK_LOCK, m_numLockMask,
                             static_cast<quint16>(XCB_MOD_MASK_LOCK | m_numLockMask)};
    for (const quint16 lock : locks)
        xcb_ungrab_key(m_connection, grab.KeyCode, m_root, grab.Mask | lock);
}

bool TXcbGlobalHotKeys::Register(int id, QChar letter, TModifiers modifiers) {
    // An id already in use gives up its old keys first, even when the new grab then fails.
    Unregister(id);
    TGrab grab{letter, modifiers};
    if (!Grab(grab)) {
        qCInfo(lcPlatform).noquote() << "Another program holds the hot key with" << letter;
        return false;
    }
    m_grabs.insert(id, grab);
    return true;
}

void TXcbGlobalHotKeys::Unregister(int id) {
    const auto found = m_grabs.constFind(id);
    if (found == m_grabs.constEnd())
        return;
    Ungrab(*found);
    xcb_flush(m_connection);
    m_grabs.erase(found);
}

// The order matters: the old grabs are released with the old key codes and Num Lock mask, and only
// then are the symbol table and the mask read anew.
void TXcbGlobalHotKeys::GrabAgain() {
    for (const TGrab& grab : std::as_const(m_grabs))
        Ungrab(grab);
    xcb_key_symbols_free(m_symbols);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    m_numLockMask = NumLockMask();
    for (auto it = m_grabs.begin(); it != m_grabs.end();) {
        // Grab writes the new key code and mask into the stored entry. An entry whose letter no
        // key gives now, or whose keys another client holds, leaves the map.
        if (Grab(*it))
            ++it;
        else
            it = m_grabs.erase(it);
    }
    qCInfo(lcPlatform) << "Keyboard mapping changed: hot keys grabbed again," << m_grabs.size()
                       << "held";
}

bool TXcbGlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message,
                                          qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events that a client sent with SendEvent.
    const quint8 type = event->response_type & 0x7f;
    // The letter may now sit on another key: its key is looked up and grabbed anew. Qt follows
    // the mapping too.
    if (type == XCB_MAPPING_NOTIFY) {
        auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(event);
        // A pointer mapping concerns mouse buttons and leaves key codes as they are.
        if (mapping->request != XCB_MAPPING_POINTER && !m_grabs.isEmpty())
            GrabAgain();
        return false;
    }
    if (m_xkbEvent != 0 && type == m_xkbEvent) {
        // The XKB event's own type is its second byte.
        const quint8 xkbType = reinterpret_cast<const quint8*>(event)[1];
        if ((xkbType == XkbNewKeyboardNotify || xkbType == XkbMapNotify) && !m_grabs.isEmpty())
            GrabAgain();
        return false;
    }
    if (type != XCB_KEY_PRESS)
        return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Qt's connection also brings presses meant for its own windows; those of the grabs name the
    // root window.
    if (press->event != m_root)
        return false;
    // Takes the locks out so that each grabbed combination compares equal to the stored mask. With
    // Num Lock on Mod2, Control+Mod1 with both locks on arrives as 0x1e and becomes 0x0c.
    const quint16 state = press->state & ModifierBits & ~(XCB_MOD_MASK_LOCK | m_numLockMask);
    for (auto it = m_grabs.constBegin(); it != m_grabs.constEnd(); ++it) {
        if (it->KeyCode == press->detail && it->Mask == state) {
            emit Pressed(it.key());
            // True keeps the press from Qt. Leaving here also means the iterator is not used after
            // a slot may have changed m_grabs.
            return true;
        }
    }
    return false;
}
