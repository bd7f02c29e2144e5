#include "PcmanfmWallpaperSetter.h"

#include "HelperProgram.h"
#include "RefreshLink.h"

QString TPcmanfmWallpaperSetter::Name() const {
    return m_flavour == TFlavour::Lxqt ? QStringLiteral("LXQt") : QStringLiteral("LXDE");
}

QString TPcmanfmWallpaperSetter::Program() const {
    return m_flavour == TFlavour::Lxqt ? QStringLiteral("pcmanfm-qt") : QStringLiteral("pcmanfm");
}

QStringList TPcmanfmWallpaperSetter::Arguments(const QString& bmpPath) {
    // One argument with "=": a path beginning with "-" cannot pass for an option.
    return {QStringLiteral("--set-wallpaper=") + bmpPath};
}

bool TPcmanfmWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    QString reason;
    const bool ok =
        m_flavour == TFlavour::Lxqt ? SetLxqt(bmpPath, &reason) : SetLxde(bmpPath, &reason);
    if (error)
        *error = ok ? QString() : reason;
    return ok;
}

bool TPcmanfmWallpaperSetter::SetLxqt(const QString& bmpPath, QString* reason) const {
    // The link is kept after use: pcmanfm-qt reads it later, when its turn in its queue comes.
    return MakeRefreshLink(bmpPath, reason) &&
           RunHelperProgram(Program(), Arguments(RefreshLinkPath(bmpPath)), reason) &&
           RunHelperProgram(Program(), Arguments(bmpPath), reason);
}

bool TPcmanfmWallpaperSetter::SetLxde(const QString& bmpPath, QString* reason) const {
    // Without a running "pcmanfm --desktop" the call becomes that instance and never returns.
    if (RunHelperProgram(Program(), Arguments(bmpPath), reason, 5000))
        return true;
    *reason += QStringLiteral(" Is \"pcmanfm --desktop\" running?");
    return false;
}
