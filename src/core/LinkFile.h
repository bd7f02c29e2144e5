#pragma once

#include <QString>
#include <QtGlobal>

// A shortcut to a file, kept as a freedesktop desktop entry (".desktop"): reference path and
// arguments in Exec, working path in Path, description in Comment, icon path in Icon, and
// the icon index, hot key and show command in X-Tapestrymix-… keys; the menu categories and the
// window class in Categories and StartupWMClass.
class TLinkFile {
public:
    QString ReferencePath;
    QString WorkingPath;
    QString Arguments;
    QString Description;
    QString IconPath;
    qint32 IconIndex = 0;
    quint16 HotKey = 0;
    qint32 ShowCommand = 0; // 1 normal, 7 minimized (started without its window)
    // Where menus file the entry ("Settings;DesktopSettings;"), and the window class of the
    // program it starts, by which desktops tie its windows to the entry. Empty: none.
    QString Categories;
    QString WindowClass;

    void Clear() { *this = TLinkFile(); }
    // Reads a shortcut into the record; emptied again on failure. Reporting operation.
    void Load(const QString& linkPath);
    // Writes the record as a shortcut, atomically; an existing file is kept unless overwrite.
    // The record is emptied on failure. Reporting operation.
    void Save(const QString& linkPath, bool overwrite);

    bool operator==(const TLinkFile&) const = default;
};

// The absolute, cleaned path; empty stays empty, a trailing "/" stays.
QString GetFullLongPathName(const QString& path);
// The extension is ".desktop", letter case ignored.
bool IsLinkFile(const QString& path);
// The extension of a shortcut to target: always ".desktop".
QString GetLinkExtension(const QString& target);
