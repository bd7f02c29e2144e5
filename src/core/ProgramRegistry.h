#pragma once

#include <QString>

// Text values of the program's per-user settings store, QSettings(NativeFormat, UserScope,
// "Tapestrymix"): on Linux $XDG_CONFIG_HOME/Tapestrymix.conf, a subkey being a group and the
// empty subkey [General]. Reporting operations "GetRegistryText" and "SetRegistryText".

// A missing store or value reads as the empty text.
QString GetProgramRegistryText(const QString& subkey, const QString& valueName);
// Creates the store when needed; a store that cannot be written is recorded as a failure.
void SetProgramRegistryText(const QString& subkey, const QString& valueName, const QString& text);
