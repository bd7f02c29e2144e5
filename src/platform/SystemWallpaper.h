#pragma once

#include <QString>

class TWallpaperSetter;

// Shows the file of that title in the operator path (GetOperatorPath) as the desktop
// wallpaper, through the setter. On failure the status is "Failed to set wallpaper." with the
// path and the setter's reason. Reporting operation "SetFileAsWallpaper".
void SetFileAsWallpaper(const QString& fileTitle, TWallpaperSetter& setter);
