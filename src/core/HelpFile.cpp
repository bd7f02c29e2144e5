/*
 * Derives the guide's path from a program folder, by default that of the running program.
 */
#include "HelpFile.h"

#include "ProgramPath.h"
#include "SettingsDirectory.h"

#include <QDir>

QString HelpFileFor(const QString& programDirectory) {
    const QString name = QStringLiteral("Help.html");
    if (IsInstalledIntoPrefix(programDirectory))
        return QDir::cleanPath(programDirectory + QStringLiteral("/../share/doc/tapestrymix/") +
                               name);
    // No separator is added here, so programDirectory has to end in a slash.
    return programDirectory + name;
}

QString GetHelpFile() {
    return HelpFileFor(GetProgramDirectory());
}
