/*
 * Makes shortcuts by filling a TLinkFile record and saving it, and keeps one such entry in step
 * with a wanted state. Each function runs as an operation of its own and calls op.Adopt after a
 * save, so that a failure left in FunStatContext becomes the operation's.
 */
#include "ShellLinks.h"

#include "LinkFile.h"
#include "Logging.h"
#include "Operation.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint32 ShowNormal = 1;
constexpr qint32 ShowMinimized = 7;

// Keeps the trailing slash, so a full path "/opt/app/prog" gives "/opt/app/".
QString TargetDirectory(const QString& target) {
    const QString full = GetFullLongPathName(target);
    return full.left(full.lastIndexOf(u'/') + 1);
}
} // namespace

void CopyFileAsLink(const QString& target, const QString& linkPath, bool overwrite,
                    const QString& arguments, bool workingPathFromTarget, bool runMinimized,
                    const QString& iconPath) {
    TOperation op(__FILE__, "CopyFileAsLink", __LINE__);
    op.Run(__LINE__, [&] {
        TLinkFile record;
        record.ReferencePath = target;
        if (workingPathFromTarget)
            record.WorkingPath = TargetDirectory(target);
        record.Arguments = arguments;
        // Otherwise ShowCommand stays as the new record has it.
        if (runMinimized)
            record.ShowCommand = ShowMinimized;
        record.IconPath = iconPath;
        record.Save(linkPath, overwrite);
        op.Adopt();
    });
    op.Report();
}

void CopyFileAsLinkWithParam(const QString& target, const QString& linkPath,
                             const QString& arguments, bool overwrite, const QString& iconPath) {
    TOperation op(__FILE__, "CopyFileAsLinkWithParam", __LINE__);
    op.Run(__LINE__, [&] {
        TLinkFile record;
        record.ReferencePath = target;
        record.WorkingPath = TargetDirectory(target);
        record.Arguments = arguments;
        record.IconPath = iconPath;
        record.Save(linkPath, overwrite);
        op.Adopt();
    });
    op.Report();
}

void MakeLinkByStatus(const QString& folder, const QString& target, const QString& arguments,
                      const QString& description, bool runMinimized, bool wanted) {
    TOperation op(__FILE__, "MakeLinkByStatus", __LINE__);
    op.Run(__LINE__, [&] {
        // Without a folder there is nowhere sensible to keep the shortcut.
        if (folder.isEmpty())
            return;
        // Only the target's last suffix is dropped: "tool.v2.sh" gives "tool.v2" before the link
        // extension. The name depends on folder and target alone, so deleting an entry takes the
        // same two that made it.
        const QString linkPath = (folder.endsWith(u'/') ? folder : folder + u'/') +
                                 QFileInfo(target).completeBaseName() + GetLinkExtension(target);
        if (!wanted) {
            QFile::remove(linkPath);
            return;
        }
        TLinkFile record;
        if (QFileInfo::exists(linkPath)) {
            record.Load(linkPath);
            // An entry that cannot be read (emptied by a full disk, say) is written anew: kept,
            // it would stop the program from starting with the session for good.
            if (FunStatContext.Failed()) {
                qCWarning(lcInstall) << "Replacing the unreadable entry" << linkPath << ":"
                                     << FunStatContext.Description;
                // The failure has been dealt with by starting over; left standing, it could be
                // taken for a failed save further down.
                FunStatContext.Reset(fsPerfect);
            }
        }
        // An entry that already agrees is not written again. The start state is compared only as
        // minimized or not, so any other ShowCommand value in the file is left alone when
        // runMinimized is false.
        if (record.ReferencePath != target || record.Arguments != arguments ||
            record.Description != description ||
            (record.ShowCommand == ShowMinimized) != runMinimized) {
            // Changes the loaded record rather than a fresh one, so fields not set here, such as
            // WorkingPath and IconPath, are not reset before the save.
            record.ReferencePath = target;
            record.Arguments = arguments;
            record.Description = description;
            record.ShowCommand = runMinimized ? ShowMinimized : ShowNormal;
            record.Save(linkPath, true);
            op.Adopt();
        }
    });
    op.Show(__LINE__, QStringLiteral("Failed to create link."));
}
