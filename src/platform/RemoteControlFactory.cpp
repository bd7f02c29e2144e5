/*
 * Picks the remote control when the program is built: the D-Bus one with TAPESTRYMIX_HAVE_DBUS,
 * otherwise the null one.
 */
#include "RemoteControl.h"

#ifdef TAPESTRYMIX_HAVE_DBUS
#include "dbus/DBusRemoteControl.h"
#else
#include "null/NullRemoteControl.h"
#endif

std::unique_ptr<TRemoteControl> CreateRemoteControl() {
#ifdef TAPESTRYMIX_HAVE_DBUS
    return std::make_unique<TDBusRemoteControl>();
#else
    return std::make_unique<TNullRemoteControl>();
#endif
}
