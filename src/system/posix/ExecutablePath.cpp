/*
 * Reads the kernel's link to the program; readlink() adds no terminating zero, so its count sets
 * the length.
 */
#include "ExecutablePath.h"

#include <QFile>

#include <climits>
#include <unistd.h>

QString RunningExecutablePath() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 ? QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(n))) : QString();
}
