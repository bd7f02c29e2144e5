#pragma once

#include <QString>
#include <QStringList>

class TStoredTextList;

// Up to 20 favourite pictures, the oldest first; paths are equal only byte for byte.
class TFavorites {
public:
    static constexpr int MaxCount = 20;

    qsizetype Count() const { return m_titles.size(); }
    bool IsFull() const { return m_titles.size() >= MaxCount; }
    const QStringList& Titles() const { return m_titles; } // oldest first
    QStringList NewestFirst() const;

    // Adds path as the newest entry, moving it there when it is already a favourite; drops
    // the oldest when 20 remain. An empty path or one ending in "/" is ignored.
    void AddFavorite(const QString& path);
    void RemoveFavorite(const QString& path);
    // "Add picture to favorites": warns with FullText when 20 are kept, else AddFavorite.
    void AddPictureToFavorites(const QString& currentPicture);

    // Section FavoritePictures of the options file.
    void LoadFavorites(TStoredTextList& list);
    void SaveFavorites(TStoredTextList& list) const;

    static QString FullText() { return QStringLiteral("Can't add any more favorites."); }

private:
    QStringList m_titles;
};
