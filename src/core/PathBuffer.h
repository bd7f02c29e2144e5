#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A list of paths kept as the file system gives them (UTF-8 bytes), packed in large blocks:
// a walk of many thousand files costs no allocation per file, and the list a third of the
// memory of one string per path. Entries are views into the blocks, which never move.
class TPathBuffer {
public:
    TPathBuffer() = default;
    TPathBuffer(TPathBuffer&&) noexcept = default;
    TPathBuffer& operator=(TPathBuffer&&) noexcept = default;

    qsizetype Count() const { return static_cast<qsizetype>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    QByteArrayView At(qsizetype i) const { return m_entries[static_cast<std::size_t>(i)]; }
    QString Text(qsizetype i) const { return QString::fromLocal8Bit(At(i)); }
    // The first entry equal to path byte for byte, or -1.
    qsizetype IndexOf(const QString& path) const;

    void Append(QByteArrayView path);
    void Append(const QString& path) { Append(QByteArrayView(path.toLocal8Bit())); }
    void RemoveAt(qsizetype i) { m_entries.erase(m_entries.begin() + i); }
    void Clear();

    QStringList ToStringList() const;
    // Replaces the entries from `from` on with views of this buffer's own entries, for
    // reordering.
    void ReplaceTail(qsizetype from, const std::vector<QByteArrayView>& entries);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    qsizetype m_left = 0;
    std::vector<QByteArrayView> m_entries;
};
