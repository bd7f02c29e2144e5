/*
 * Keeps each path as a folder number and a 32-bit position of its name, so a folder shared by many
 * files is stored once. Names lie in blocks, each behind its length. The upper 11 bits of a
 * position number a 2 MiB unit, the lower 21 the byte in it, and m_units gives each unit's
 * address. Positions thus stay valid when a block moves, provided m_units is rewritten, as copying
 * and Squeeze do.
 */
#include "PathList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
// A unit is a huge page: the blocks of a long list fill one each.
constexpr int UnitBits = 21;
constexpr qsizetype UnitSize = qsizetype(1) << UnitBits;
// 2048 units of 2 MiB make 4 GiB, all that a 32-bit position can reach.
constexpr quint32 MaxUnits = quint32(1) << (32 - UnitBits);

// A name's length as 7-bit groups, low first; names are rarely longer than 127 bytes.
char* WriteLength(char* out, qsizetype length) {
    // The high bit of a byte says that another follows: 300 is written as 0xAC 0x02. The loop runs
    // at least once, so length 0 still takes one byte.
    auto rest = static_cast<quint64>(length);
    do {
        const auto low = static_cast<unsigned char>(rest & 0x7F);
        rest >>= 7;
        *out++ = static_cast<char>(rest ? low | 0x80 : low);
    } while (rest);
    return out;
}

// Has to agree with WriteLength, since AppendName reserves room by it: 127 needs one byte, 128
// needs two.
qsizetype LengthSize(qsizetype length) {
    qsizetype bytes = 1;
    for (auto rest = static_cast<quint64>(length) >> 7; rest; rest >>= 7)
        ++bytes;
    return bytes;
}
} // namespace

TPathList::TPathList(const TPathList& other)
    : m_folders(other.m_folders), m_folderNumbers(other.m_folderNumbers),
      m_units(other.m_units.size()), m_entries(other.m_entries) {
    // Each block keeps its unit numbers, so the copied entries need no change. Copies have no
    // spare room; the next name appended opens a new block.
    for (std::size_t b = 0; b < other.m_blocks.size(); ++b) {
        const TBlock& from = other.m_blocks[b];
        TBlock block;
        block.Bytes = NewBytes(from.Size);
        std::copy_n(from.Bytes.get(), from.Size, block.Bytes.get());
        block.FirstUnit = from.FirstUnit;
        block.Size = block.Capacity = from.Size;
        // A block's units run up to the first unit of the next block, or to the end of the table
        // for the last one.
        const std::size_t end =
            b + 1 < other.m_blocks.size() ? other.m_blocks[b + 1].FirstUnit : other.m_units.size();
        for (std::size_t u = from.FirstUnit; u < end; ++u)
            m_units[u] = block.Bytes.get() + static_cast<qsizetype>(u - from.FirstUnit) * UnitSize;
        m_blocks.push_back(std::move(block));
    }
}

TPathList& TPathList::operator=(const TPathList& other) {
    // The copy is complete before this list is touched, so running out of memory leaves it as it
    // was. The inner assignment must be the move one, or this would call itself.
    if (this != &other)
        *this = TPathList(other);
    return *this;
}

TPathList::TLargeBytes TPathList::NewBytes(qsizetype size) {
    TLargeBytes bytes(static_cast<char*>(AllocateLarge(static_cast<std::size_t>(size))));
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}

void TPathList::AddBlock(qsizetype capacity) {
    // Rounded up to whole units: 64 KiB takes one unit number, 3 MiB takes two.
    const auto units =
        static_cast<quint32>((std::max(capacity, qsizetype(1)) + UnitSize - 1) / UnitSize);
    // Checked before anything is allocated or added, so the list is unchanged when this throws.
    if (m_units.size() + units > MaxUnits)
        throw std::length_error("too many file names");
    TBlock block;
    block.Bytes = NewBytes(capacity);
    block.FirstUnit = static_cast<quint32>(m_units.size());
    block.Capacity = capacity;
    for (quint32 u = 0; u < units; ++u)
        m_units.push_back(block.Bytes.get() + static_cast<qsizetype>(u) * UnitSize);
    m_blocks.push_back(std::move(block));
}

QByteArrayView TPathList::Name(const TEntry& entry) const {
    // Position 0x200005 is byte 5 of unit 1. A name may run past the end of a unit, because the
    // units of one block adjoin in memory.
    const char* at = m_units[entry.Name >> UnitBits] + (entry.Name & (UnitSize - 1));
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<quint64>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return QByteArrayView(at, static_cast<qsizetype>(length));
}

QByteArray TPathList::Bytes(qsizetype i) const {
    const TEntry& entry = m_entries[i];
    const QByteArrayView name = Name(entry);
    QByteArray path;
    path.reserve(m_folders[entry.Folder].size() + name.size());
    return path.append(m_folders[entry.Folder]).append(name);
}

