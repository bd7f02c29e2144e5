/*
 * Starts a program detached when there are arguments, and otherwise hands an existing file to the
 * desktop; reason is written just on failure.
 */
#include "DesktopFileOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool OpenFileOnDesktop(const QString& file, const QStringList& arguments, const QString& directory,
                       bool /*minimized: the desktop decides how a window shows*/,
                       QString& reason) {
    if (!arguments.isEmpty()) {
        if (QProcess::startDetached(file, arguments, directory))
            return true;
        reason = QStringLiteral("The program could not be started.");
        return false;
    }
    if (!QFileInfo::exists(file)) {
        reason = QStringLiteral("The file does not exist.");
        return false;
    }
    // The URL needs a full path, so a relative name is resolved against the process's current
    // directory first.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())))
        return true;
    reason = QStringLiteral("No application opens this file.");
    return false;
}
