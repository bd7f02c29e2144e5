/*
 * Reads a folder entry by entry through one descriptor, which also tells the folder's identity and
 * whether it lies on a system file system. The constructor asks for both before fdopendir() takes
 * the descriptor over; from then on closedir() releases it. Next() goes by the type readdir()
 * delivers and leaves links and unknown types Unresolved, which Resolve() can settle at the price
 * of a stat call.
 */
#include "DirectoryReader.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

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

#if defined(__linux__)
// devtmpfs tells itself by the device of /dev alone: its magic number is tmpfs's.
bool IsDeviceFolderDevice(dev_t device) {
    // Looked up once, on the first call. When /dev is on the root's own device, no separate file
    // system is mounted there, and without this test all of the root would pass for devices;
    // dev_t(-1) stands for no such device.
    static const dev_t devices = [] {
        struct stat dev {
        }, root{};
        if (::stat("/dev", &dev) != 0 || ::stat("/", &root) != 0 || dev.st_dev == root.st_dev)
            return dev_t(-1);
        return dev.st_dev;
    }();
    return device == devices;
}

bool IsSystemFileSystem(int fd, dev_t device) {
    struct statfs info {};
    // A file system that does not answer counts as an ordinary one.
    if (::fstatfs(fd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BPF_FS_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC:
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
    case 0x19800202: // mqueue
        return true;
    case TMPFS_MAGIC:
        return IsDeviceFolderDevice(device);
    default:
        return false;
    }
}
#else
bool IsSystemFileSystem(int, dev_t) {
    return false;
}
#endif
} // namespace

TDirectoryReader::TDirectoryReader(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    struct stat self {};
    if (::fstat(fd, &self) != 0) {
        m_error = errno;
        ::close(fd);
        return;
    }
    // Device and inode stay the same by whatever path the folder was reached.
    m_identity = {static_cast<quint64>(self.st_dev), static_cast<quint64>(self.st_ino)};
    m_systemFileSystem = IsSystemFileSystem(fd, self.st_dev);
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        m_error = errno;
        ::close(fd);
        return;
    }
    m_handle = dir;
}

TDirectoryReader::~TDirectoryReader() {
    if (m_handle)
        ::closedir(Dir(m_handle));
}

bool TDirectoryReader::Next(TEntry& entry) {
    if (!m_handle)
        return false;
    // readdir() returns null at the end as well as on an error. Just errno tells them apart, so it
    // has to be 0 before the call; m_error is then 0 after a plain end.
    errno = 0;
    const dirent* found = ::readdir(Dir(m_handle));
    if (!found) {
        m_error = errno;
        return false;
    }
    // d_name belongs to the stream, and the next readdir() may overwrite it.
    entry.Name = found->d_name;
    entry.Length = static_cast<qsizetype>(std::strlen(found->d_name));
    switch (found->d_type) {
    case DT_REG:
        entry.Kind = TKind::File;
        break;
    case DT_DIR:
        entry.Kind = TKind::Directory;
        break;
    // DT_UNKNOWN comes from file systems that do not deliver the type with the name.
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
    // The name is looked up from the open folder, and flags of 0 follow links: a link to a folder
    // gives Directory, a broken one fails and gives Other.
    if (!m_handle || ::fstatat(::dirfd(Dir(m_handle)), name, &target, 0) != 0)
        return TKind::Other;
    return KindOf(target.st_mode);
}
