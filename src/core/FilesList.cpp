#include "FilesList.h"

#include "Operation.h"
#include "WildcardFilter.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
class TDirectoryWalk {
public:
    TDirectoryWalk(TOperation& op, const QString& pattern, TPathBuffer& list, bool recursive)
        : m_op(op), m_filter(pattern), m_list(list), m_recursive(recursive) {}

    // path ends with "/"; text is the same path as the caller spelled it, for reports.
    void Walk(QByteArray& path, const QString& text);

private:
    void Fail(int line, const QString& text, int code) {
        if (!m_op.Failed()) // the first unreadable directory is the one reported
            m_op.Fail(line, QStringLiteral("Failed to load directory."), text, QString(),
                      static_cast<quint32>(code));
    }

    TOperation& m_op;
    TWildcardFilter m_filter;
    TPathBuffer& m_list;
    bool m_recursive;
    std::set<std::pair<dev_t, ino_t>> m_visited;
};

void TDirectoryWalk::Walk(QByteArray& path, const QString& text) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(__LINE__, text, errno);
        return;
    }
    struct stat self {};
    if (::fstat(fd, &self) != 0) {
        Fail(__LINE__, text, errno);
        ::close(fd);
        return;
    }
    // A link back to a directory already walked would list its files again, or never end.
    if (!m_visited.emplace(self.st_dev, self.st_ino).second) {
        ::close(fd);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        Fail(__LINE__, text, errno);
        ::close(fd);
        return;
    }

    // Subdirectories are walked after this one is closed, so that deep trees hold one
    // descriptor at a time.
    QList<QByteArray> subdirectories;
    const qsizetype pathLength = path.size();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0)
                Fail(__LINE__, text, errno);
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.') // hidden, and "." and ".."
            continue;
        const qsizetype nameLength = static_cast<qsizetype>(std::strlen(name));
        bool isDirectory = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            if (!m_recursive && !m_filter.MatchesBytes(name, nameLength))
                continue; // whatever it is, it would not be listed
            struct stat target {};
            if (::fstatat(::dirfd(dir), name, &target, 0) != 0)
                continue; // a dangling link is no picture
            isDirectory = S_ISDIR(target.st_mode);
            isFile = S_ISREG(target.st_mode);
        }
        if (isDirectory) {
            if (m_recursive)
                subdirectories.append(QByteArray(name, nameLength));
        } else if (isFile && m_filter.MatchesBytes(name, nameLength)) {
            path.append(name, nameLength);
            m_list.Append(QByteArrayView(path));
            path.truncate(pathLength);
        }
    }
    ::closedir(dir);

    for (const QByteArray& name : subdirectories) {
        path.append(name);
        path.append('/');
        Walk(path, QFile::decodeName(path.chopped(1)));
        path.truncate(pathLength);
    }
}
} // namespace

QString DirectoryPrefix(const QString& directory) {
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

void LoadFilesList(const QString& directory, const QString& pattern, TPathBuffer& list,
                   bool recursive) {
    TOperation op(__FILE__, "LoadFilesList", __LINE__);
    op.Run(__LINE__, [&] {
        // A bare name without any delimiter is no directory to scan.
        if (directory.isEmpty() || !directory.contains(u'/'))
            return;
        QByteArray path = QFile::encodeName(DirectoryPrefix(directory));
        TDirectoryWalk walk(op, pattern, list, recursive);
        walk.Walk(path, directory);
    });
    op.Report();
}

void LoadFilesList(const QString& directory, const QString& pattern, QStringList& list,
                   bool recursive) {
    TPathBuffer found;
    LoadFilesList(directory, pattern, found, recursive);
    list += found.ToStringList();
}
