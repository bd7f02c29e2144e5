/*
 * Loads and saves shortcut files, leaving the translation between record and entry to LinkEntry.
 * Load reads a bounded number of bytes, parses them into a temporary record and copies that over
 * with its paths made absolute. Save completes the reference path, checks the fields, builds the
 * entry and puts it in place through QSaveFile. Both do their work inside TOperation::Run, so an
 * exception counts as a failure too, and after a failure both empty the record before reporting.
 */
#include "LinkFile.h"

#include "LinkEntry.h"
#include "Logging.h"
#include "Operation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
const QString Extension = QStringLiteral(".desktop");
// A desktop entry is a few lines; anything far larger is not one.
constexpr qint64 MaxEntrySize = 1 << 20;

// Takes off one separator, since GetFullLongPathName would keep it: "/opt/app/" becomes
// "/opt/app". The root "/" stays as it is.
QString WithoutTrailingSeparator(QString path) {
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The file name without its extension becomes the entry's Name key: "/home/u/Tool.desktop" gives
// "Tool".
QString EntryName(const QString& linkPath) {
    QString name = QFileInfo(linkPath).fileName();
    if (name.endsWith(Extension, Qt::CaseInsensitive))
        name.chop(Extension.size());
    return name;
}

// Autostart entries lie in an "autostart" folder of a configuration directory.
bool IsAutostartEntry(const QString& linkPath) {
    return QFileInfo(linkPath).absoluteDir().dirName() == QStringLiteral("autostart");
}

// A path that does not exist counts as a program, so its entry gets a TryExec key. The isFile test
// is needed because folders usually have the execute permission as well, and they must open as
// documents.
TLinkTarget TargetKind(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !(info.isFile() && info.isExecutable()) ? TLinkTarget::Document
                                                                    : TLinkTarget::Program;
}
} // namespace

QString GetFullLongPathName(const QString& path) {
    if (path.isEmpty())
        return path;
    // Works on the text alone and resolves no symbolic links. With "/home/u" as the current
    // folder, "x/../a/" is cleaned to "/home/u/a".
    QString full =
        QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
    // cleanPath drops a trailing separator, so it is put back here; the second test keeps the root
    // from becoming "//".
    if (path.endsWith(u'/') && !full.endsWith(u'/'))
        full += u'/';
    return full;
}

bool IsLinkFile(const QString& path) {
    return path.endsWith(Extension, Qt::CaseInsensitive);
}

QString GetLinkExtension(const QString&) {
    return Extension;
}

