/*
 * Defines the logging categories; QtWarningMsg is the lowest level each one lets through until
 * logging rules say otherwise.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcWallpaper, "tapestrymix.wallpaper", QtWarningMsg)
Q_LOGGING_CATEGORY(lcScan, "tapestrymix.scan", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlatform, "tapestrymix.platform", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTray, "tapestrymix.tray", QtWarningMsg)
Q_LOGGING_CATEGORY(lcOptions, "tapestrymix.options", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSchedule, "tapestrymix.schedule", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInstall, "tapestrymix.install", QtWarningMsg)
