#pragma once

#include <QString>

// The user's shell folders, by the shell's folder numbers.
enum TShellFolder : int {
    sfPrograms = 2,      // menu entries: $XDG_DATA_HOME/applications/
    sfStartup = 7,       // XDG autostart: $XDG_CONFIG_HOME/autostart/
    sfDesktop = 16,      // the desktop directory of the user's XDG user dirs
    sfProgramFiles = 38, // per-user programs: ~/.local/opt/
};

// The folder's path with a trailing "/", created when missing; empty when it cannot be had
// (not reported). Reporting operation.
QString GetSystemDirectoryPath(int folder);
QString GetDesktopDirectoryPath();
QString GetProgramsMenuPath();
QString GetProgramFilesPath();
QString GetStartupPath();