void TLinkFile::Load(const QString& linkPath) {
    TOperation op(__FILE__, "TLinkFile::Load", __LINE__);
    op.Run(__LINE__, [&] {
        Clear();
        if (!IsLinkFile(linkPath)) {
            op.Fail(__LINE__, QStringLiteral("File is not a link."), linkPath);
            return;
        }
        const QString loadFailure = QStringLiteral("Failed to load link file.");
        QFile file(linkPath);
        // Cleared first, so that the code reported below cannot be left over from an earlier call.
        errno = 0;
        if (!file.open(QIODevice::ReadOnly)) {
            op.Fail(__LINE__, loadFailure, linkPath, QString(), quint32(errno));
            return;
        }
        // One byte more than the limit is asked for: a file of exactly 1 MiB passes, a larger one
        // shows itself without being read whole.
        const QByteArray bytes = file.read(MaxEntrySize + 1);
        TDesktopEntry entry;
        QString reason;
        if (bytes.size() > MaxEntrySize) {
            reason = QStringLiteral("larger than a desktop entry can be");
        } else if (entry.Parse(QString::fromUtf8(bytes), &reason)) {
            QString failure;
            // Filled apart from this object, because its paths are still as written in the entry
            // and need completing first.
            TLinkFile record;
            if (!LinkFileFromEntry(entry, &record, &failure, &reason)) {
                qCWarning(lcInstall) << "Desktop entry" << linkPath << "not read:" << reason;
                op.Fail(__LINE__, failure, linkPath);
                return;
            }
            ReferencePath = GetFullLongPathName(WithoutTrailingSeparator(record.ReferencePath));
            if (ReferencePath.isEmpty()) {
                op.Fail(__LINE__, QStringLiteral("Empty reference path."), linkPath);
                return;
            }
            WorkingPath = GetFullLongPathName(WithoutTrailingSeparator(record.WorkingPath));
            // An icon without a folder is a name from the icon theme, not a file.
            IconPath = record.IconPath.contains(u'/')
                           ? GetFullLongPathName(WithoutTrailingSeparator(record.IconPath))
                           : record.IconPath;
            Arguments = record.Arguments;
            Description = record.Description;
            IconIndex = record.IconIndex;
            HotKey = record.HotKey;
            ShowCommand = record.ShowCommand;
            Categories = record.Categories;
            WindowClass = record.WindowClass;
            // Both sides went through the same completion, so a relative linkPath matches as well.
            // The fields copied above are emptied after Run when this fails.
            if (ReferencePath == GetFullLongPathName(linkPath))
                op.Fail(__LINE__,
                        QStringLiteral(
                            "This file is most probably a virus because it links to itself."),
                        linkPath);
            return;
        }
        // Reached only when the file is too large or does not parse; the branch above returns by
        // itself.
        qCWarning(lcInstall) << "Desktop entry" << linkPath << "not read:" << reason;
        op.Fail(__LINE__, loadFailure, linkPath);
    });
    if (op.Failed())
        Clear();
    op.Report();
}

void TLinkFile::Save(const QString& linkPath, bool overwrite) {
    TOperation op(__FILE__, "TLinkFile::Save", __LINE__);
    op.Run(__LINE__, [&] {
        // Changes the record itself, even when the file is then left alone. The working and icon
        // paths are written as they stand.
        ReferencePath = GetFullLongPathName(ReferencePath);
        if (IsLinkFile(ReferencePath)) {
            op.Fail(__LINE__,
                    QStringLiteral("This operating system does not support chained links."),
                    linkPath);
            return;
        }
        // A dangling link is there too.
        const QFileInfo existing(linkPath);
        // Keeping the existing file is no failure: nothing is reported and the record stays
        // filled.
        if ((existing.exists() || existing.isSymLink()) && !overwrite)
            return;
        const QString fieldFailure = LinkFileFieldFailure(*this);
        if (!fieldFailure.isEmpty()) {
            op.Fail(__LINE__, fieldFailure, linkPath);
            return;
        }
        const TDesktopEntry entry = LinkFileToEntry(
            *this, EntryName(linkPath), TargetKind(ReferencePath), IsAutostartEntry(linkPath));
        const QString saveFailure = QStringLiteral("Failed to save link file.");
        // QSaveFile writes a link's target: a link planted here is replaced, never written
        // through.
        errno = 0;
        if (existing.isSymLink() && !QFile::remove(linkPath)) {
            op.Fail(__LINE__, saveFailure, linkPath, QString(), quint32(errno));
            return;
        }
        // The bytes go to a temporary file that takes the place of linkPath at commit. Leaving
        // before that discards it and keeps the old file.
        QSaveFile file(linkPath);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly)) {
            op.Fail(__LINE__, saveFailure, linkPath, QString(), quint32(errno));
            return;
        }
        // Desktops launch an entry on the desktop only when it is executable.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::ExeOther);
        // UTF-8 here matches the decoding in Load.
        const QByteArray bytes = entry.ToText().toUtf8();
        errno = 0;
        // Flushed and checked before commit: Qt renames even after a failed buffered write,
        // which on a full disk would leave an empty entry.
        if (file.write(bytes) != bytes.size() || !file.flush() ||
            file.error() != QFileDevice::NoError || !file.commit())
            op.Fail(__LINE__, saveFailure, linkPath, file.errorString(), quint32(errno));
    });
    if (op.Failed())
        Clear();
    op.Report();
}
