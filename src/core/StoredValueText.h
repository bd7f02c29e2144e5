#pragma once

#include <QString>

// A value of a settings file is the rest of its line. A value that holds a line break or a NUL,
// or that starts with a double quote, is written in double quotes with backslash escapes (\r,
// \n, \0, \\, \"); any other value is written as it is, so files written before read the same.
QString StoredValueText(const QString& value);
// The value a line's text after its "=" stands for: the unescaped text of a well-formed quoted
// value with at least one escape (every quoted value written has one), otherwise the text as it
// stands.
QString StoredValueFromText(const QString& text);
