#pragma once

#include "Favorites.h"

#include <QPointer>

#include <functional>

class QMenu;
class QWidget;

// The favourites as a popup menu under a label: choosing an entry makes it the wallpaper (set
// mode) or deletes it (delete mode).
class TFavoritesDialog final {
public:
    using TChosen = std::function<void(const QString& path)>;

    explicit TFavoritesDialog(TFavorites& favorites) : m_favorites(favorites) {}
    TFavoritesDialog(const TFavoritesDialog&) = delete;
    TFavoritesDialog& operator=(const TFavoritesDialog&) = delete;
    ~TFavoritesDialog();

    // Called with the chosen path in the set mode.
    void SetChosenCallback(TChosen chosen) { m_chosen = std::move(chosen); }
    // Pops the menu up below label at the mouse pointer's x. Showing operation.
    void Dialog(QWidget* label, bool setMode);

    // The menu last shown (owned by its label), null before the first showing.
    QMenu* PopupMenu() const { return m_menu; }

private:
    void MenuItemClick(int tag);

    TFavorites& m_favorites;
    QPointer<QMenu> m_menu;
    bool m_setMode = true;
    TChosen m_chosen;
};
