#pragma once

#include "WallpaperSetter.h"

// Sets nothing and succeeds: for tests and for sessions where the caller opts out.
class TNullWallpaperSetter final : public TWallpaperSetter {
public:
    QString Name() const override { return QStringLiteral("none"); }
    void SetWallpaper(const QList<TScreenWallpaper>& /*wallpapers*/) override {
        emit Finished(true, QString());
    }
};
