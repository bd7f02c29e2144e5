#include "FilesList.h"

#include "DirectoryReader.h"
#include "Logging.h"
#include "Operation.h"
#include "SystemErrors.h"
#include "WildcardFilter.h"

#include <QFile>

#include <optional>
#include <set>

namespace {
class TDirectoryWalk {
public:
    TDirectoryWalk(TOperation& op, const QString& pattern, TPathList& list, bool recursive,
                   std::stop_token stop)
        : m_op(op), m_filter(pattern), m_list(list), m_recursive(recursive),
          m_stop(std::move(stop)) {}

    // path ends with "/"; text is the same path as the caller spelled it, for reports.
    void Walk(QByteArray& path, const QString& text);
    // Names left out because they are not UTF-8.
    int Skipped() const { return m_skipped; }

private:
    void Fail(int line, const QString& text, int code) {
        qCWarning(lcScan).noquote() << "Cannot read the folder" << text << "-"
                                    << SystemErrorDescription(static_cast<quint32>(code));
        if (!m_op.Failed()) // the first unreadable directory is the one reported
            m_op.Fail(line, QStringLiteral("Failed to load directory."), text, QString(),
                      static_cast<quint32>(code));
    }

    TOperation& m_op;
    TWildcardFilter m_filter;
    TPathList& m_list;
    bool m_recursive;
    std::stop_token m_stop;
    std::set<TDirectoryReader::TIdentity> m_visited;
    int m_skipped = 0;
};

void TDirectoryWalk::Walk(QByteArray& path, const QString& text) {
    // Subdirectories are walked after this one is closed, so that deep trees hold one
    // descriptor at a time.
    QList<QByteArray> subdirectories;
    const qsizetype pathLength = path.size();
    {
        TDirectoryReader dir(path);
        if (!dir.IsOpen()) {
            Fail(__LINE__, text, dir.ErrorCode());
            return;
        }
        // A link back to a directory already walked would list its files again, or never end.
        if (!m_visited.insert(dir.Identity()).second)
            return;
        if (dir.OnSystemFileSystem()) {
            qCInfo(lcScan) << "Not scanning" << text << "on a file system of the system";
            return;
        }
        using TKind = TDirectoryReader::TKind;
        TDirectoryReader::TEntry entry;
        std::optional<quint32> folder; // numbered at its first file
        while (dir.Next(entry)) {
            if (m_stop.stop_requested())
                return;
            const char* name = entry.Name;
            if (name[0] == '.') // hidden, and "." and ".."
                continue;
            // The program holds paths as Unicode text, in which such a name would not name
            // its file any more: listed, it would vanish at the first "Next".
            if (!QByteArrayView(name, entry.Length).isValidUtf8()) {
                ++m_skipped;
                continue;
            }
            TKind kind = entry.Kind;
            if (kind == TKind::Unresolved) {
                if (!m_recursive && !m_filter.MatchesBytes(name, entry.Length))
                    continue;             // whatever it is, it would not be listed
                kind = dir.Resolve(name); // a dangling link is no picture
            }
            if (kind == TKind::Directory) {
                if (m_recursive)
                    subdirectories.append(QByteArray(name, entry.Length));
            } else if (kind == TKind::File && m_filter.MatchesBytes(name, entry.Length)) {
                if (!folder)
                    folder = m_list.AddFolder(path);
                m_list.AppendName(*folder, QByteArrayView(name, entry.Length));
            }
        }
        if (dir.ErrorCode() != 0)
            Fail(__LINE__, text, dir.ErrorCode());
    }

    for (const QByteArray& name : subdirectories) {
        if (m_stop.stop_requested())
            return;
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

void LoadFilesList(const QString& directory, const QString& pattern, TPathList& list,
                   bool recursive, std::stop_token stop) {
    TOperation op(__FILE__, "LoadFilesList", __LINE__);
    op.Run(__LINE__, [&] {
        // A bare name without any delimiter is no directory to scan.
        if (directory.isEmpty() || !directory.contains(u'/'))
            return;
        QByteArray path = QFile::encodeName(DirectoryPrefix(directory));
        TDirectoryWalk walk(op, pattern, list, recursive, std::move(stop));
        walk.Walk(path, directory);
        if (walk.Skipped() > 0)
            qCWarning(lcScan).noquote()
                << "Left out" << walk.Skipped() << "names that are not UTF-8 in" << directory;
    });
    op.Report();
}

void LoadFilesList(const QString& directory, const QString& pattern, QStringList& list,
                   bool recursive) {
    TPathList found;
    LoadFilesList(directory, pattern, found, recursive);
    list += found.ToStringList();
}
