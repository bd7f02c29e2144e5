#pragma once

#include "HelperProgram.h"
#include "WallpaperSetter.h"

#include <QList>
#include <QStringList>

// LXQt (pcmanfm-qt) and LXDE (pcmanfm): the running desktop manager shows the file.
// pcmanfm reads the file anew each time; pcmanfm-qt ignores a path equal to its current one,
// so it is first pointed at the refresh link (RefreshLink.h) and then at the file itself, each
// time with the mode "stretch", which shows the screen-sized bitmap as it is.
class TPcmanfmWallpaperSetter final : public TWallpaperSetter {
public:
    enum class TFlavour { Lxqt, Lxde };

    explicit TPcmanfmWallpaperSetter(TFlavour flavour, int timeoutMs = DesktopCallTimeoutMs);

    QString Name() const override;
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;
    bool NeedsWholeDesktop() const override { return true; }

    QString Program() const;
    QStringList Arguments(const QString& bmpPath) const;

private:
    void RunNext();
    void RunFinished(bool ok, const QString& error);

    TFlavour m_flavour;
    int m_timeoutMs;
    THelperProgram m_helper;
    QList<QStringList> m_runs; // the arguments of the runs still to come
};
