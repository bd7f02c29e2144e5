#pragma once

#include "WallpaperSetter.h"

#include <vector>

// Runs several setters in turn, all of them even when one fails; fails when any failed, with
// each failure's reason prefixed by its setter's name.
class TCompositeWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TCompositeWallpaperSetter(std::vector<std::unique_ptr<TWallpaperSetter>> setters);

    QString Name() const override;
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

private:
    std::vector<std::unique_ptr<TWallpaperSetter>> m_setters;
};
