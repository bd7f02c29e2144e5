#pragma once

#include <QString>

// "Errors.log" in the settings folder (GetSettingsDirectory).
QString GetErrorLogPath();

// The error dialog's text, as the log keeps it: "DESCRIPTION", the failure message ("Failed to
// perform." when empty) and the report, which begins with its own line end.
QString ErrorMemoText(const QString& failureMessage, const QString& report);

// Appends one entry ("**********", the text, CR LF, "**********", CR LF) to the log at path,
// creating it when missing and emptying it first when it holds more than 10000 bytes.
// Returns success.
bool WriteErrorLog(const QString& path, const QString& text);
