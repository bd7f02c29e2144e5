/*
 * Keeps the picture list in step with the directory list and tells the window about both through
 * signals. Directories come from the options file, the folder dialog or a drop, and the last two
 * go through AddDirectory. Adding or deleting one does not by itself refresh the picture list:
 * LoadPictureFileNames or ReloadFileNames must follow, and the names arrive later in the
 * OnFinished callback that the constructor sets.
 */
#include "PictureCatalogue.h"

#include "Dialogs.h"
#include "FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {
// The user's pictures folder, or the home folder where there is none.
QString PicturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// The folder that holds a dropped file: the path up to its last separator, without it.
QString ContainingDirectory(const QString& path) {
    const qsizetype separator = path.lastIndexOf(u'/');
    // The root keeps its separator: "/a.jpg" gives "/", while "/p/a.jpg" gives "/p". A bare
    // "a.jpg" gives an empty path, which AddDirectory refuses.
    return separator <= 0 ? path.left(separator + 1) : path.left(separator);
}
} // namespace

TPictureCatalogue::TPictureCatalogue(TPictureExtensions extensions, QObject* parent)
    : QObject(parent), m_extensions(std::move(extensions)) {
    m_pictures.OnEntriesRemoved = [this] {
        emit PictureCountChanged();
        emit CurrentPictureChanged();
    };
    m_scan.OnFinished = [this](TPathList names) {
        m_pictures.SetScannedNames(std::move(names));
        emit PictureCountChanged();
        emit CurrentPictureChanged();
        emit ScanFinished();
        // Cleared before the box opens, so one request gives one box. A superseded scan does not
        // get here, so its request passes to the scan that replaced it.
        if (std::exchange(m_tellCount, false))
            ShowInfoBox(m_pictures.ReloadedText());
    };
}

TPictureCatalogue::~TPictureCatalogue() = default;

void TPictureCatalogue::LoadDirectories(TStoredTextList& list) {
    m_directories.LoadDirectories(list);
    emit DirectoriesChanged();
    emit DirectoriesLoaded();
}

bool TPictureCatalogue::AddDirectory(const QString& path, bool active, bool recursive) {
    if (!m_directories.AddDirectory(path, active, recursive))
        return false;
    emit DirectoriesChanged();
    return true;
}

bool TPictureCatalogue::ChooseDirectoryToAdd(bool reload) {
    if (!m_directories.CheckRoomToAdd())
        return false;
    const QString path = ChooseDirectory(TDirectoryList::ChooseDialogTitle(), StartDirectory());
    const bool added = !path.isEmpty() && AddDirectory(path, true, false);
    // Sent after a cancelled dialog too, and before the rescan starts.
    emit DirectoryDialogClosed(added);
    if (!added)
        return false;
    if (reload)
        ReloadFileNames();
    return true;
}

QString TPictureCatalogue::StartDirectory() const {
    if (m_directories.IsEmpty())
        return PicturesFolder();
    // Cleaning first drops a trailing separator: "/u/pics/" becomes "/u/pics", whose parent is
    // "/u". Uncleaned, absolutePath would give "/u/pics" itself.
    return QFileInfo(QDir::cleanPath(m_directories.At(m_directories.Count() - 1).Path))
        .absolutePath();
}

qsizetype TPictureCatalogue::DeleteDirectory(qsizetype k) {
    const qsizetype next = m_directories.DeleteDirectory(k);
    emit DirectoriesChanged();
    return next;
}

void TPictureCatalogue::AddDroppedPaths(const QStringList& paths) {
    for (const QString& path : paths) {
        if (!m_directories.CheckRoomToAdd())
            break; // it warned once
        // A path that vanished since the drop counts as a file: its folder is added.
        AddDirectory(QFileInfo(path).isDir() ? path : ContainingDirectory(path), true, false);
    }
}

void TPictureCatalogue::LoadPictureFileNames() {
    m_scan.Start(m_directories.Entries(), m_extensions.Filter());
}

void TPictureCatalogue::ReloadFileNames() {
    m_tellCount = true;
    LoadPictureFileNames();
}
