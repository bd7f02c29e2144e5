/*
 * Chooses the settings folder: the program's own, or one under the user's configuration folder.
 */
#include "SettingsDirectory.h"

#include "Logging.h"
#include "ProgramPath.h"
#include "XdgBaseDirectories.h"

#include <QDir>
#include <QFileInfo>

bool IsInstalledIntoPrefix(const QString& programDirectory) {
    // What cmake --install and the package put beside the program's bin folder.
    const QDir bin(programDirectory);
    // For "/usr/bin/" the entry is looked for under "/usr/share/applications/".
    return !programDirectory.isEmpty() && bin.dirName() == QStringLiteral("bin") &&
           QFileInfo::exists(bin.absoluteFilePath(
               QStringLiteral("../share/applications/org.tapestrymix.Tapestrymix.desktop")));
}

QString SettingsDirectoryFor(const QString& programDirectory) {
    // Being writable does not settle it alone: an installation prefix can be writable too, for
    // root say.
    if (!programDirectory.isEmpty() && QFileInfo(programDirectory).isWritable() &&
        !IsInstalledIntoPrefix(programDirectory))
        return programDirectory;
    const QString folder = XdgConfigHome() + QStringLiteral("/Tapestrymix/");
    if (!QDir().mkpath(folder))
        qCWarning(lcOptions) << "Cannot create the settings folder" << folder;
    return folder;
}

QString GetSettingsDirectory() {
    // Worked out on the first call and then kept, so the program arguments must be set before it.
    static const QString directory = SettingsDirectoryFor(GetProgramDirectory());
    return directory;
}
