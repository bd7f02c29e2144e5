#include "DroppedPath.h"

#include <QByteArray>

TDroppedPath LocalPathOfDrop(const QUrl& url) {
    TDroppedPath dropped;
    if (!url.isLocalFile())
        return dropped;
    dropped.Path = url.toLocalFile();
    // The percent escapes keep the name's bytes; the decoded text may already have lost them.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    dropped.NotUtf8 = !bytes.isValidUtf8();
    return dropped;
}
