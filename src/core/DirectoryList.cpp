/*
 * Keeps the picture directories in order and stores them as a count with numbered keys.
 * AddDirectory is the one way in, for loading too, so its checks for empty paths, duplicates and
 * the limit hold for stored entries as well.
 */
#include "DirectoryList.h"

#include "Dialogs.h"
#include "PathLimits.h"
#include "StoredTextList.h"
#include "StoredValues.h"

#include <algorithm>

bool TDirectoryList::Contains(const QString& path) const {
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const TPictureDirectory& entry) { return entry.Path == path; });
}

bool TDirectoryList::AddDirectory(const QString& path, bool active, bool recursive) {
    if (path.isEmpty() || IsFull() || Contains(path))
        return false;
    m_entries.append(TPictureDirectory{path, active, recursive});
    return true;
}

qsizetype TDirectoryList::DeleteDirectory(qsizetype k) {
    if (k < 0 || k >= m_entries.size())
        return k;
    m_entries.removeAt(k);
    // The entry that moves into the gap is selected, or the new last one: deleting index 2 of
    // three gives 1, and deleting the only entry gives -1.
    return std::min(k, m_entries.size() - 1);
}

bool TDirectoryList::CheckRoomToAdd() const {
    if (!IsFull())
        return true;
    ShowWarningBox(TooManyText());
    return false;
}

namespace {
const QString SectionName = QStringLiteral("DirectoryList");
const QString CountKey = QStringLiteral("Count");
} // namespace

void TDirectoryList::LoadDirectories(TStoredTextList& list) {
    qint32 count = 0;
    ReadIntSTL(list, SectionName, CountKey, count, MaxCount, 0);
    // Entries are added to those already held, as nothing is cleared first. A dropped entry leaves
    // no gap, so list positions can differ from the stored numbers.
    for (qint32 n = 0; n < count; ++n) {
        QString path;
        bool active = false;
        bool recursive = false;
        ReadTextSTL(list, SectionName, NumberedKey("Title", n), false, path, MaxPathLength);
        ReadBoolSTL(list, SectionName, NumberedKey("Active", n), active);
        ReadBoolSTL(list, SectionName, NumberedKey("Recurs", n), recursive);
        AddDirectory(path, active, recursive); // drops empty titles and duplicates
    }
}

void TDirectoryList::SaveDirectories(TStoredTextList& list) const {
    // Loading reads only as many numbered keys as this count says, so it must match the entries
    // written below.
    WriteIntSTL(list, SectionName, CountKey, static_cast<qint32>(m_entries.size()));
    for (qsizetype n = 0; n < m_entries.size(); ++n) {
        const TPictureDirectory& entry = m_entries.at(n);
        WriteTextSTL(list, SectionName, NumberedKey("Title", n), entry.Path);
        WriteBoolSTL(list, SectionName, NumberedKey("Active", n), entry.Active);
        WriteBoolSTL(list, SectionName, NumberedKey("Recurs", n), entry.Recursive);
    }
}
