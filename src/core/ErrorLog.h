#pragma once

#include <QString>

// "Errors.log" in the settings folder (GetSettingsDirectory).
QString GetErrorLogPath();

// Appends one entry ("**********", the text, CR LF, "**********", CR LF) to the log at path,
// creating it when missing and emptying it first when it holds more than 10000 bytes.
// Returns success.
bool WriteErrorLog(const QString& path, const QString& text);
