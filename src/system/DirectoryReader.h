#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <compare>

// The entries of one folder in the order the file system lists them, names as its bytes. A
// call that fails leaves the system's error code in ErrorCode().
class TDirectoryReader {
public:
    // Unresolved: a symbolic link, or a file system that does not tell the kind in its listing.
    enum class TKind { File, Directory, Other, Unresolved };
    struct TEntry {
        const char* Name = nullptr; // valid until the next call
        qsizetype Length = 0;
        TKind Kind = TKind::Other;
    };
    // Tells one folder from another however it was reached (links, bind mounts).
    struct TIdentity {
        quint64 Device = 0;
        quint64 Inode = 0;
        auto operator<=>(const TIdentity&) const = default;
    };

    explicit TDirectoryReader(const QByteArray& path);
    ~TDirectoryReader();
    TDirectoryReader(const TDirectoryReader&) = delete;
    TDirectoryReader& operator=(const TDirectoryReader&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    int ErrorCode() const { return m_error; }
    TIdentity Identity() const { return m_identity; }
    // The folder lies on a file system the kernel makes up (proc, sysfs, devtmpfs, cgroup...):
    // walking it finds no pictures, and /proc/<pid>/root leads through the whole machine.
    bool OnSystemFileSystem() const { return m_systemFileSystem; }
    // The next entry, "." and ".." included; false at the end or on a failure.
    bool Next(TEntry& entry);
    // What an entry of this folder is once links are followed; Other when it names nothing.
    TKind Resolve(const char* name) const;

private:
    void* m_handle = nullptr;
    int m_error = 0;
    TIdentity m_identity;
    bool m_systemFileSystem = false;
};
