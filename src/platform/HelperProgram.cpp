#include "HelperProgram.h"

#include "FailWith.h"

#include <QProcess>

namespace {
// What the program said about its failure, on one line and short enough for a message.
QString ErrorOutput(QProcess& process) {
    QString text = QString::fromLocal8Bit(process.readAllStandardError()).simplified();
    if (text.isEmpty())
        text = QString::fromLocal8Bit(process.readAllStandardOutput()).simplified();
    if (text.size() > 400)
        text = text.left(400) + QStringLiteral("...");
    return text;
}
} // namespace

bool RunHelperProgram(const QString& program, const QStringList& arguments, QString* error,
                      int timeoutMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        return FailWith(error,
                        QStringLiteral("Cannot start %1: %2.").arg(program, process.errorString()));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return FailWith(error, QStringLiteral("%1 did not finish within %2 seconds.")
                                   .arg(program)
                                   .arg(timeoutMs / 1000));
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return FailWith(error, QStringLiteral("%1 crashed.").arg(program));
    if (process.exitCode() != 0) {
        QString reason =
            QStringLiteral("%1 exited with code %2").arg(program).arg(process.exitCode());
        const QString output = ErrorOutput(process);
        if (!output.isEmpty())
            reason += QStringLiteral(": ") + output;
        return FailWith(error, reason + QLatin1Char('.'));
    }
    if (error)
        error->clear();
    return true;
}
