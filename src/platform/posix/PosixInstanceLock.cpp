#include "PosixInstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// $XDG_RUNTIME_DIR, or a private folder of this user's under /tmp.
QByteArray RuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists())
        return runtime;
    const QByteArray folder = "/tmp/Tapestrymix-" + QByteArray::number(getuid());
    ::mkdir(folder.constData(), 0700);
    return folder;
}
} // namespace

std::unique_ptr<TInstanceLock> CreateInstanceLock() {
    return std::make_unique<TPosixInstanceLock>();
}

TPosixInstanceLock::TPosixInstanceLock(QByteArray folder) : m_folder(std::move(folder)) {}

TPosixInstanceLock::~TPosixInstanceLock() {
    Release();
}

bool TPosixInstanceLock::IsHeldElsewhere(const QString& name) {
    if (m_fd >= 0)
        return false;
    const QByteArray folder = m_folder.isEmpty() ? RuntimeFolder() : m_folder;
    const QByteArray path = folder + "/Mutex_ProgramInstance_" + QFile::encodeName(name);
    const int candidate = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (candidate < 0)
        return false;
    if (::flock(candidate, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(candidate);
        return held;
    }
    m_fd = candidate;
    return false;
}

void TPosixInstanceLock::Release() {
    if (m_fd < 0)
        return;
    // Closing the only descriptor drops the flock.
    ::close(m_fd);
    m_fd = -1;
}
