#pragma once

#include <QString>
#include <QStringList>

// The command line of a desktop entry's Exec key (before the string escaping of the file):
// arguments apart by spaces; one that holds a reserved character is put in double quotes,
// where '"', '`', '$' and '\' take a backslash; '%' is written "%%".
QString QuoteExecArgument(const QString& argument);
QString JoinExecLine(const QStringList& arguments);
// The arguments of an Exec value; "%%" becomes "%" and field codes such as "%f" or "%U" (which
// expand to nothing without files) are dropped. False, with the reason, when a quote is open.
bool SplitExecLine(const QString& exec, QStringList* arguments, QString* error = nullptr);

// The arguments text of a shortcut uses the same quoting, '%' left as it is.
QString JoinArgumentsText(const QStringList& arguments);
bool SplitArgumentsText(const QString& text, QStringList* arguments, QString* error = nullptr);
