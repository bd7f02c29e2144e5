#pragma once

#include <QByteArray>
#include <QString>

// Text of files that are meant to be UTF-8 but may hold other bytes (names from an old
// archive). A byte that is not part of a valid UTF-8 sequence becomes the lone surrogate
// U+DC80..U+DCFF, which no valid UTF-8 decodes to, and is written back as that same byte: a
// round trip keeps every byte.
QString Utf8ToTextKeepingBytes(QByteArrayView bytes);
QByteArray TextToUtf8KeepingBytes(QStringView text);
