/*
 * Reads the entry group of a desktop file into an ordered key list and writes that list back as
 * text. Parse checks the text line by line and unescapes each value it keeps; ToText escapes them
 * again, so Value and Set deal in plain strings. Groups after the first are checked for form but
 * not kept, and neither are comments, so ToText gives the entry group alone.
 */
#include "DesktopEntry.h"

#include "FailWith.h"

#include <QStringList>

namespace {
const QString Group = QStringLiteral("Desktop Entry");

// Checks only which characters occur, not their order or whether brackets pair up. An empty key,
// as in the line "=x", is refused.
bool IsValidKey(const QString& key) {
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                           (c >= u'0' && c <= u'9') || c == u'-';
        // Localised keys: "Name[de_DE@euro]".
        if (!plain && c != u'[' && c != u']' && c != u'_' && c != u'@' && c != u'.')
            return false;
    }
    return true;
}
} // namespace

QString EscapeDesktopString(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Backslashes are doubled so that a literal backslash followed by n does not read back as
        // a line break. Line breaks must be escaped because Parse splits the text at them.
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\t')
            text += QStringLiteral("\\t");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else if (c == u' ' && i == 0) // a leading space would be dropped by readers
            text += QStringLiteral("\\s");
        else
            text += c;
    }
    return text;
}

QString UnescapeDesktopString(const QString& text) {
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            value += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == u's')
            value += u' ';
        else if (next == u'n')
            value += u'\n';
        else if (next == u't')
            value += u'\t';
        else if (next == u'r')
            value += u'\r';
        else if (next == u'\\')
            value += u'\\';
        else // not an escape of the format: kept as written
            value += QStringView(text).mid(i - 1, 2);
    }
    return value;
}

// Starts from an empty list. After a failure the keys read before the bad line are still held, so
// the result must be checked before they are used.
bool TDesktopEntry::Parse(const QString& text, QString* error) {
    m_keys.clear();
    bool seenGroup = false;
    bool inEntryGroup = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        // Accepts files with CR LF line ends. Only this one character is cut from the line itself,
        // so trailing spaces stay part of the value.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("line %1").arg(n + 1);
        if (trimmed.startsWith(u'[')) {
            if (!trimmed.endsWith(u']'))
                return FailWith(error, where + QStringLiteral(": broken group header"));
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            // The entry group comes first; other groups (actions) are not ours.
            if (!seenGroup && name != Group)
                return FailWith(error, QStringLiteral("the first group is not [Desktop Entry]"));
            // Only the first group can be the entry group. A second [Desktop Entry] counts as a
            // foreign group, and its keys are skipped instead of clashing with the first ones.
            inEntryGroup = name == Group && !seenGroup;
            seenGroup = true;
            continue;
        }
        if (!seenGroup)
            return FailWith(error, where + QStringLiteral(": a key before [Desktop Entry]"));
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return FailWith(error, where + QStringLiteral(": not a key=value line"));
        const QString key = line.left(equals).trimmed();
        if (!IsValidKey(key))
            return FailWith(error, where + QStringLiteral(": invalid key name"));
        // Placed after the form checks, so a malformed line in a foreign group still fails the
        // parse, while a key given twice there does not.
        if (!inEntryGroup)
            continue;
        if (Contains(key))
            return FailWith(error, where + QStringLiteral(": key ") + key +
                                       QStringLiteral(" given twice"));
        // Blanks after the equals sign are dropped before unescaping, so a leading space written
        // as "\s" survives: "Name=  \sA" gives " A".
        QString raw = line.mid(equals + 1);
        while (!raw.isEmpty() && (raw.at(0) == u' ' || raw.at(0) == u'\t'))
            raw.remove(0, 1);
        m_keys.append({key, UnescapeDesktopString(raw)});
    }
    if (!seenGroup)
        return FailWith(error, QStringLiteral("no [Desktop Entry] group"));
    return true;
}

QString TDesktopEntry::ToText() const {
    QString text = QStringLiteral("[Desktop Entry]\n");
    for (const auto& [key, value] : m_keys)
        text += key + u'=' + EscapeDesktopString(value) + u'\n';
    return text;
}

bool TDesktopEntry::Contains(const QString& key) const {
    for (const auto& entry : m_keys)
        if (entry.first == key)
            return true;
    return false;
}

QString TDesktopEntry::Value(const QString& key) const {
    for (const auto& entry : m_keys)
        if (entry.first == key)
            return entry.second;
    return QString();
}

// A key already present keeps its place in the file order. The key name is not checked here as it
// is in Parse.
void TDesktopEntry::Set(const QString& key, const QString& value) {
    for (auto& entry : m_keys)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    m_keys.append({key, value});
}
