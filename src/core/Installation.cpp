#include "Installation.h"

#include "InstallManifest.h"
#include "Logging.h"
#include "Operation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {
// What the program itself writes beside itself: its settings, and the folder for skin files,
// which goes while the user saved no skin in it.
const QStringList OwnFilePatterns = {QStringLiteral("Tapestrymix.ini"),
                                     QStringLiteral("Tapestrymix.ini.bak*"),
                                     QStringLiteral("Errors.log")};
const QString OwnFolder = QStringLiteral("CalendarSkins");

bool IsRealFolder(const QFileInfo& info) {
    return info.isDir() && !info.isSymLink();
}

// rename(2): replaces a file or link of the new name in one step.
bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Moves every entry of from into the folder to, replacing what has the same name; a folder
// that both have is merged. Stops at the first entry that cannot be moved.
void MoveInto(const QString& from, const QString& to, TOperation& op) {
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        const QFileInfo existing(target);
        if (IsRealFolder(entry) && IsRealFolder(existing)) {
            MoveInto(entry.filePath(), target, op);
        } else {
            // A file or link where the package has a folder goes; a folder where the package
            // has a file stays, and the move fails.
            if (IsRealFolder(entry) && (existing.isSymLink() || existing.isFile()))
                QFile::remove(target);
            errno = 0;
            if (!Rename(entry.filePath(), target))
                op.Fail(__LINE__, QStringLiteral("Failed to rename."), entry.filePath(), target,
                        quint32(errno));
        }
        if (op.Failed())
            return;
    }
}

void RemoveFile(const QString& path) {
    const QFileInfo info(path);
    if ((info.isSymLink() || info.isFile()) && !QFile::remove(path))
        qCWarning(lcInstall) << "Cannot delete" << path;
}

// Deepest first, so that a folder is empty when its turn comes; rmdir takes only empty ones.
void RemoveEmptyFolders(QStringList folders) {
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
    for (const QString& folder : folders)
        if (IsRealFolder(QFileInfo(folder)) && !QDir().rmdir(folder))
            qCInfo(lcInstall) << "Kept the folder" << folder << "(not empty)";
}
} // namespace

void PlaceInstallation(const QString& staged, const QString& target) {
    TOperation op(__FILE__, "PlaceInstallation", __LINE__);
    op.Run(__LINE__, [&] {
        const QString to = QDir::cleanPath(target);
        const QFileInfo existing(to);
        if (existing.isSymLink())
            QFile::remove(to);
        errno = 0;
        if (!IsRealFolder(QFileInfo(to))) {
            if (!Rename(staged, to))
                op.Fail(__LINE__, QStringLiteral("Failed to rename."), staged, to, quint32(errno));
            return;
        }
        MoveInto(staged, to, op);
        if (!op.Failed())
            QDir(staged).removeRecursively(); // only emptied folders are left there
    });
    op.Report();
}

void DeleteInstallation(const QString& directory, const TInstallManifest& manifest) {
    const QDir root(directory);
    for (const QString& file : manifest.Files)
        RemoveFile(root.filePath(file));
    for (const QString& pattern : OwnFilePatterns)
        for (const QFileInfo& own : root.entryInfoList({pattern}, QDir::Files | QDir::System))
            RemoveFile(own.filePath());
    RemoveFile(root.filePath(TInstallManifest::FileName()));
    QStringList folders{root.filePath(OwnFolder)};
    for (const QString& folder : manifest.Folders)
        folders.append(root.filePath(folder));
    folders.append(QDir::cleanPath(directory));
    RemoveEmptyFolders(folders);

    for (const QString& entry : manifest.Entries)
        RemoveFile(entry);
    if (!manifest.MenuFolder.isEmpty())
        RemoveEmptyFolders({manifest.MenuFolder});
}
