#include "PcmanfmWallpaperSetter.h"

#include "RefreshLink.h"

TPcmanfmWallpaperSetter::TPcmanfmWallpaperSetter(TFlavour flavour, int timeoutMs)
    : m_flavour(flavour), m_timeoutMs(timeoutMs) {
    connect(&m_helper, &THelperProgram::Finished, this, &TPcmanfmWallpaperSetter::RunFinished);
}

QString TPcmanfmWallpaperSetter::Name() const {
    return m_flavour == TFlavour::Lxqt ? QStringLiteral("LXQt") : QStringLiteral("LXDE");
}

QString TPcmanfmWallpaperSetter::Program() const {
    return m_flavour == TFlavour::Lxqt ? QStringLiteral("pcmanfm-qt") : QStringLiteral("pcmanfm");
}

QStringList TPcmanfmWallpaperSetter::Arguments(const QString& bmpPath) const {
    // One argument with "=": a path beginning with "-" cannot pass for an option.
    QStringList arguments{QStringLiteral("--set-wallpaper=") + bmpPath};
    // pcmanfm-qt set to show no picture (mode "none") would keep the desktop bare. The bitmap
    // has the screen's size, so stretching it changes nothing on the screen it was made for.
    if (m_flavour == TFlavour::Lxqt)
        arguments.append(QStringLiteral("--wallpaper-mode=stretch"));
    return arguments;
}

void TPcmanfmWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    // One picture for every monitor: the whole desktop's, each monitor's part at its place.
    const QString bmpPath = WholeDesktopWallpaper(wallpapers).BmpPath;
    m_runs = {Arguments(bmpPath)};
    if (m_flavour == TFlavour::Lxqt) {
        // The link is kept after use: pcmanfm-qt reads it later, when its turn in its queue
        // comes.
        QString reason;
        if (!MakeRefreshLink(bmpPath, &reason)) {
            emit Finished(false, reason);
            return;
        }
        m_runs.prepend(Arguments(RefreshLinkPath(bmpPath)));
    }
    RunNext();
}

void TPcmanfmWallpaperSetter::RunNext() {
    m_helper.Start(Program(), m_runs.takeFirst(), m_timeoutMs);
}

void TPcmanfmWallpaperSetter::RunFinished(bool ok, const QString& error) {
    if (ok && !m_runs.isEmpty()) {
        RunNext();
        return;
    }
    m_runs.clear();
    // Without a running "pcmanfm --desktop" the call becomes that instance and never returns.
    const bool lxde = m_flavour == TFlavour::Lxde;
    emit Finished(ok, ok || !lxde ? error
                                  : error + QStringLiteral(" Is \"pcmanfm --desktop\" running?"));
}
