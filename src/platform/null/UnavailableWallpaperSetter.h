#pragma once

#include "WallpaperSetter.h"

// Stands in where no way to set the wallpaper is known: every attempt fails with the reason,
// so that the failure is reported instead of passing for success.
class TUnavailableWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TUnavailableWallpaperSetter(QString reason) : m_reason(std::move(reason)) {}

    QString Name() const override { return QStringLiteral("unavailable"); }
    void SetWallpaper(const QList<TScreenWallpaper>& /*wallpapers*/) override {
        emit Finished(false, m_reason);
    }

private:
    QString m_reason;
};
