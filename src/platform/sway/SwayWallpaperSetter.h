#pragma once

#include "WallpaperSetter.h"

// sway: every output's background through swaymsg; sway starts a new swaybg each time, which
// reads the file anew.
class TSwayWallpaperSetter final : public TWallpaperSetter {
public:
    QString Name() const override { return QStringLiteral("sway"); }
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

    static QStringList Arguments(const QString& bmpPath);
    // The path as one word of a sway command: sway strips one level of quotes and escapes,
    // then expands the path with wordexp(3), which would run $(...) and split at spaces.
    static QString QuotedPath(const QString& path);
};
