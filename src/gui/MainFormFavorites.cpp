// The favourites labels of the "General" sub-page of "Wallpaper".
#include "MainForm.h"

#include "ActionLabel.h"
#include "FavoritesDialog.h"
#include "ProgramControl.h"

void TMainForm::SetFavoriteWallpaperLabelClick() {
    m_favorites->Dialog(SetFavoriteWallpaperLabel, true);
}

void TMainForm::AddPictureToFavoritesLabelClick() {
    m_control.Catalogue().Favorites().AddPictureToFavorites(m_control.Pictures().CurrentPicture());
}

// Both menus show under the "Set favorite wallpaper" label.
void TMainForm::DeleteFavoriteLabelClick() {
    m_favorites->Dialog(SetFavoriteWallpaperLabel, false);
}
