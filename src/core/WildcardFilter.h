#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A ";"-separated list of wildcard patterns ("*" any run, "?" one character), matched
// against file names with letter case ignored. An empty filter matches every name.
class TWildcardFilter {
public:
    TWildcardFilter() = default;
    explicit TWildcardFilter(const QString& patterns);

    bool IsEmpty() const { return m_empty; }
    bool Matches(const QString& name) const;
    // name: a file name as the file system gives it (UTF-8 bytes), length bytes long.
    bool MatchesBytes(const char* name, qsizetype length) const;

private:
    struct TPattern {
        QByteArray Ascii;  // lower-case; used when the pattern is plain ASCII
        QByteArray Suffix; // lower-case tail of a "*tail" pattern without other wildcards
        QString Folded;    // case-folded; used when the pattern holds other characters
        bool IsSuffix = false;
        bool IsAscii = true;
    };

    QList<TPattern> m_patterns;
    bool m_empty = true;
};
