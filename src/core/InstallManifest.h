#pragma once

#include <QString>
#include <QStringList>

// What an installation placed: the files, links and folders it copied into the installation
// folder (paths relative to it), and the desktop entries and menu folder it made elsewhere.
// It is kept in the installation folder as a hidden file, which a package copy never carries:
// only a folder that holds one is an installation, and the uninstaller deletes only what it
// lists.
class TInstallManifest {
public:
    QStringList Files;   // files and symbolic links, relative to the installation folder
    QStringList Folders; // relative to the installation folder
    QStringList Entries; // desktop entries made elsewhere, absolute
    QString MenuFolder;  // the menu folder made for the entries, absolute; may be empty

    static QString FileName();
    // Adds what folder holds, the manifest left out; links are listed, not followed.
    void AddTree(const QString& folder);
    // False when folder holds no readable manifest. Paths that would lead out of the
    // installation, and entries that are no desktop entries, are dropped.
    bool Load(const QString& folder);
    // Written beside and renamed over, a link in its place replaced. False, with the reason,
    // when it could not be written whole.
    bool Save(const QString& folder, QString* error) const;
};
