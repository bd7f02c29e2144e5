/*
 * Compares a UTF-16 text with a Latin-1 one character by character, without making a folded copy
 * of either.
 */
#include "AsciiText.h"

namespace {
char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}
} // namespace

bool SameTextAscii(QStringView text, QLatin1String other) {
    if (text.size() != other.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t a = text[i].unicode();
        // The cast keeps 0xE9 at 233 where char is signed; it would otherwise turn negative and
        // widen to 0xFFE9.
        const char16_t b = static_cast<unsigned char>(other[i].toLatin1());
        if (AsciiLower(a) != AsciiLower(b))
            return false;
    }
    return true;
}
