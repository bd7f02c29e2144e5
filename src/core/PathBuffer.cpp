/*
 * Packs paths end to end into blocks and keeps a view of each. Removing or reordering changes only
 * the views, so a removed path's bytes stay in use until Clear, which also ends the views handed
 * out.
 */
#include "PathBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype BlockSize = 256 * 1024;
}

void TPathBuffer::Append(QByteArrayView path) {
    // The rest of the old block stays unused. A path longer than 256 KiB gets a block of its own
    // size.
    if (path.size() > m_left) {
        const qsizetype size = std::max(BlockSize, path.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)));
        m_free = m_blocks.back().get();
        m_left = size;
    }
    if (!path.isEmpty())
        std::memcpy(m_free, path.data(), static_cast<std::size_t>(path.size()));
    m_entries.emplace_back(m_free, path.size());
    m_free += path.size();
    m_left -= path.size();
}

void TPathBuffer::Clear() {
    m_entries.clear();
    m_blocks.clear();
    m_free = nullptr;
    m_left = 0;
}

qsizetype TPathBuffer::IndexOf(const QString& path) const {
    const QByteArray bytes = path.toLocal8Bit();
    const auto at = std::find(m_entries.cbegin(), m_entries.cend(), QByteArrayView(bytes));
    return at == m_entries.cend() ? -1 : static_cast<qsizetype>(at - m_entries.cbegin());
}

QStringList TPathBuffer::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (const QByteArrayView& entry : m_entries)
        list.append(QString::fromLocal8Bit(entry));
    return list;
}

// Only views are stored, no bytes: one into other memory would dangle once that memory goes.
void TPathBuffer::ReplaceTail(qsizetype from, const std::vector<QByteArrayView>& entries) {
    m_entries.resize(static_cast<std::size_t>(from));
    m_entries.insert(m_entries.end(), entries.cbegin(), entries.cend());
}
