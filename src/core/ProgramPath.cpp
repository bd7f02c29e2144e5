/*
 * Tells where the running program lies and what its command line held. SetProgramArguments has to
 * run first: its list answers the parameter lookup, and its first entry stands in when the system
 * gives no path.
 */
#include "ProgramPath.h"

#include "ExecutablePath.h"

#include <QFileInfo>

namespace {
QStringList& Arguments() {
    static QStringList arguments;
    return arguments;
}
} // namespace

void SetProgramArguments(const QStringList& arguments) {
    Arguments() = arguments;
}

QString GetProgramPath() {
    const QString path = RunningExecutablePath();
    if (!path.isEmpty())
        return path;
    return Arguments().isEmpty() ? QString() : QFileInfo(Arguments().first()).absoluteFilePath();
}

QString GetProgramDirectory() {
    const QString path = GetProgramPath();
    // The slash stays: "/opt/app/prog" gives "/opt/app/". An empty path gives an empty text.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetProgramFileName() {
    const QString path = GetProgramPath();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetProgramParameter(int n) {
    return n >= 0 && n < Arguments().size() ? Arguments().at(n) : QString();
}
