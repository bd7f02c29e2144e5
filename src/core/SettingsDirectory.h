#pragma once

#include <QString>

// The folder of the options file, Errors.log and CalendarSkins/, with a trailing "/": beside
// the program (self-installed, portable, the build tree), unless the program's folder is not
// writable or the program was installed into a prefix (bin/ beside share/ with its menu
// entry), where it is $XDG_CONFIG_HOME/Tapestrymix/, created when missing.
QString GetSettingsDirectory();
// The same rule for a program in programDirectory (ending with "/").
QString SettingsDirectoryFor(const QString& programDirectory);
// Whether a program in programDirectory was installed into a prefix (cmake --install, the
// package) rather than copied into a folder of its own.
bool IsInstalledIntoPrefix(const QString& programDirectory);
