/*
 * Converts text to 32-bit integers in layers. HexFromDigits and DecimalFromText do the digit work
 * and change value only on success; TryIntFromText picks one by the "$" prefix, and IntFromText
 * turns its failure into an exception. The range-checking functions run that inside a TOperation,
 * so that their callers get a default value instead of the exception.
 */
#include "IntFromText.h"

#include "MessageText.h"
#include "Operation.h"

#include <limits>

namespace {
constexpr qint32 MinInt = std::numeric_limits<qint32>::min();
constexpr qint32 MaxInt = std::numeric_limits<qint32>::max();

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool HexFromDigits(QStringView digits, qint32& value) {
    if (digits.isEmpty())
        return false;
    quint64 result = 0;
    for (const QChar c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        result = result * 16 + static_cast<quint64>(digit);
        // Testing after each digit keeps result far below the 64-bit limit however long the text
        // is, and lets leading zeros through.
        if (result > 0xFFFFFFFFu)
            return false;
    }
    value = static_cast<qint32>(static_cast<quint32>(result));
    return true;
}

bool DecimalFromText(QStringView text, qint32& value) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return false;
    // The digits are gathered as a positive number, and the negative side reaches one further:
    // "-2147483648" passes, "2147483648" fails.
    const qint64 limit = negative ? -static_cast<qint64>(MinInt) : MaxInt;
    qint64 result = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return false;
        result = result * 10 + (u - u'0');
        if (result > limit)
            return false;
    }
    value = static_cast<qint32>(negative ? -result : result);
    return true;
}

} // namespace

QString ConversionErrorMessage(const QString& text) {
    return QLatin1Char('\'') + ValueForMessage(text) +
           QStringLiteral("' is not a valid integer value");
}

bool TryIntFromText(QStringView text, qint32& value) {
    if (!text.isEmpty() && text.front() == u'$')
        return HexFromDigits(text.mid(1), value);
    return DecimalFromText(text, value);
}

qint32 IntFromText(const QString& text) {
    qint32 value = 0;
    if (!TryIntFromText(text, value))
        TM_THROW(ConversionErrorMessage(text));
    return value;
}

bool TryIntFromStoredText(QStringView text, qint32& value) {
    // "0x1F" gives 31. A bare "0x" goes to the strict conversion, which fails at the "x"; "$1F" is
    // accepted there too.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return HexFromDigits(text.mid(2), value);
    return TryIntFromText(text, value);
}

bool CheckIntFromText(const QString& text, qint32 minimum, qint32 maximum, qint32& value,
                      qint32 defaultValue) {
    TOperation op(__FILE__, "CheckIntFromText", __LINE__);
    bool result = true;
    // Set before the conversion, so that an exception from IntFromText leaves the default in
    // place.
    value = defaultValue;
    op.Run(__LINE__, [&] {
        if (!text.isEmpty())
            value = IntFromText(text);
        // The default is tested too when text is empty: one outside the range is still handed
        // back, but with false.
        if (value < minimum || value > maximum) {
            value = defaultValue;
            result = false;
        }
    });
    if (op.Failed())
        result = false;
    op.Report();
    return result;
}

qint32 GetIntFromText(const QString& text, qint32 minimum, qint32 maximum, qint32 defaultValue) {
    TOperation op(__FILE__, "GetIntFromText", __LINE__);
    qint32 value = defaultValue;
    op.Run(__LINE__, [&] {
        if (!text.isEmpty())
            value = IntFromText(text);
        if (value < minimum || value > maximum)
            value = defaultValue;
    });
    op.Report();
    return value;
}

// With the full range the range test cannot fail, so 0 means an empty text, a conversion error or
// a real zero.
qint32 GetIntFromTextFullRange(const QString& text) {
    return GetIntFromText(text, MinInt, MaxInt, 0);
}
