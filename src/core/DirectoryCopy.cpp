#include "DirectoryCopy.h"

#include "Dialogs.h"
#include "LinkFile.h"
#include "Logging.h"
#include "Operation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

namespace {
// Deleting or replacing an entry needs write permission on the folder that holds it.
void MakeWritable(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

// The path as it would be once created: its nearest existing folder with links resolved.
QString CanonicalFuturePath(const QString& path) {
    QString existing = GetFullLongPathName(path);
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash < 0)
            return QString();
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical =
        QFileInfo(existing.isEmpty() ? QStringLiteral("/") : existing).canonicalFilePath();
    return QDir::cleanPath(canonical + rest);
}

bool IsSameOrInside(const QString& path, const QString& folder) {
    return path == folder ||
           path.startsWith(folder == QStringLiteral("/") ? folder : folder + u'/');
}

// One folder of the copy; ancestors: the folders being copied from and into above it, links
// resolved, which a link must not lead back to.
void CopyLevel(const QString& source, const QString& destination, QStringList& ancestors) {
    TOperation op(__FILE__, "CopyDeleteDirectory", __LINE__);
    const qsizetype depth = ancestors.size();
    op.Run(__LINE__, [&] {
        const QFileInfo sourceInfo(source);
        errno = 0;
        if (!QDir(destination).exists() && !QDir().mkdir(destination)) {
            op.Fail(__LINE__, QStringLiteral("Failed to create directory."), source, destination,
                    quint32(errno));
            return;
        }
        QFile::setPermissions(destination, sourceInfo.permissions() | QFileDevice::WriteOwner);
        ancestors.append(QFileInfo(destination).canonicalFilePath());
        if (!sourceInfo.isDir() || !sourceInfo.isReadable() || !sourceInfo.isExecutable()) {
            op.Fail(__LINE__, QStringLiteral("Failed to find first file."), source, QString(),
                    quint32(sourceInfo.exists() ? EACCES : ENOENT));
            return;
        }
        const QFileInfoList entries =
            QDir(source).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString target = destination + u'/' + entry.fileName();
            if (entry.isDir()) {
                const QString canonical = entry.canonicalFilePath();
                if (ancestors.contains(canonical)) {
                    op.Fail(
                        __LINE__,
                        QStringLiteral("A symbolic link leads back into a folder being copied."),
                        entry.filePath(), canonical);
                    continue;
                }
                ancestors.append(canonical);
                CopyLevel(entry.filePath(), target, ancestors);
                ancestors.removeLast();
                FunStatContext.Reset(fsPerfect); // a deeper folder has shown its own failure
                continue;
            }
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
                MakeWritable(target);
                QFile::remove(target);
            }
            errno = 0;
            if (!QFile::copy(entry.filePath(), target))
                op.Fail(__LINE__, QStringLiteral("Failed to copy file."), entry.filePath(), target,
                        quint32(errno));
        }
    });
    ancestors.resize(depth);
    if (op.Failed()) {
        qCWarning(lcInstall) << "Copy of" << source << "failed:" << op.Local.Description
                             << op.Local.Parameter1 << op.Local.Parameter2;
        ShowErrorBox(QStringLiteral("Failed to process directory.\n\n") + op.Local.Description +
                     u'\n' + op.Local.Parameter1);
    }
    op.Report();
}
} // namespace

void CopyDeleteDirectory(const QString& source, const QString& destination) {
    TOperation op(__FILE__, "CopyDeleteDirectory", __LINE__);
    op.Run(__LINE__, [&] {
        if (destination.isEmpty()) {
            op.Fail(__LINE__, QStringLiteral("Empty destination name."), source);
            return;
        }
        const QString from = QFileInfo(source).canonicalFilePath();
        // Copying a folder into itself would never end.
        if (!from.isEmpty() && IsSameOrInside(CanonicalFuturePath(destination), from)) {
            op.Fail(__LINE__,
                    QStringLiteral("The destination directory lies inside the source directory."),
                    source, destination);
            return;
        }
        QStringList ancestors{from};
        CopyLevel(QDir::cleanPath(GetFullLongPathName(source)),
                  QDir::cleanPath(GetFullLongPathName(destination)), ancestors);
        op.Adopt();
    });
    op.Report();
}

void DeleteDirectoryNoErrors(const QString& directory) {
    TOperation op(__FILE__, "DeleteDirectoryNoErrors", __LINE__);
    op.Run(__LINE__, [&] {
        const QFileInfo info(directory);
        if (!info.isDir() || info.isSymLink()) {
            op.Fail(__LINE__, QStringLiteral("Can not find directory."), directory);
            return;
        }
        MakeWritable(directory);
        const QFileInfoList entries = QDir(directory).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir() && !entry.isSymLink()) {
                DeleteDirectoryNoErrors(entry.filePath());
                FunStatContext.Reset(fsPerfect);
            } else {
                QFile::remove(entry.filePath());
            }
        }
        QDir().rmdir(directory);
    });
    op.Report();
}

void MyRenameFile(const QString& from, const QString& to, bool replace) {
    TOperation op(__FILE__, "MyRenameFile", __LINE__);
    op.Run(__LINE__, [&] {
        if (replace && GetFullLongPathName(from) != GetFullLongPathName(to) &&
            (QFileInfo::exists(to) || QFileInfo(to).isSymLink())) {
            MakeWritable(QFileInfo(to).absolutePath());
            QFile::remove(to);
        }
        errno = 0;
        if (!QFile::rename(from, to))
            op.Fail(__LINE__, QStringLiteral("Failed to rename."), from, to, quint32(errno));
    });
    op.Report();
}
