// The favourites labels of the "General" sub-page of "Wallpaper".
#include "MainForm.h"

#include "ActionLabel.h"

void TMainForm::SetFavoriteWallpaperLabelClick() {
    m_favorites.Dialog(SetFavoriteWallpaperLabel, true);
}

void TMainForm::AddPictureToFavoritesLabelClick() {
    m_favorites.AddPictureToFavorites(m_pictures.CurrentPicture());
}

// Both menus show under the "Set favorite wallpaper" label.
void TMainForm::DeleteFavoriteLabelClick() {
    m_favorites.Dialog(SetFavoriteWallpaperLabel, false);
}
