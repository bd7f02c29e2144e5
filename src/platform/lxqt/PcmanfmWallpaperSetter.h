#pragma once

#include "WallpaperSetter.h"

// LXQt (pcmanfm-qt) and LXDE (pcmanfm): the running desktop manager shows the file, and
// reads it anew each time it is told to.
class TPcmanfmWallpaperSetter final : public TWallpaperSetter {
public:
    enum class TFlavour { Lxqt, Lxde };

    explicit TPcmanfmWallpaperSetter(TFlavour flavour) : m_flavour(flavour) {}

    QString Name() const override;
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

    QString Program() const;
    static QStringList Arguments(const QString& bmpPath);

private:
    TFlavour m_flavour;
};
