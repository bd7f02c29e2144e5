#pragma once

#include <QString>
#include <QStringList>

// Runs a desktop's helper program directly (never through a shell) and waits for it. False
// with the reason when it cannot start, times out, crashes or exits with a non-zero code.
bool RunHelperProgram(const QString& program, const QStringList& arguments, QString* error,
                      int timeoutMs = 15000);
