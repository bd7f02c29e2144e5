#pragma once

#include <QString>
#include <QUrl>

// The local file a dropped URL names.
struct TDroppedPath {
    QString Path;         // empty when the URL names no local file
    bool NotUtf8 = false; // then Path is only a readable spelling, for messages
};

// The program holds paths as Unicode text: a name whose bytes are not UTF-8 has no spelling
// there that names the file again (decoded, it would name its parent folder, or nothing), so
// it comes back marked instead.
TDroppedPath LocalPathOfDrop(const QUrl& url);
