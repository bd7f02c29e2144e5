#include "PathList.h"

#include "PathBuffer.h"

#include <limits>
#include <stdexcept>

namespace {
// A name's length as 7-bit groups, low first; names are rarely longer than 127 bytes.
void AppendLength(std::vector<char>& bytes, qsizetype length) {
    auto rest = static_cast<quint64>(length);
    do {
        const auto low = static_cast<unsigned char>(rest & 0x7F);
        rest >>= 7;
        bytes.push_back(static_cast<char>(rest ? low | 0x80 : low));
    } while (rest);
}
} // namespace

TPathList::TPathList(const TPathBuffer& paths) {
    std::size_t names = 0;
    for (qsizetype i = 0; i < paths.Count(); ++i) {
        const QByteArrayView path = paths.At(i);
        names += static_cast<std::size_t>(path.size() - path.lastIndexOf('/')) + 2;
    }
    m_names.reserve(names);
    m_entries.reserve(static_cast<std::size_t>(paths.Count()));
    for (qsizetype i = 0; i < paths.Count(); ++i)
        Append(paths.At(i));
    Squeeze();
}

QByteArrayView TPathList::Name(const TEntry& entry) const {
    const char* at = m_names.data() + entry.Name;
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
    const TEntry& entry = m_entries[static_cast<std::size_t>(i)];
    const QByteArrayView name = Name(entry);
    QByteArray path;
    path.reserve(m_folders[entry.Folder].size() + name.size());
    return path.append(m_folders[entry.Folder]).append(name);
}

qsizetype TPathList::IndexOf(const QString& path) const {
    const QByteArray bytes = path.toLocal8Bit();
    const qsizetype slash = bytes.lastIndexOf('/');
    const auto folder = m_folderNumbers.constFind(bytes.left(slash + 1));
    if (folder == m_folderNumbers.cend())
        return -1;
    const QByteArrayView name = QByteArrayView(bytes).sliced(slash + 1);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Folder == *folder && Name(m_entries[i]) == name)
            return static_cast<qsizetype>(i);
    return -1;
}

quint32 TPathList::FolderNumber(QByteArrayView folder) {
    // A scan gives a folder's files one after another.
    if (!m_folders.empty() && m_folders.back() == folder)
        return static_cast<quint32>(m_folders.size() - 1);
    const QByteArray key = folder.toByteArray();
    const auto known = m_folderNumbers.constFind(key);
    if (known != m_folderNumbers.cend())
        return *known;
    if (m_folders.size() >= std::numeric_limits<quint32>::max())
        throw std::length_error("too many folders");
    const auto number = static_cast<quint32>(m_folders.size());
    m_folders.push_back(key);
    m_folderNumbers.insert(key, number);
    return number;
}

void TPathList::Append(QByteArrayView path) {
    const qsizetype slash = path.lastIndexOf('/');
    const quint32 folder = FolderNumber(path.first(slash + 1));
    if (m_names.size() > std::numeric_limits<quint32>::max() - 16 - static_cast<std::size_t>(path.size()))
        throw std::length_error("too many file names");
    const auto name = static_cast<quint32>(m_names.size());
    const QByteArrayView tail = path.sliced(slash + 1);
    AppendLength(m_names, tail.size());
    m_names.insert(m_names.end(), tail.begin(), tail.end());
    m_entries.push_back({folder, name});
}

void TPathList::Clear() {
    m_folders.clear();
    m_folderNumbers.clear();
    m_names.clear();
    m_entries.clear();
    Squeeze();
}

void TPathList::Squeeze() {
    m_folders.shrink_to_fit();
    m_names.shrink_to_fit();
    m_entries.shrink_to_fit();
}

QStringList TPathList::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (qsizetype i = 0; i < Count(); ++i)
        list.append(Text(i));
    return list;
}
