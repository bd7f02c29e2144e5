#include "PcmanfmWallpaperSetter.h"

#include "HelperProgram.h"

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
    return RunHelperProgram(Program(), Arguments(bmpPath), error);
}
