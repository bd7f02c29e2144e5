/*
 * Refuses each picture and hands over the reason given at construction.
 */
#include "UnavailableWallpaperSetter.h"

bool TUnavailableWallpaperSetter::SetWallpaper(const QString& /*bmpPath*/, QString* error) {
    if (error)
        *error = m_reason;
    return false;
}
