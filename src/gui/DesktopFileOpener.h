#pragma once

#include <QString>
#include <QStringList>

// The desktop's way to open a file: its default application for a file alone (through the
// desktop's opener, with the file's URL as one argument), the program itself when there are
// arguments. No shell.
bool OpenFileOnDesktop(const QString& file, const QStringList& arguments, const QString& directory,
                       bool minimized, QString& reason);
