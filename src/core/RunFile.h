#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Opens a file in the user's default application, or starts a program with parameters; never
// through a shell. Returns false with the system's reason when nothing could be started.
using TFileOpener = std::function<bool(const QString& file, const QStringList& arguments,
                                       const QString& directory, bool minimized, QString& reason)>;
// The program's opener (the desktop's); tests hand in their own. Returns the previous one.
TFileOpener SetFileOpener(TFileOpener opener);

// Opens file: an empty name shows "The name of the file is empty." and runs nothing; an opener
// that fails records "Failed to run file." with the file name. The parameters are one argument
// when quoteParameters is set, else split as a command line is (no shell runs them).
// Reporting operation "RunFile".
void RunFile(const QString& file, const QString& parameters, const QString& directory,
             bool minimized, bool quoteParameters);
