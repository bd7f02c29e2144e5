/*
 * Lets one process per user and name hold a lock file. IsHeldElsewhere() both asks and takes: when
 * it returns false it has normally locked the file, and m_fd keeps the lock until Release() or
 * destruction. Failures other than a lock held by someone else also return false, so they do not
 * stop the program from starting.
 */
#include "PosixInstanceLock.h"

#include "Logging.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray TPosixInstanceLock::UserLockFolder(const QByteArray& runtimeDirectory,
                                              const QByteArray& temporaryFolder) {
    struct stat info {};
    if (runtimeDirectory.startsWith('/') && ::stat(runtimeDirectory.constData(), &info) == 0 &&
        S_ISDIR(info.st_mode))
        return runtimeDirectory;
    // In a folder everyone writes to, another user may have made the folder first, or put a
    // link in its place.
    const QByteArray folder = temporaryFolder + "/Tapestrymix-" + QByteArray::number(::getuid());
    // An existing folder is no error here; the checks below decide whether it will do.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcPlatform).noquote() << "Cannot make the lock folder" << folder << ":"
                                        << QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    // lstat() does not follow a link, so a link fails S_ISDIR. Mode 0755 leaves 055 under the mask
    // 077 and is refused; 0700 leaves 0.
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        qCWarning(lcPlatform).noquote()
            << "The lock folder" << folder
            << "is not a folder of this user's that no one else may enter: the program runs "
               "without its single-instance lock";
        return {};
    }
    return folder;
}

std::unique_ptr<TInstanceLock> CreateInstanceLock() {
    return std::make_unique<TPosixInstanceLock>();
}

TPosixInstanceLock::TPosixInstanceLock(QByteArray folder) : m_folder(std::move(folder)) {}

TPosixInstanceLock::~TPosixInstanceLock() {
    Release();
}

bool TPosixInstanceLock::IsHeldElsewhere(const QString& name) {
    // A second open would get its own flock and collide with the one this object already holds.
    if (m_fd >= 0)
        return false;
    const QByteArray folder =
        m_folder.isEmpty() ? UserLockFolder(qgetenv("XDG_RUNTIME_DIR"), "/tmp") : m_folder;
    if (folder.isEmpty())
        return false;
    const QByteArray path = folder + "/Mutex_ProgramInstance_" + QFile::encodeName(name);
    // Never through a link planted where the lock file goes.
    const int candidate = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (candidate < 0)
        return false;
    if (::flock(candidate, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another open descriptor has the lock. It is read before close() can
        // change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(candidate);
        return held;
    }
    m_fd = candidate;
    return false;
}

// May be called repeatedly. The file stays on disk; only the lock goes.
void TPosixInstanceLock::Release() {
    if (m_fd < 0)
        return;
    // Closing the only descriptor drops the flock.
    ::close(m_fd);
    m_fd = -1;
}
