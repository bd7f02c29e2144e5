#include "HelperProgram.h"

#include "Logging.h"

#include <QProcess>
#include <QTimer>

namespace {
// Enough of the output to explain a failure; the rest is read and dropped.
constexpr qsizetype KeptOutputBytes = 4096;

void Keep(QByteArray& kept, const QByteArray& chunk) {
    if (kept.size() < KeptOutputBytes)
        kept += chunk.left(KeptOutputBytes - kept.size());
}

// What the program said about its failure, on one line and short enough for a message.
QString Explanation(const QByteArray& errorOutput, const QByteArray& output) {
    QString text = QString::fromLocal8Bit(errorOutput).simplified();
    if (text.isEmpty())
        text = QString::fromLocal8Bit(output).simplified();
    if (text.size() > 400)
        text = text.left(400) + QStringLiteral("...");
    return text;
}

QString Seconds(int milliseconds) {
    return QString::number(milliseconds / 1000.0);
}
} // namespace

THelperProgram::~THelperProgram() {
    // The process, a child, is killed and reaped with this object; unanswered.
    Forget();
}

void THelperProgram::Start(const QString& program, const QStringList& arguments, int timeoutMs) {
    if (m_process) {
        m_process->kill();
        Forget();
    }
    m_program = program;
    m_timeoutMs = timeoutMs;
    m_errorOutput.clear();
    m_output.clear();

    auto* process = new QProcess(this);
    m_process = process;
    // Whatever way it ends, the object goes once the process is reaped.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    connect(process, &QProcess::readyReadStandardError, this, &THelperProgram::Collect);
    connect(process, &QProcess::readyReadStandardOutput, this, &THelperProgram::Collect);
    connect(process, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { Exited(code, status); });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Answer(false,
                   QStringLiteral("Cannot start %1: %2.").arg(m_program, m_process->errorString()));
    });
    m_timer = new QTimer(process);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer); // a coarse one may end it early
    connect(m_timer, &QTimer::timeout, this, &THelperProgram::TimedOut);
    m_timer->start(timeoutMs);

    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments, QIODevice::ReadOnly);
}

void THelperProgram::Collect() {
    Keep(m_errorOutput, m_process->readAllStandardError());
    Keep(m_output, m_process->readAllStandardOutput());
}

void THelperProgram::Exited(int exitCode, int exitStatus) {
    Collect();
    if (exitStatus != QProcess::NormalExit)
        return Answer(false, QStringLiteral("%1 crashed.").arg(m_program));
    if (exitCode != 0) {
        QString reason = QStringLiteral("%1 exited with code %2").arg(m_program).arg(exitCode);
        const QString explanation = Explanation(m_errorOutput, m_output);
        if (!explanation.isEmpty())
            reason += QStringLiteral(": ") + explanation;
        return Answer(false, reason + QLatin1Char('.'));
    }
    Answer(true, QString());
}

void THelperProgram::TimedOut() {
    qCWarning(lcWallpaper).noquote() << m_program << "did not finish within" << Seconds(m_timeoutMs)
                                     << "seconds; killed, process id" << m_process->processId();
    m_process->kill();
    Answer(false, QStringLiteral("%1 did not finish within %2 seconds.")
                      .arg(m_program, Seconds(m_timeoutMs)));
}

void THelperProgram::Answer(bool ok, const QString& error) {
    Forget();
    emit Finished(ok, error);
}

void THelperProgram::Forget() {
    // Once per start: the process is left to end, and be reaped, on its own.
    if (!m_process)
        return;
    m_timer->stop();
    m_timer->disconnect(this);
    m_process->disconnect(this);
    m_process = nullptr;
    m_timer = nullptr;
}
