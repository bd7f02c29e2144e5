/*
 * Builds the text of an error report and appends it to a log file that is emptied once it has
 * grown past a limit. Failures, exceptions included, come back as false.
 */
#include "ErrorLog.h"

#include "AppendFile.h"
#include "SettingsDirectory.h"
#include "SystemErrors.h"

#include <QByteArray>

#include <cerrno>

namespace {
constexpr qint64 MaxLogSize = 10000;
} // namespace

QString GetErrorLogPath() {
    return GetSettingsDirectory() + QStringLiteral("Errors.log");
}

QString ErrorMemoText(const QString& failureMessage, const QString& report) {
    return QStringLiteral("DESCRIPTION\r\n") +
           (failureMessage.isEmpty() ? QStringLiteral("Failed to perform.") : failureMessage) +
           QStringLiteral("\r\n") + report;
}

bool WriteErrorLog(const QString& path, const QString& text) {
    try {
        const QByteArray entry =
            (QStringLiteral("**********") + text + QStringLiteral("\r\n**********\r\n")).toUtf8();
        errno = 0;
        TAppendFile file(path);
        if (!file.IsOpen() || LastErrorFailedOnOpen())
            return false;
        const qint64 size = file.Size();
        if (size < 0)
            return false;
        // Checked before the append, so a log of 9990 bytes is kept and may end up above the limit
        // until the next entry.
        if (size > MaxLogSize && !file.Truncate())
            return false;
        const bool written = file.WriteAll(entry);
        // Closed even after a failed write; a failing close counts as failure too.
        const bool closed = file.Close();
        return written && closed && !LastErrorFailed();
    } catch (...) {
        return false;
    }
}
