/*
 * Copies and deletes folder trees and renames files, each as a TOperation that records the first
 * steps' failures and reports at the end. CopyDeleteDirectory checks the destination, then
 * CopyLevel calls itself for each subfolder while one TCopy carries the resolved root and gathers
 * the links left out. Links are tested for before folders throughout, because QFileInfo::isDir
 * follows a link to its target.
 */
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
    // Cuts names off the end until something exists, resolves that part and puts the names back.
    // If only /a/link exists and leads to /b, then /a/link/new/x becomes /b/new/x.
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

// The added slash keeps /pkg2 from counting as inside /pkg. The root folder already ends in one.
// Both paths must be in canonical form, since only text is compared.
bool IsSameOrInside(const QString& path, const QString& folder) {
    return path == folder ||
           path.startsWith(folder == QStringLiteral("/") ? folder : folder + u'/');
}

// One copy: the package folder, links resolved, and the links left out because they lead out
// of it.
struct TCopy {
    QString Root;
    QStringList LeftOut;
};

// A link is copied as a link, never followed: one that leads to a place inside the package
// leads to the same place inside the copy; one that leads out of it (or nowhere) is left out.
void CopyLink(const QFileInfo& link, const QString& target, TCopy& copy, TOperation& op) {
    // Empty when the link leads nowhere.
    const QString resolved = link.canonicalFilePath();
    if (resolved.isEmpty() || !IsSameOrInside(resolved, copy.Root)) {
        qCWarning(lcInstall) << "Left out the symbolic link" << link.filePath() << "to"
                             << link.symLinkTarget();
        copy.LeftOut.append(link.filePath());
        return;
    }
    // The link text is worked out from the resolved folder, to match the resolved target. With the
    // root /p, a link in /p/a to /p/b/f becomes "../b/f", which leads to b/f of the copy when
    // placed in its folder a.
    const QString folder = QFileInfo(link.absolutePath()).canonicalFilePath();
    errno = 0;
    if (!QFile::link(QDir(folder).relativeFilePath(resolved), target))
        op.Fail(__LINE__, QStringLiteral("Failed to copy file."), link.filePath(), target,
                quint32(errno));
}

// One folder of the copy.
void CopyLevel(const QString& source, const QString& destination, TCopy& copy) {
    TOperation op(__FILE__, "CopyDeleteDirectory", __LINE__);
    op.Run(__LINE__, [&] {
        const QFileInfo sourceInfo(source);
        const QFileInfo destinationInfo(destination);
        errno = 0;
        // A link is refused even when it leads to a folder, since the copy would otherwise be
        // written to wherever it points. No mkdir is tried then, so EEXIST stands in for the
        // missing error number.
        if (destinationInfo.isSymLink() ||
            (!destinationInfo.isDir() && !QDir().mkdir(destination))) {
            op.Fail(__LINE__, QStringLiteral("Failed to create directory."), source, destination,
                    quint32(errno ? errno : EEXIST));
            return;
        }
        // The owner's write bit is added because the copy of a read-only folder must still take
        // the entries created below.
        QFile::setPermissions(destination, sourceInfo.permissions() | QFileDevice::WriteOwner);
        // An unreadable folder would list as empty and pass for a complete copy, so it is made a
        // failure here.
        if (!sourceInfo.isDir() || !sourceInfo.isReadable() || !sourceInfo.isExecutable()) {
            op.Fail(__LINE__, QStringLiteral("Failed to find first file."), source, QString(),
                    quint32(sourceInfo.exists() ? EACCES : ENOENT));
            return;
        }
        // System: dangling links are listed only with it.
        const QFileInfoList entries = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString target = destination + u'/' + entry.fileName();
            // QFile::copy and QFile::link do not overwrite, so an old file or link has to go
            // first. Removing a link leaves its target alone. This happens before CopyLink
            // decides, so the old entry goes even when the new link is left out.
            const QFileInfo existing(target);
            if (existing.isSymLink() || existing.isFile())
                QFile::remove(target);
            if (entry.isSymLink()) {
                CopyLink(entry, target, copy, op);
            } else if (entry.isDir()) {
                CopyLevel(entry.filePath(), target, copy);
                FunStatContext.Reset(fsPerfect); // a deeper folder has shown its own failure
            } else if (entry.isFile()) {
                errno = 0;
                if (!QFile::copy(entry.filePath(), target))
                    op.Fail(__LINE__, QStringLiteral("Failed to copy file."), entry.filePath(),
                            target, quint32(errno));
            }
        }
    });
    // Runs once for each folder level, so every folder that fails shows its own box.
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
        // A missing source has an empty Root, which skips the test below and leaves the failure to
        // CopyLevel.
        TCopy copy{QFileInfo(source).canonicalFilePath(), {}};
        // Copying a folder into itself would never end.
        if (!copy.Root.isEmpty() && IsSameOrInside(CanonicalFuturePath(destination), copy.Root)) {
            op.Fail(__LINE__,
                    QStringLiteral("The destination directory lies inside the source directory."),
                    source, destination);
            return;
        }
        CopyLevel(QDir::cleanPath(GetFullLongPathName(source)),
                  QDir::cleanPath(GetFullLongPathName(destination)), copy);
        // No reset follows the top CopyLevel, unlike the nested calls, so its outcome is still
        // there to take over.
        op.Adopt();
        if (!copy.LeftOut.isEmpty())
            ShowWarningBox(
                QStringLiteral(
                    "These symbolic links lead out of the package and were left out:\n") +
                copy.LeftOut.join(u'\n'));
    });
    op.Report();
}

void DeleteDirectoryNoErrors(const QString& directory) {
    TOperation op(__FILE__, "DeleteDirectoryNoErrors", __LINE__);
    op.Run(__LINE__, [&] {
        const QFileInfo info(directory);
        // A link to a folder is refused, because going on would empty the folder it leads to.
        if (!info.isDir() || info.isSymLink()) {
            op.Fail(__LINE__, QStringLiteral("Can not find directory."), directory);
            return;
        }
        MakeWritable(directory);
        // Hidden and System bring in dot files and dangling links; any entry missed here would
        // keep rmdir from removing the folder.
        const QFileInfoList entries = QDir(directory).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            // Links to folders take the other branch, where QFile::remove deletes the link itself.
            if (entry.isDir() && !entry.isSymLink()) {
                DeleteDirectoryNoErrors(entry.filePath());
                FunStatContext.Reset(fsPerfect);
            } else {
                QFile::remove(entry.filePath());
            }
        }
        // Succeeds only on an empty folder, so one entry that could not be deleted also keeps the
        // folders above it, up to the top.
        QDir().rmdir(directory);
    });
    op.Report();
}

void MyRenameFile(const QString& from, const QString& to, bool replace) {
    TOperation op(__FILE__, "MyRenameFile", __LINE__);
    op.Run(__LINE__, [&] {
        // QFile::rename does not replace an existing file, so it is removed first. Comparing the
        // full paths keeps a file renamed to itself from being deleted. The link test is needed
        // because exists is false for a dangling link.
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
