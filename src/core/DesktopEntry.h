#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The [Desktop Entry] group of a freedesktop desktop entry file, keys in file order. Values are
// held unescaped; the text form escapes them by the string rules of the format.
class TDesktopEntry {
public:
    // Reads the text of a .desktop file; false, with the reason, when it is not one.
    bool Parse(const QString& text, QString* error = nullptr);
    QString ToText() const;

    bool Contains(const QString& key) const;
    QString Value(const QString& key) const; // empty when absent
    // Replaces the value of a key already present, or appends the key.
    void Set(const QString& key, const QString& value);

private:
    QList<QPair<QString, QString>> m_keys;
};

// The string escapes of desktop entry values: "\s", "\n", "\t", "\r" and "\\".
QString EscapeDesktopString(const QString& value);
QString UnescapeDesktopString(const QString& text);
