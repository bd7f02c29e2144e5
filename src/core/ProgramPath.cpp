#include "ProgramPath.h"

#include <QFileInfo>

#include <climits>
#include <unistd.h>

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
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0)
        return QString::fromLocal8Bit(buffer, static_cast<int>(n));
    return Arguments().isEmpty() ? QString() : QFileInfo(Arguments().first()).absoluteFilePath();
}

QString GetProgramDirectory() {
    const QString path = GetProgramPath();
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetProgramFileName() {
    const QString path = GetProgramPath();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetProgramParameter(int n) {
    return n >= 0 && n < Arguments().size() ? Arguments().at(n) : QString();
}
