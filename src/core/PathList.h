#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TPathBuffer;

// A long-lived list of paths (UTF-8 bytes, as the file system gives them), small in memory:
// each folder's path is kept once and each entry holds its folder's number and its own name,
// so a picture costs little more than its file name.
class TPathList {
public:
    TPathList() = default;
    // The entries of a scan, in their order.
    explicit TPathList(const TPathBuffer& paths);

    qsizetype Count() const { return static_cast<qsizetype>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    QByteArray Bytes(qsizetype i) const;
    QString Text(qsizetype i) const { return QString::fromLocal8Bit(Bytes(i)); }
    // The first entry equal to path byte for byte, or -1.
    qsizetype IndexOf(const QString& path) const;

    void Append(QByteArrayView path);
    void Append(const QString& path) { Append(QByteArrayView(path.toLocal8Bit())); }
    void RemoveAt(qsizetype i) { m_entries.erase(m_entries.begin() + i); }
    void Clear();
    // Gives back what growing left unused.
    void Squeeze();

    QStringList ToStringList() const;

private:
    struct TEntry {
        quint32 Folder;
        // Where the name's length and then its bytes start in m_names.
        quint32 Name;
    };
    QByteArrayView Name(const TEntry& entry) const;
    quint32 FolderNumber(QByteArrayView folder);

    // Each with its trailing "/"; empty for a path without one.
    std::vector<QByteArray> m_folders;
    QHash<QByteArray, quint32> m_folderNumbers;
    std::vector<char> m_names;
    std::vector<TEntry> m_entries;
};
