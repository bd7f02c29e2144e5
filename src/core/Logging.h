#pragma once

#include <QLoggingCategory>

// Diagnostics for users and bug reports. Information is off by default and warnings on;
// QT_LOGGING_RULES="tapestrymix.*=true" shows everything.
Q_DECLARE_LOGGING_CATEGORY(lcWallpaper) // tapestrymix.wallpaper: the build and the setters
Q_DECLARE_LOGGING_CATEGORY(lcScan)      // tapestrymix.scan: picture folders and files
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)  // tapestrymix.platform: desktop services, bus, power
Q_DECLARE_LOGGING_CATEGORY(lcTray)      // tapestrymix.tray: the notification area
Q_DECLARE_LOGGING_CATEGORY(lcOptions)   // tapestrymix.options: settings and skin files
Q_DECLARE_LOGGING_CATEGORY(lcSchedule)  // tapestrymix.schedule: timed changes and broadcasts
Q_DECLARE_LOGGING_CATEGORY(lcInstall)   // tapestrymix.install: installer, desktop entries
