/*
 * Converts between argument lists and one quoted command line, in both directions. Quote and Split
 * are two halves of one format: what Quote escapes, Split takes back. The percent flag separates
 * the two public variants, Exec values where '%' introduces a field code and plain arguments text
 * where it is an ordinary character.
 */
#include "ExecLine.h"

#include "FailWith.h"

namespace {
bool IsReserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

bool IsEscapedInQuotes(QChar c) {
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

bool IsFieldCode(QChar c) {
    return QStringLiteral("fFuUdDnNickvm").contains(c);
}

// Scans once to decide on quotes and again to write, since the opening quote comes before the
// character that calls for it. An empty argument is quoted, or it would vanish between the spaces.
// With percent, 50% $x becomes "50%% \$x".
QString Quote(const QString& argument, bool percent) {
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || IsReserved(c);
    QString text;
    if (quote)
        text += u'"';
    for (const QChar c : argument) {
        if (quote && IsEscapedInQuotes(c))
            text += u'\\';
        text += c;
        if (percent && c == u'%')
            text += u'%';
    }
    if (quote)
        text += u'"';
    return text;
}

QString Join(const QStringList& arguments, bool percent) {
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(Quote(argument, percent));
    return quoted.join(u' ');
}

// With percent, the line a "" %f 50%% gives three arguments: a, an empty one and 50%. The empty
// quotes clear onlyFieldCodes and so survive finish, while %f leaves it set and is dropped.
bool Split(const QString& line, bool percent, QStringList* arguments, QString* error) {
    arguments->clear();
    QString current;
    bool started = false; // an argument has begun, maybe as an empty pair of quotes
    bool inQuotes = false;
    bool onlyFieldCodes = true;
    auto finish = [&] {
        // An argument that was only field codes expands to nothing.
        if (started && !(percent && onlyFieldCodes && current.isEmpty()))
            arguments->append(current);
        current.clear();
        started = false;
        onlyFieldCodes = true;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!inQuotes && (c == u' ' || c == u'\t' || c == u'\n')) {
            finish();
            continue;
        }
        if (!started)
            started = true;
        if (c == u'"') {
            inQuotes = !inQuotes;
            onlyFieldCodes = false;
            continue;
        }
        // Outside quotes, or before a character that needs no escape, a backslash is kept as text.
        if (inQuotes && c == u'\\' && i + 1 < line.size() && IsEscapedInQuotes(line.at(i + 1))) {
            current += line.at(++i);
            onlyFieldCodes = false;
            continue;
        }
        // An unknown code such as %z, or a '%' at the end, falls through and is kept.
        if (percent && c == u'%' && i + 1 < line.size()) {
            const QChar next = line.at(i + 1);
            if (next == u'%') {
                current += u'%';
                onlyFieldCodes = false;
                ++i;
                continue;
            }
            if (IsFieldCode(next)) {
                ++i;
                continue;
            }
        }
        current += c;
        onlyFieldCodes = false;
    }
    if (inQuotes)
        return FailWith(error, QStringLiteral("a quote is not closed"));
    finish();
    return true;
}
} // namespace

QString QuoteExecArgument(const QString& argument) {
    return Quote(argument, true);
}

QString JoinExecLine(const QStringList& arguments) {
    return Join(arguments, true);
}

bool SplitExecLine(const QString& exec, QStringList* arguments, QString* error) {
    return Split(exec, true, arguments, error);
}

QString JoinArgumentsText(const QStringList& arguments) {
    return Join(arguments, false);
}

bool SplitArgumentsText(const QString& text, QStringList* arguments, QString* error) {
    return Split(text, false, arguments, error);
}
