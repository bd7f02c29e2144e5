/*
 * Accepts any picture, leaves the desktop unchanged and clears an old error.
 */
#include "NullWallpaperSetter.h"

bool TNullWallpaperSetter::SetWallpaper(const QString& /*bmpPath*/, QString* error) {
    if (error)
        error->clear();
    return true;
}
