/*
 * Shortens long values for messages, counting in UTF-16 units and keeping surrogate pairs whole.
 */
#include "MessageText.h"

QString ValueForMessage(const QString& value) {
    if (value.size() <= MaxQuotedLength)
        return value;
    qsizetype length = MaxQuotedLength;
    if (value[length - 1].isHighSurrogate())
        --length; // never half a character
    return value.left(length) + QChar(0x2026);
}
