#pragma once

#include "GlobalHotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QMap>

struct xcb_connection_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

// Passive key grabs on the root window through Qt's own X connection, each also with Caps Lock
// and Num Lock on; the presses arrive through a native event filter. When the keyboard layout
// changes, the keys that now give the letters are grabbed instead.
class TXcbGlobalHotKeys final : public TGlobalHotKeys, private QAbstractNativeEventFilter {
public:
    // connection: Qt's; root: the screen's root window.
    TXcbGlobalHotKeys(xcb_connection_t* connection, quint32 root);
    ~TXcbGlobalHotKeys() override;

    bool Register(int id, QChar letter, TModifiers modifiers) override;
    void Unregister(int id) override;

private:
    struct TGrab {
        QChar Letter;
        TModifiers Modifiers;
        quint8 KeyCode = 0;
        quint16 Mask = 0;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool Grab(TGrab& grab);
    void Ungrab(const TGrab& grab);
    // After the keyboard mapping changed: the letters' key codes and Num Lock's modifier.
    void GrabAgain();
    quint16 NumLockMask();

    xcb_connection_t* m_connection;
    quint32 m_root;
    xcb_key_symbols_t* m_symbols;
    quint16 m_numLockMask;
    quint8 m_xkbEvent; // XKB's event code, 0 without XKB
    QMap<int, TGrab> m_grabs;
};
