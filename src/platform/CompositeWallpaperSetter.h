#pragma once

#include "WallpaperSetter.h"

#include <QStringList>

#include <vector>

// Runs several setters at once and answers when the last has: a failure when any failed, with
// each failure's reason prefixed by its setter's name, in the setters' order.
class TCompositeWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TCompositeWallpaperSetter(std::vector<std::unique_ptr<TWallpaperSetter>> setters);

    QString Name() const override;
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;
    bool NeedsWholeDesktop() const override;

private:
    void OneFinished(size_t index, bool ok, const QString& error);

    std::vector<std::unique_ptr<TWallpaperSetter>> m_setters;
    QStringList m_failures; // one per setter, empty for a success
    size_t m_waiting = 0;
};
