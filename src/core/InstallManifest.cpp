/*
 * Keeps the record of an installation as a JSON object in a hidden file. AddTree gathers paths
 * from a folder on disk, Save writes the members out, and Load reads them back into a cleared
 * object. Because files are later deleted by these paths, Load filters what it reads and drops a
 * bad path instead of refusing the whole list.
 */
#include "InstallManifest.h"

#include "FailWith.h"
#include "LinkFile.h"
#include "Logging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
const QString FilesKey = QStringLiteral("Files");
const QString FoldersKey = QStringLiteral("Folders");
const QString EntriesKey = QStringLiteral("Entries");
const QString MenuFolderKey = QStringLiteral("MenuFolder");
// A manifest lists a few hundred paths at most.
constexpr qint64 MaxManifestSize = 16 << 20;

// A path must equal its cleaned form, so ".." can stand only at the front, where the last two
// tests catch it. "a/b" passes, while "a/../../b" cleans to "../b" and is refused for differing.
bool IsInside(const QString& relative) {
    return !relative.isEmpty() && !QDir::isAbsolutePath(relative) &&
           QDir::cleanPath(relative) == relative && relative != QStringLiteral("..") &&
           !relative.startsWith(QStringLiteral("../"));
}

bool IsEntry(const QString& path) {
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path && IsLinkFile(path);
}

QStringList Read(const QJsonObject& object, const QString& key, bool (*keep)(const QString&)) {
    QStringList paths;
    // A missing key gives an empty array, and a value that is no string gives an empty path, which
    // both filters refuse.
    for (const QJsonValue& value : object.value(key).toArray()) {
        const QString path = value.toString();
        if (keep(path))
            paths.append(path);
        else
            qCWarning(lcInstall) << "Ignoring the path" << path << "in the installation's list";
    }
    return paths;
}

void AddOnce(QStringList& list, const QString& path) {
    if (!list.contains(path))
        list.append(path);
}
} // namespace

QString TInstallManifest::FileName() {
    return QStringLiteral(".Tapestrymix-installation");
}

void TInstallManifest::AddTree(const QString& folder) {
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        if (relative == FileName())
            continue;
        // isDir follows links, so a link to a folder needs the second test to land in Files, whose
        // items are deleted as links.
        if (info.isDir() && !info.isSymLink())
            AddOnce(Folders, relative);
        else
            AddOnce(Files, relative);
    }
}

bool TInstallManifest::Load(const QString& folder) {
    *this = TInstallManifest();
    QFile file(QDir(folder).filePath(FileName()));
    const QFileInfo info(file.fileName());
    if (info.isSymLink() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxManifestSize));
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    Files = Read(object, FilesKey, IsInside);
    Folders = Read(object, FoldersKey, IsInside);
    Entries = Read(object, EntriesKey, IsEntry);
    const QString menu = object.value(MenuFolderKey).toString();
    // An unusable menu folder leaves the member empty, which DeleteInstallation takes as none.
    if (QDir::isAbsolutePath(menu) && QDir::cleanPath(menu) == menu)
        MenuFolder = menu;
    return true;
}

bool TInstallManifest::Save(const QString& folder, QString* error) const {
    QJsonObject object;
    object.insert(FilesKey, QJsonArray::fromStringList(Files));
    object.insert(FoldersKey, QJsonArray::fromStringList(Folders));
    object.insert(EntriesKey, QJsonArray::fromStringList(Entries));
    object.insert(MenuFolderKey, MenuFolder);
    const QByteArray bytes = QJsonDocument(object).toJson();
    const QString path = QDir(folder).filePath(FileName());
    // QSaveFile resolves a link and would write to its target, so the link has to go first.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return FailWith(error, QStringLiteral("a symbolic link is in its place"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FailWith(error, file.errorString());
    // commit comes last because it does the rename; after an earlier failure the previous manifest
    // is still in place.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError || !file.commit())
        return FailWith(error, file.errorString());
    return true;
}
