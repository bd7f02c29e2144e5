// Building the wallpaper from the current picture.
#include "MainForm.h"

void TMainForm::SetFileAsWallpaper(bool reload) {
    if (SuspendWallpaperBuild)
        return;
    emit WallpaperBuildRequested(reload);
}
