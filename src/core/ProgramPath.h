#pragma once

#include <QString>
#include <QStringList>

// The running program file and its command line.
void SetProgramArguments(const QStringList& arguments);
QString GetProgramPath();
QString GetProgramDirectory(); // ends with "/"
QString GetProgramFileName();
QString GetProgramParameter(int n); // empty when absent
