/*
 * Names the wallpaper bitmaps, clears away those no longer wanted and joins several pictures into
 * one for the whole desktop. The three title functions share one base name, and RemoveOthers
 * builds its search pattern from the same base, so a changed title must still match there.
 */
#include "WallpaperFiles.h"

#include "Logging.h"
#include "RefreshLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace {
const QString Base = QStringLiteral("Tapestrymix_Wallpaper");
} // namespace

QString WallpaperFiles::PrimaryTitle() {
    return Base + QStringLiteral(".bmp");
}

QString WallpaperFiles::DesktopTitle() {
    return Base + QStringLiteral("_Desktop.bmp");
}

QString WallpaperFiles::MonitorTitle(const QString& fileKey) {
    return fileKey.isEmpty() ? PrimaryTitle() : Base + QLatin1Char('-') + fileKey + ".bmp";
}

void WallpaperFiles::RemoveOthers(const QString& folder, const QStringList& keep) {
    const QDir dir(folder);
    // The hyphen in the pattern spares the primary's title even when keep does not list it.
    const QStringList files = dir.entryList({Base + QStringLiteral("-*.bmp"), DesktopTitle()},
                                            QDir::Files | QDir::System);
    for (const QString& title : files) {
        if (keep.contains(title))
            continue;
        const QString path = dir.filePath(title);
        const QString link = RefreshLinkPath(path);
        if (!QFile::remove(path))
            qCWarning(lcWallpaper).noquote() << "Cannot remove the wallpaper file" << path;
        else
            qCInfo(lcWallpaper).noquote() << "Removed" << path << "of a monitor that is gone";
        // Only a symbolic link is deleted here, never a plain file of that name.
        if (QFileInfo(link).isSymLink())
            QFile::remove(link);
    }
}

QImage ComposeDesktopPicture(const QRect& desktop, const QList<TDesktopPiece>& pieces) {
    QImage picture(desktop.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A desktop starting at x = -1920 puts a piece with left edge 0 at x = 1920 of the picture.
    for (const TDesktopPiece& piece : pieces)
        painter.drawImage(piece.Geometry.topLeft() - desktop.topLeft(), piece.Picture);
    return picture;
}
