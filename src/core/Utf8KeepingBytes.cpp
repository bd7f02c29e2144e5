/*
 * Turns bytes into text and back, with each byte that fits no UTF-8 sequence carried as one
 * char16_t, EscapeBase plus the byte. Both directions gather ordinary stretches from runStart on
 * and convert them whole, breaking only at an escape. For example, the bytes 41 E9 42 become A,
 * U+DCE9, B, and U+DCE9 minus EscapeBase gives E9 again.
 */
#include "Utf8KeepingBytes.h"

namespace {
constexpr char16_t EscapeBase = 0xDC00;

bool IsContinuation(uchar b, uchar low = 0x80, uchar high = 0xBF) {
    return b >= low && b <= high;
}

// The length of the valid UTF-8 sequence at bytes[i], or 0 when the byte starts none.
qsizetype SequenceLength(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<uchar>(bytes[i + k]); };
    const qsizetype left = bytes.size() - i;
    const uchar b = at(0);
    if (b < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so they all
    // fall through to 0.
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // No overlong forms and no encoded surrogates.
        const uchar low = b == 0xE0 ? 0xA0 : 0x80;
        const uchar high = b == 0xED ? 0x9F : 0xBF;
        return left >= 3 && IsContinuation(at(1), low, high) && IsContinuation(at(2)) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const uchar low = b == 0xF0 ? 0x90 : 0x80;
        const uchar high = b == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && IsContinuation(at(1), low, high) && IsContinuation(at(2)) &&
                       IsContinuation(at(3))
                   ? 4
                   : 0;
    }
    return 0;
}

// A low surrogate after a high one is half of a real character: U+10080 is D800 DC80 and must not
// be split.
bool IsEscapedByte(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF &&
           (i == 0 || !text[i - 1].isHighSurrogate());
}
} // namespace

QString Utf8ToTextKeepingBytes(QByteArrayView bytes) {
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = SequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(runStart, i - runStart));
        text += QChar(char16_t(EscapeBase + static_cast<uchar>(bytes[i])));
        // Just one byte is consumed, so the bytes after it are tested afresh as possible starts.
        runStart = ++i;
    }
    text += QString::fromUtf8(bytes.sliced(runStart));
    return text;
}

QByteArray TextToUtf8KeepingBytes(QStringView text) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsEscapedByte(text, i))
            continue;
        bytes += text.sliced(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(text[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    // An escape sets runStart to at least 1, so 0 means there was none.
    if (runStart == 0)
        return text.toUtf8();
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}
