/*
 * Parses a pattern list once and tests names against it, stopping at the first pattern that fits.
 * The constructor sorts each pattern into one of three kinds: a plain suffix, compared with the
 * end of the name; other ASCII, matched on the UTF-8 bytes; and the rest, matched on case-folded
 * text. Matches converts its name to UTF-8 and hands it to MatchesBytes, which picks the
 * comparison for each pattern.
 */
#include "WildcardFilter.h"

namespace {
// Bytes of multi-byte characters lie outside A to Z and pass unchanged.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Length of the UTF-8 sequence starting at s (a stray byte counts as one character).
qsizetype Utf8Step(const char* s, qsizetype left) {
    qsizetype n = 1;
    // The bound on n keeps the reads inside the name, which is given by length and need not end in
    // a null.
    while (n < left && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Greedy wildcard match with a single backtrack point; "?" takes one UTF-8 character.
bool MatchAscii(const QByteArray& pattern, const char* name, qsizetype length) {
    const char* p = pattern.constData();
    const qsizetype pl = pattern.size();
    qsizetype pi = 0, ni = 0, starP = -1, starN = 0;
    while (ni < length) {
        // The star is tested before equality, or a name holding a real * would use it up as an
        // ordinary character.
        if (pi < pl && p[pi] == '*') {
            starP = ++pi;
            starN = ni;
        } else if (pi < pl && p[pi] == '?') {
            ++pi;
            ni += Utf8Step(name + ni, length - ni);
        } else if (pi < pl && p[pi] == AsciiLower(name[ni])) {
            ++pi;
            ++ni;
        } else if (starP >= 0) {
            // On a mismatch the last star swallows one more character and matching resumes behind
            // it. With a*b and axbb, the b at index 2 leaves another b over, so starN moves to 3
            // and the last b fits.
            pi = starP;
            starN += Utf8Step(name + starN, length - starN);
            ni = starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so a* accepts a.
    while (pi < pl && p[pi] == '*')
        ++pi;
    return pi == pl;
}

bool MatchFolded(const QString& pattern, const QString& name) {
    qsizetype pi = 0, ni = 0, starP = -1, starN = 0;
    const qsizetype pl = pattern.size(), nl = name.size();
    // A surrogate pair counts as one character, both for ? and when the star moves on.
    auto step = [&](qsizetype i) { return name[i].isHighSurrogate() && i + 1 < nl ? 2 : 1; };
    while (ni < nl) {
        if (pi < pl && pattern[pi] == u'*') {
            starP = ++pi;
            starN = ni;
        } else if (pi < pl && pattern[pi] == u'?') {
            ++pi;
            ni += step(ni);
        } else if (pi < pl && pattern[pi] == name[ni]) {
            ++pi;
            ++ni;
        } else if (starP >= 0) {
            pi = starP;
            starN += step(starN);
            ni = starN;
        } else {
            return false;
        }
    }
    while (pi < pl && pattern[pi] == u'*')
        ++pi;
    return pi == pl;
}
} // namespace

TWildcardFilter::TWildcardFilter(const QString& patterns) {
    m_empty = patterns.isEmpty();
    for (const QString& text : patterns.split(u';', Qt::SkipEmptyParts)) {
        TPattern p;
        p.IsAscii = IsAscii(text);
        if (p.IsAscii) {
            p.Ascii = text.toLatin1();
            for (char& c : p.Ascii)
                c = AsciiLower(c);
            const QByteArray tail = p.Ascii.mid(1);
            // For *.jpg the tail is .jpg; a lone * gives an empty Suffix, which fits every name.
            p.IsSuffix = p.Ascii.startsWith('*') && !tail.contains('*') && !tail.contains('?');
            if (p.IsSuffix)
                p.Suffix = tail;
        } else {
            p.Folded = text.toCaseFolded();
        }
        m_patterns.append(p);
    }
}

bool TWildcardFilter::Matches(const QString& name) const {
    const QByteArray bytes = name.toUtf8();
    return MatchesBytes(bytes.constData(), bytes.size());
}

bool TWildcardFilter::MatchesBytes(const char* name, qsizetype length) const {
    if (m_empty)
        return true;
    QString folded; // made once, only for patterns beyond ASCII
    for (const TPattern& p : m_patterns) {
        if (p.IsSuffix) {
            const qsizetype n = p.Suffix.size();
            if (length < n)
                continue;
            const char* tail = name + length - n;
            qsizetype i = 0;
            while (i < n && AsciiLower(tail[i]) == p.Suffix[i])
                ++i;
            if (i == n)
                return true;
        } else if (p.IsAscii) {
            if (MatchAscii(p.Ascii, name, length))
                return true;
        } else {
            if (folded.isNull())
                folded = QString::fromUtf8(name, length).toCaseFolded();
            if (MatchFolded(p.Folded, folded))
                return true;
        }
    }
    return false;
}
