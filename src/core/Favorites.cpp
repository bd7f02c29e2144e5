/*
 * Keeps a bounded list of picture paths without duplicates, ordered by when they were last added,
 * and stores it as a count plus numbered titles. Loading goes through AddFavorite, so stored
 * entries meet the same rules as new ones.
 */
#include "Favorites.h"

#include "Dialogs.h"
#include "PathLimits.h"
#include "StoredTextList.h"
#include "StoredValues.h"

#include <algorithm>

QStringList TFavorites::NewestFirst() const {
    QStringList titles = m_titles;
    std::reverse(titles.begin(), titles.end());
    return titles;
}

void TFavorites::AddFavorite(const QString& path) {
    if (path.isEmpty() || path.endsWith(u'/'))
        return;
    if (!m_titles.isEmpty() && m_titles.constLast() == path)
        return;
    RemoveFavorite(path);
    // Tested after the removal, so re-adding a path to a full list moves it without losing the
    // oldest.
    if (m_titles.size() >= MaxCount)
        m_titles.removeFirst();
    m_titles.append(path);
}

void TFavorites::RemoveFavorite(const QString& path) {
    m_titles.removeAll(path);
}

void TFavorites::AddPictureToFavorites(const QString& currentPicture) {
    // Comes before the duplicate check in AddFavorite, so a full list warns even for a picture it
    // already holds.
    if (IsFull()) {
        ShowWarningBox(FullText());
        return;
    }
    AddFavorite(currentPicture);
}

namespace {
const QString SectionName = QStringLiteral("FavoritePictures");
const QString CountKey = QStringLiteral("Count");
} // namespace

void TFavorites::LoadFavorites(TStoredTextList& list) {
    qint32 count = 0;
    ReadIntSTL(list, SectionName, CountKey, count, MaxCount, 0);
    for (qint32 n = 0; n < count; ++n) {
        QString path;
        ReadTextSTL(list, SectionName, NumberedKey("Title", n), false, path, MaxPathLength);
        AddFavorite(path); // drops empty and malformed titles, moves duplicates up
    }
}

void TFavorites::SaveFavorites(TStoredTextList& list) const {
    WriteIntSTL(list, SectionName, CountKey, static_cast<qint32>(m_titles.size()));
    // Written oldest first, the order in which LoadFavorites must add them to rebuild the list.
    for (qsizetype n = 0; n < m_titles.size(); ++n)
        WriteTextSTL(list, SectionName, NumberedKey("Title", n), m_titles.at(n));
}
