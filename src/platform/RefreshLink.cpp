/*
 * Keeps a hidden symbolic link beside a file. For "/p/wall.bmp" the link is
 * "/p/.wall-refresh.bmp", with the suffix kept.
 */
#include "RefreshLink.h"

#include <QFile>
#include <QFileInfo>

QString RefreshLinkPath(const QString& file) {
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
           QStringLiteral("-refresh.") + info.suffix();
}

bool MakeRefreshLink(const QString& file, QString* error) {
    // A symbolic link always shows the file's current contents, however it was rewritten.
    const QString link = RefreshLinkPath(file);
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == QFileInfo(file).absoluteFilePath())
        return true;
    // exists() follows the link and is false when its target is gone, so isSymLink() is asked too;
    // a dangling link left in place would make QFile::link fail.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(link)) {
        *error = QStringLiteral("Cannot replace %1.").arg(link);
        return false;
    }
    if (!QFile::link(QFileInfo(file).absoluteFilePath(), link)) {
        *error = QStringLiteral("Cannot make the link %1.").arg(link);
        return false;
    }
    return true;
}
