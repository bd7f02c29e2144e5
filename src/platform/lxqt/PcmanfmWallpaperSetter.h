#pragma once

#include "WallpaperSetter.h"

// LXQt (pcmanfm-qt) and LXDE (pcmanfm): the running desktop manager shows the file.
// pcmanfm reads the file anew each time; pcmanfm-qt ignores a path equal to its current one,
// so it is first pointed at the refresh link (RefreshLink.h) and then at the file itself.
class TPcmanfmWallpaperSetter final : public TWallpaperSetter {
public:
    enum class TFlavour { Lxqt, Lxde };

    explicit TPcmanfmWallpaperSetter(TFlavour flavour) : m_flavour(flavour) {}

    QString Name() const override;
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

    QString Program() const;
    static QStringList Arguments(const QString& bmpPath);

private:
    bool SetLxqt(const QString& bmpPath, QString* reason) const;
    bool SetLxde(const QString& bmpPath, QString* reason) const;

    TFlavour m_flavour;
};
