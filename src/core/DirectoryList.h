#pragma once

#include "PictureDirectory.h"

#include <QList>
#include <QString>

class TStoredTextList;

// The ordered list of picture directories, in the order they were added.
class TDirectoryList {
public:
    static constexpr int MaxCount = 100;

    qsizetype Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    bool IsFull() const { return m_entries.size() >= MaxCount; }
    const TPictureDirectory& At(qsizetype i) const { return m_entries.at(i); }
    const QList<TPictureDirectory>& Entries() const { return m_entries; }

    bool IsDirectoryActive(qsizetype i) const { return m_entries.at(i).Active; }
    void SetDirectoryActive(qsizetype i, bool on) { m_entries[i].Active = on; }
    void ToggleDirectoryActive(qsizetype i) { SetDirectoryActive(i, !IsDirectoryActive(i)); }
    bool IsDirectoryRecursive(qsizetype i) const { return m_entries.at(i).Recursive; }
    void SetDirectoryRecursive(qsizetype i, bool on) { m_entries[i].Recursive = on; }
    void ToggleDirectoryRecursive(qsizetype i) {
        SetDirectoryRecursive(i, !IsDirectoryRecursive(i));
    }

    // Appends an entry; false (and nothing changes) for an empty path, a full list or a path
    // already listed. Paths are equal only byte for byte: file names are case-sensitive.
    bool AddDirectory(const QString& path, bool active, bool recursive);
    bool Contains(const QString& path) const;
    // Deletes entry k and returns the index to select next (-1 when the list became empty);
    // an invalid k deletes nothing and is returned as it came.
    qsizetype DeleteDirectory(qsizetype k);
    void Clear() { m_entries.clear(); }

    // Warns with TooManyText and returns false when no entry can be added.
    bool CheckRoomToAdd() const;

    // Section DirectoryList of the options file.
    void LoadDirectories(TStoredTextList& list);
    void SaveDirectories(TStoredTextList& list) const;

    static QString TooManyText() {
        return QStringLiteral("Too many directories. Can't add anymore.");
    }
    static QString DeleteQuestionText() {
        return QStringLiteral("Do you want to delete the focused directory?");
    }
    static QString ChooseDialogTitle() {
        return QStringLiteral("Choose a directory with picture files");
    }

private:
    QList<TPictureDirectory> m_entries;
};
