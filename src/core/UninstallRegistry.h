#pragma once

#include <QString>

// The uninstall entry of an installed program in the machine-wide settings store
// ($XDG_CONFIG_DIRS, usually /etc/xdg: Uninstall/<keyName>.conf), with its "DisplayName" and
// "UninstallString". Writing it needs administrator rights. Reporting operations.
void SetUninstallRegistry(const QString& keyName, const QString& displayName,
                          const QString& uninstallString);
void DeleteUninstallerRegistry(const QString& keyName);
