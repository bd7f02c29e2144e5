/*
 * Maps folder numbers to the user's XDG folders and creates them on demand. The four functions at
 * the end only choose a number for GetSystemDirectoryPath, which hands out the path with a slash
 * at its end, or an empty string for an unknown number or a folder that cannot be created.
 */
#include "ShellFolders.h"

#include "Logging.h"
#include "Operation.h"
#include "XdgBaseDirectories.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString FolderPath(int folder) {
    switch (folder) {
    case sfPrograms:
        return XdgDataHome() + QStringLiteral("/applications");
    case sfStartup:
        return XdgConfigHome() + QStringLiteral("/autostart");
    case sfDesktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case sfProgramFiles: {
        const QString home = QDir::homePath();
        // An empty home stays empty; otherwise the result would be /.local/opt in the root folder.
        return home.isEmpty() ? home : home + QStringLiteral("/.local/opt");
    }
    default:
        return QString();
    }
}
} // namespace

QString GetSystemDirectoryPath(int folder) {
    TOperation op(__FILE__, "GetSystemDirectoryPath", __LINE__);
    QString path;
    op.Run(__LINE__, [&] {
        path = FolderPath(folder);
        if (path.isEmpty())
            return;
        if (!QDir().mkpath(path)) {
            qCWarning(lcInstall) << "Cannot create the folder" << path;
            path.clear();
            return;
        }
        // cleanPath drops a trailing slash, so the one added here is not doubled.
        path = QDir::cleanPath(path) + u'/';
    });
    op.Report();
    return path;
}

QString GetDesktopDirectoryPath() {
    return GetSystemDirectoryPath(sfDesktop);
}

QString GetProgramsMenuPath() {
    return GetSystemDirectoryPath(sfPrograms);
}

QString GetProgramFilesPath() {
    return GetSystemDirectoryPath(sfProgramFiles);
}

QString GetStartupPath() {
    return GetSystemDirectoryPath(sfStartup);
}
