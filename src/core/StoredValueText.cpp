/*
 * Converts values to and from a form that fits on one line. Plain values pass through unchanged
 * both ways, and anything that is not exactly what the writer would quote is read back literally.
 */
#include "StoredValueText.h"

namespace {
constexpr QChar Quote = u'"';
constexpr QChar Backslash = u'\\';

bool NeedsQuotes(const QString& value) {
    // A leading quote forces quoting, so the reader cannot mistake a literal value for a quoted
    // one: "a" with its quotes is written as "\"a\"".
    if (value.startsWith(Quote))
        return true;
    for (const QChar c : value)
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return true;
    return false;
}
} // namespace

QString StoredValueText(const QString& value) {
    if (!NeedsQuotes(value))
        return value;
    QString text;
    text.reserve(value.size() + 8);
    text += Quote;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\r':
            text += QLatin1String("\\r");
            break;
        case u'\n':
            text += QLatin1String("\\n");
            break;
        case u'\0':
            text += QLatin1String("\\0");
            break;
        case u'\\':
        case u'"':
            text += Backslash;
            text += c;
            break;
        default:
            text += c;
        }
    }
    text += Quote;
    return text;
}

QString StoredValueFromText(const QString& text) {
    if (text.size() < 2 || !text.startsWith(Quote) || !text.endsWith(Quote))
        return text;
    QString value;
    value.reserve(text.size() - 2);
    bool escaped = false;
    const qsizetype end = text.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = text[i];
        // A bare quote inside cannot come from the writer, which escapes each one.
        if (c == Quote)
            return text; // not written by us: taken as it stands
        if (c != Backslash) {
            value += c;
            continue;
        }
        // Steps to the escaped character. In "C:\" the backslash stands right before the closing
        // quote, with nothing left to escape, so the text is returned whole.
        if (++i == end)
            return text;
        escaped = true;
        switch (text[i].unicode()) {
        case u'r':
            value += u'\r';
            break;
        case u'n':
            value += u'\n';
            break;
        case u'0':
            value += u'\0';
            break;
        case u'\\':
        case u'"':
            value += text[i];
            break;
        default:
            return text;
        }
    }
    // Every value written in quotes has an escape, if only its own leading quote.
    return escaped ? value : text;
}
