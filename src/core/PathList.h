#pragma once

#include "ChunkedArray.h"
#include "LargeMemory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Where each entry of a list goes, by its number.
using TPathOrder = std::vector<quint32, TLargeAllocator<quint32>>;

// A list of paths (UTF-8 bytes, as the file system gives them), small in memory: each
// folder's path is kept once and each entry holds its folder's number and its own name, so a
// picture costs little more than its file name, and a walk adds a file without building its
// whole path. Nothing is moved as the list grows: a long walk writes each name once and
// touches each page once.
class TPathList {
public:
    TPathList() = default;
    TPathList(const TPathList& other);
    TPathList& operator=(const TPathList& other);
    TPathList(TPathList&&) noexcept = default;
    TPathList& operator=(TPathList&&) noexcept = default;

    qsizetype Count() const { return m_entries.Size(); }
    bool IsEmpty() const { return m_entries.Size() == 0; }
    QByteArray Bytes(qsizetype i) const;
    QString Text(qsizetype i) const { return QString::fromLocal8Bit(Bytes(i)); }
    // The first entry equal to path byte for byte, or -1.
    qsizetype IndexOf(const QString& path) const;

    void Append(QByteArrayView path);
    void Append(const QString& path) { Append(QByteArrayView(path.toLocal8Bit())); }
    void RemoveAt(qsizetype i) { m_entries.RemoveAt(i); }
    void Clear();
    // Gives back what growing left unused.
    void Squeeze();

    // The number of a folder (its path with the trailing "/"), added when new.
    quint32 AddFolder(QByteArrayView folder);
    // Adds a file of a folder that AddFolder numbered.
    void AppendName(quint32 folder, QByteArrayView name);
    qsizetype FolderCount() const { return static_cast<qsizetype>(m_folders.size()); }
    QByteArrayView Folder(quint32 folder) const { return m_folders[folder]; }
    quint32 FolderOf(qsizetype i) const { return m_entries[i].Folder; }
    QByteArrayView Name(qsizetype i) const { return Name(m_entries[i]); }
    // Puts the entries from `from` on in the order given by their numbers counted from
    // `from`; entries left out are dropped.
    void ReorderTail(qsizetype from, const TPathOrder& order);

    QStringList ToStringList() const;

private:
    struct TEntry {
        quint32 Folder;
        // The place of the name's length and then its bytes: unit, then offset in the unit.
        quint32 Name;
    };
    struct TFreeLarge {
        void operator()(char* bytes) const noexcept { FreeLarge(bytes); }
    };
    using TLargeBytes = std::unique_ptr<char[], TFreeLarge>;
    // Names are written into blocks that never move, each one unit (or several, for a name
    // longer than a unit).
    struct TBlock {
        TLargeBytes Bytes;
        quint32 FirstUnit = 0;
        qsizetype Size = 0;
        qsizetype Capacity = 0;
    };
    QByteArrayView Name(const TEntry& entry) const;
    void AddBlock(qsizetype capacity);
    static TLargeBytes NewBytes(qsizetype size);

    // Each with its trailing "/"; empty for a path without one.
    std::vector<QByteArray> m_folders;
    QHash<QByteArray, quint32> m_folderNumbers;
    std::vector<TBlock> m_blocks;
    // Where each unit starts, in its block.
    std::vector<const char*> m_units;
    TChunkedArray<TEntry> m_entries;
};
