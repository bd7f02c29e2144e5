#pragma once

#include "DirectoryList.h"
#include "Favorites.h"
#include "PictureExtensions.h"
#include "PictureList.h"
#include "PictureScan.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TStoredTextList;

// The picture catalogue: the picture directories, the picture file name list they give with
// the current picture, and the favourites. Every change that the window shows is told by a
// signal.
class TPictureCatalogue final : public QObject {
    Q_OBJECT
public:
    explicit TPictureCatalogue(TPictureExtensions extensions, QObject* parent = nullptr);
    ~TPictureCatalogue() override;

    TDirectoryList& Directories() { return m_directories; }
    const TDirectoryList& Directories() const { return m_directories; }
    TPictureList& Pictures() { return m_pictures; }
    const TPictureList& Pictures() const { return m_pictures; }
    TFavorites& Favorites() { return m_favorites; }
    const TPictureExtensions& Extensions() const { return m_extensions; }
    bool IsPictureFile(const QString& path) const { return m_extensions.IsPictureFile(path); }

    // The DirectoryList section of the options file.
    void LoadDirectories(TStoredTextList& list);

    // Appends an entry; false when the path is empty, listed or the list is full.
    bool AddDirectory(const QString& path, bool active, bool recursive);
    // Asks for a directory and appends it as active, not recursive; with reload the picture
    // file names are rescanned and counted in an information box. False when none was added.
    bool ChooseDirectoryToAdd(bool reload);
    // Where the folder dialog opens: beside the folder added last, or at first where pictures
    // are kept.
    QString StartDirectory() const;
    // Deletes entry k and returns the index to select next.
    qsizetype DeleteDirectory(qsizetype k);
    // Adds the folders of dropped paths as active, not recursive: a folder itself, a file its
    // folder; a full list warns once and stops.
    void AddDroppedPaths(const QStringList& paths);

    // Rescans the active directories on a thread of their own; a scan that runs starts over.
    // Until it ends the list is the one before it; then ScanFinished.
    void LoadPictureFileNames();
    // "Reload file names": rescans, then tells the count in an information box.
    void ReloadFileNames();
    // While a scan runs; the list is the one before it.
    bool Scanning() const { return m_scan.Running(); }

signals:
    void DirectoriesChanged();
    // The stored list was loaded: its first entry is the one to select.
    void DirectoriesLoaded();
    // The folder dialog of ChooseDirectoryToAdd closed; added: a directory was appended.
    void DirectoryDialogClosed(bool added);
    // The count of the picture file name list changed: a scan, or vanished files dropped.
    void PictureCountChanged();
    void CurrentPictureChanged();
    // A scan ended; its count is in the list.
    void ScanFinished();

private:
    TPictureExtensions m_extensions;
    TDirectoryList m_directories;
    TPictureList m_pictures;
    TFavorites m_favorites;
    TPictureScan m_scan;
    // A reload asked for the count when the scan ends.
    bool m_tellCount = false;
};
