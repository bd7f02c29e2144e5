#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The wallpaper bitmap files in the operator path: Tapestrymix_Wallpaper.bmp for the primary
// monitor, Tapestrymix_Wallpaper-<output>.bmp for each other one and, for desktops that show
// one picture across all monitors, Tapestrymix_Wallpaper_Desktop.bmp.
namespace WallpaperFiles {
QString PrimaryTitle();
QString DesktopTitle();
// fileKey: the part's SafeOutputName (unique among the parts), empty for the primary.
QString MonitorTitle(const QString& fileKey);

// Deletes the monitor and desktop files in folder that are not in keep (file titles), with
// their refresh links: the monitors they were made for are gone. The primary's stays.
void RemoveOthers(const QString& folder, const QStringList& keep);
} // namespace WallpaperFiles

// One picture of the whole desktop: each piece drawn at its place within the rectangle around
// them, black where no monitor is.
struct TDesktopPiece {
    QRect Geometry;
    QImage Picture;
};
QImage ComposeDesktopPicture(const QRect& desktop, const QList<TDesktopPiece>& pieces);
