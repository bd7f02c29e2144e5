#pragma once

#include <QObject>
#include <QStringList>

class QProcess;
class QTimer;

// Runs a desktop's helper program directly (never through a shell) without waiting for it.
// Finished tells how it ended: false with the reason when it cannot start, does not finish
// within the time limit (it is then killed), crashes or exits with a non-zero code. Its output
// is read as it comes and only its start kept, however much it prints.
class THelperProgram final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~THelperProgram() override;

    // Starts the program; the previous one, if it still runs, is killed unanswered.
    void Start(const QString& program, const QStringList& arguments, int timeoutMs);

signals:
    void Finished(bool ok, const QString& error);

private:
    void Collect();
    void Exited(int exitCode, int exitStatus);
    void TimedOut();
    void Answer(bool ok, const QString& error);
    void Forget();

    QProcess* m_process = nullptr; // the running one; it owns its time limit
    QTimer* m_timer = nullptr;
    QString m_program;
    int m_timeoutMs = 0;
    QByteArray m_errorOutput;
    QByteArray m_output;
};
