#pragma once

#include <QByteArrayView>
#include <QLocale>

#include <array>

// For text made of printable ASCII characters alone, most locales collate character by
// character with letter case ignored: the order is that of the characters' ranks, compared
// one after the other. The ranks are found once per locale, and the claim is checked on every
// text of one and two such characters; a locale that joins ASCII letters (Czech "ch", Danish
// "aa") fails the check and has no ranks.
class TAsciiCollation {
public:
    // Null when the locale does not collate ASCII character by character.
    static const TAsciiCollation* For(const QLocale& locale);
    static bool IsPrintableAscii(QByteArrayView text);

    // 1.. for printable ASCII, upper and lower case sharing one; 0 for anything else.
    quint8 Rank(char c) const { return m_ranks[static_cast<unsigned char>(c) & 0x7F]; }

private:
    std::array<quint8, 128> m_ranks{};
};
