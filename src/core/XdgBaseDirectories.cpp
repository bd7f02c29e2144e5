/*
 * Reads a folder from an environment variable and falls back to one below the home folder;
 * XdgDataHome and XdgConfigHome differ just in the names they pass.
 */
#include "XdgBaseDirectories.h"

#include <QDir>
#include <QFile>

namespace {
QString BaseDirectory(const char* variable, const QString& belowHome) {
    const QString value = QFile::decodeName(qgetenv(variable));
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + belowHome;
}
} // namespace

QString XdgDataHome() {
    return BaseDirectory("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString XdgConfigHome() {
    return BaseDirectory("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}
