/*
 * Lists one folder entry by entry and tells files from folders, mostly without a stat for each.
 * The constructor opens the folder or stores an errno; Next() then fills in entries until it
 * returns false. Resolve() settles the entries that Next() marks Unresolved.
 */
#include "DirectoryReader.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
DIR* Dir(void* handle) {
    return static_cast<DIR*>(handle);
}

TDirectoryReader::TKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return TDirectoryReader::TKind::File;
    if (S_ISDIR(mode))
        return TDirectoryReader::TKind::Directory;
    return TDirectoryReader::TKind::Other;
}
} // namespace

TDirectoryReader::TDirectoryReader(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because a later call such as close() may change errno.
        m_error = errno;
        return;
    }
    struct stat self {};
    // Asks the open descriptor, not the path, so the identity belongs to the folder being read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &self) != 0) {
        m_error = errno;
        ::close(fd);
        return;
    }
    m_identity = {static_cast<quint64>(self.st_dev), static_cast<quint64>(self.st_ino)};
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        m_error = errno;
        ::close(fd);
        return;
    }
    // From here closedir() also closes fd, so fd must not be closed separately.
    m_handle = dir;
}

TDirectoryReader::~TDirectoryReader() {
    if (m_handle)
        ::closedir(Dir(m_handle));
}

bool TDirectoryReader::Next(TEntry& entry) {
    if (!m_handle)
        return false;
    // readdir() returns null both at the end and on failure; a zero errno afterwards means the
    // end.
    errno = 0;
    const dirent* found = ::readdir(Dir(m_handle));
    if (!found) {
        m_error = errno;
        return false;
    }
    entry.Name = found->d_name;
    entry.Length = static_cast<qsizetype>(std::strlen(found->d_name));
    switch (found->d_type) {
    case DT_REG:
        entry.Kind = TKind::File;
        break;
    case DT_DIR:
        entry.Kind = TKind::Directory;
        break;
    // Links need their target looked up, and some file systems give no type.
    case DT_LNK:
    case DT_UNKNOWN:
        entry.Kind = TKind::Unresolved;
        break;
    default:
        entry.Kind = TKind::Other;
        break;
    }
    return true;
}

TDirectoryReader::TKind TDirectoryReader::Resolve(const char* name) const {
    struct stat target {};
    // The flag 0 follows links; a dangling one counts as Other.
    if (!m_handle || ::fstatat(::dirfd(Dir(m_handle)), name, &target, 0) != 0)
        return TKind::Other;
    return KindOf(target.st_mode);
}
