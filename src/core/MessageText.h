#pragma once

#include <QString>

// The longest piece of a value that a message quotes: the error dialog takes minutes to lay out
// a megabyte of text.
constexpr qsizetype MaxQuotedLength = 300;

// The value as a message quotes it: whole up to MaxQuotedLength characters, else its start
// followed by "…".
QString ValueForMessage(const QString& value);
