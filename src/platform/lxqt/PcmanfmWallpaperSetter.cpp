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
    QString reason;
    const bool ok =
        m_flavour == TFlavour::Lxqt ? SetLxqt(bmpPath, &reason) : SetLxde(bmpPath, &reason);
    if (error)
        *error = ok ? QString() : reason;
    return ok;
}

bool TPcmanfmWallpaperSetter::SetLxqt(const QString& bmpPath, QString* reason) const {
    // The link is kept after use: pcmanfm-qt reads it later, when its turn in its queue comes.
    const QString link = RefreshLinkPath(bmpPath);
    return MakeLink(bmpPath, link, reason) &&
           RunHelperProgram(Program(), Arguments(link), reason) &&
           RunHelperProgram(Program(), Arguments(bmpPath), reason);
}

bool TPcmanfmWallpaperSetter::SetLxde(const QString& bmpPath, QString* reason) const {
    // Without a running "pcmanfm --desktop" the call becomes that instance and never returns.
    if (RunHelperProgram(Program(), Arguments(bmpPath), reason, 5000))
        return true;
    *reason += QStringLiteral(" Is \"pcmanfm --desktop\" running?");
    return false;
}
