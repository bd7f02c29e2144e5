#include "SingleInstance.h"

#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// $XDG_RUNTIME_DIR, or a private folder of this user's under /tmp.
QByteArray LockDirectory() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
        return runtime;
    const QByteArray dir = "/tmp/Tapestrymix-" + QByteArray::number(getuid());
    mkdir(dir.constData(), 0700);
    return dir;
}
} // namespace

bool IsProgramRunning(const QString& name) {
    errno = 0;
    const QByteArray path = LockDirectory() + "/Mutex_ProgramInstance_" + name.toLocal8Bit();
    // Kept open for the life of the process; the kernel drops the lock when it ends.
    static int fd = -1;
    if (fd >= 0)
        return false;
    const int candidate = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (candidate < 0)
        return false;
    if (flock(candidate, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(candidate);
        return held;
    }
    fd = candidate;
    return false;
}
