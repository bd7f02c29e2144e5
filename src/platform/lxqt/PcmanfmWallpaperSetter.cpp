#include "PcmanfmWallpaperSetter.h"

#include "HelperProgram.h"

#include <QFile>
#include <QFileInfo>

namespace {
// A symbolic link always shows the file's current contents, however the file was rewritten.
bool MakeLink(const QString& target, const QString& link, QString* error) {
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == QFileInfo(target).absoluteFilePath())
        return true;
    if ((info.exists() || info.isSymLink()) && !QFile::remove(link)) {
        *error = QStringLiteral("Cannot replace %1.").arg(link);
        return false;
    }
    if (!QFile::link(target, link)) {
        *error = QStringLiteral("Cannot make the link %1.").arg(link);
        return false;
    }
    return true;
}
} // namespace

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

QString TPcmanfmWallpaperSetter::RefreshLinkPath(const QString& bmpPath) {
    const QFileInfo info(bmpPath);
    return info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
           QStringLiteral("-refresh.") + info.suffix();
}

bool TPcmanfmWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    if (m_flavour == TFlavour::Lxqt) {
        // Kept after use: pcmanfm-qt reads it later, when its turn in its queue comes.
        const QString link = RefreshLinkPath(bmpPath);
        QString reason;
        if (!MakeLink(bmpPath, link, &reason) ||
            !RunHelperProgram(Program(), Arguments(link), &reason)) {
            if (error)
                *error = reason;
            return false;
        }
    }
    return RunHelperProgram(Program(), Arguments(bmpPath), error);
}
