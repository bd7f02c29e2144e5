#include "LocalFileUri.h"

#include <QUrl>

QString LocalFileUri(const QString& path) {
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}
