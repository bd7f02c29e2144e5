/*
 * Separates monitor entries from the whole desktop's by their WholeDesktop flag, keeping the
 * list's order.
 */
#include "WallpaperSetter.h"

QList<TScreenWallpaper> MonitorWallpapers(const QList<TScreenWallpaper>& wallpapers) {
    QList<TScreenWallpaper> monitors;
    for (const TScreenWallpaper& wallpaper : wallpapers)
        if (!wallpaper.WholeDesktop)
            monitors << wallpaper;
    return monitors;
}

TScreenWallpaper WholeDesktopWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    for (const TScreenWallpaper& wallpaper : wallpapers)
        if (wallpaper.WholeDesktop)
            return wallpaper;
    // For an empty list value(0) gives a default-constructed entry instead of failing.
    return wallpapers.value(0);
}
