/*
 * Joins the operator folder and a file title, and passes the path on inside one operation that is
 * reported at the end.
 */
#include "SystemWallpaper.h"

#include "Operation.h"
#include "OperatorPath.h"
#include "WallpaperSetter.h"

void SetFileAsWallpaper(const QString& fileTitle, TWallpaperSetter& setter) {
    TOperation op(__FILE__, "SetFileAsWallpaper", __LINE__);
    op.Run(__LINE__, [&] {
        const QString folder = GetOperatorPath();
        // This leaves only the lambda, so the report below is still reached.
        if (op.Adopt())
            return;
        const QString path = folder + fileTitle;
        QString reason;
        if (!setter.SetWallpaper(path, &reason))
            op.Fail(__LINE__, QStringLiteral("Failed to set wallpaper."), path, reason);
    });
    op.Report();
}