// An unknown folder ends the search at once. Otherwise the entries are walked in order, comparing
// folder numbers first, so a name is decoded only within the right folder.
qsizetype TPathList::IndexOf(const QString& path) const {
    const QByteArray bytes = path.toLocal8Bit();
    const qsizetype slash = bytes.lastIndexOf('/');
    const auto folder = m_folderNumbers.constFind(bytes.left(slash + 1));
    if (folder == m_folderNumbers.cend())
        return -1;
    const QByteArrayView name = QByteArrayView(bytes).sliced(slash + 1);
    for (qsizetype i = 0; i < m_entries.Size(); ++i)
        if (m_entries[i].Folder == *folder && Name(m_entries[i]) == name)
            return i;
    return -1;
}

quint32 TPathList::AddFolder(QByteArrayView folder) {
    // A scan gives a folder's files one after another.
    if (!m_folders.empty() && m_folders.back() == folder)
        return static_cast<quint32>(m_folders.size() - 1);
    const QByteArray key = folder.toByteArray();
    const auto known = m_folderNumbers.constFind(key);
    if (known != m_folderNumbers.cend())
        return *known;
    if (m_folders.size() >= std::numeric_limits<quint32>::max())
        throw std::length_error("too many folders");
    // The number is the folder's index in m_folders, so the table and the map have to grow
    // together.
    const auto number = static_cast<quint32>(m_folders.size());
    m_folders.push_back(key);
    m_folderNumbers.insert(key, number);
    return number;
}

void TPathList::Append(QByteArrayView path) {
    // The separator stays with the folder: "/a/b.jpg" becomes "/a/" and "b.jpg". Without one the
    // index is -1, giving an empty folder and the whole text as name.
    const qsizetype slash = path.lastIndexOf('/');
    AppendName(AddFolder(path.first(slash + 1)), path.sliced(slash + 1));
}

void TPathList::AppendName(quint32 folder, QByteArrayView name) {
    const qsizetype need = LengthSize(name.size()) + name.size();
    // A name is never split between blocks; one too long for the usual size gets a block that just
    // holds it.
    if (m_blocks.empty() || m_blocks.back().Capacity - m_blocks.back().Size < need)
        // A short list stays small: the blocks grow from 64 KiB to a unit.
        AddBlock(std::max(need, m_blocks.empty()
                                    ? qsizetype(64) << 10
                                    : std::min(UnitSize, 2 * m_blocks.back().Capacity)));
    TBlock& block = m_blocks.back();
    // An offset beyond one unit carries into the unit number, which is right because a block's
    // units are numbered in sequence.
    const quint32 at = (block.FirstUnit << UnitBits) + static_cast<quint32>(block.Size);
    char* out = WriteLength(block.Bytes.get() + block.Size, name.size());
    if (!name.isEmpty())
        std::memcpy(out, name.data(), static_cast<std::size_t>(name.size()));
    block.Size += need;
    m_entries.Append({folder, at});
}

// The numbers in order count from `from`. They are gathered apart first, as writing in place would
// overwrite entries still to be read. Entries not named are dropped: with 10 entries, from 4 and
// order {2, 0}, the old entries 6 and 4 become 4 and 5, and 6 remain.
void TPathList::ReorderTail(qsizetype from, const TPathOrder& order) {
    std::vector<TEntry, TLargeAllocator<TEntry>> tail;
    tail.reserve(order.size());
    for (quint32 i : order)
        tail.push_back(m_entries[from + i]);
    for (std::size_t i = 0; i < tail.size(); ++i)
        m_entries[from + static_cast<qsizetype>(i)] = tail[i];
    m_entries.Truncate(from + static_cast<qsizetype>(tail.size()));
}

void TPathList::Clear() {
    m_folders.clear();
    m_folderNumbers.clear();
    m_blocks.clear();
    m_units.clear();
    m_entries.Clear();
    // Clearing a vector keeps its memory; this gives it back.
    Squeeze();
}

void TPathList::Squeeze() {
    m_folders.shrink_to_fit();
    m_units.shrink_to_fit();
    m_entries.Squeeze();
    // The last block may be mostly empty.
    if (!m_blocks.empty() && m_blocks.back().Capacity - m_blocks.back().Size > 4096) {
        TBlock& last = m_blocks.back();
        // Allocated before the block is changed, so a failure here leaves its names readable.
        TLargeBytes bytes = NewBytes(last.Size);
        std::copy_n(last.Bytes.get(), last.Size, bytes.get());
        last.Bytes = std::move(bytes);
        last.Capacity = last.Size;
        // The bytes have moved, so the block's unit addresses must follow; views of its names
        // taken earlier are no longer valid.
        for (std::size_t u = last.FirstUnit; u < m_units.size(); ++u)
            m_units[u] = last.Bytes.get() + static_cast<qsizetype>(u - last.FirstUnit) * UnitSize;
    }
}

QStringList TPathList::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (qsizetype i = 0; i < Count(); ++i)
        list.append(Text(i));
    return list;
}
