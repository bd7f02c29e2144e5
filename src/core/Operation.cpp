/*
 * Moves an operation's outcome between its own Local context and the global FunStatContext. The
 * constructors announce the function globally, while failures and caught exceptions are written to
 * Local alone. They reach the caller only when Report copies Local out; Show displays them instead
 * and leaves both contexts reset. An operation therefore needs one of these exits as its last
 * step.
 */
#include "Operation.h"

TException::TException(QString message, const char* file, int line)
    : m_message(std::move(message)), m_file(file ? SourceFileName(file) : QString()),
      m_line(file ? line : 0), m_what(m_message.toLocal8Bit().toStdString()) {}

TOperation::TOperation(const char* file, const char* function, int line) noexcept
    : m_file(SourceFileName(file)), m_function(QString::fromLatin1(function)) {
    FunStatContext.BeginFunction(m_file, m_function, line);
}

TOperation::TOperation(const QString& file, const QString& function, int line) noexcept
    : m_file(file), m_function(function) {
    FunStatContext.BeginFunction(m_file, m_function, line);
}

bool TOperation::Adopt() noexcept {
    if (!FunStatContext.Failed())
        return false;
    // Replaces whatever Local held; a callee that succeeded leaves it untouched.
    Local = FunStatContext;
    return true;
}

void TOperation::Fail(int line, const QString& description, const QString& parameter1,
                      const QString& parameter2, quint32 systemErrorCode, qint32 status) noexcept {
    Local.Set(m_file, m_function, line, status, description, parameter1, parameter2,
              systemErrorCode);
}

void TOperation::Report() noexcept {
    FunStatContext = Local;
}

void TOperation::Show(int handlerLine, const QString& failureMessage) noexcept {
    if (Local.Failed()) {
        Local.SetShowContext(m_file, QString(), handlerLine);
        Local.Show(failureMessage);
    }
    // Reset after showing, so that the caller does not find and show the same failure again.
    Local.Reset(fsPerfect);
    FunStatContext = Local;
}

void TOperation::RecordException(int handlerLine, const QString& message, const QString& file,
                                 int line) noexcept {
    // The context names the catching operation; the place of the throw travels in the two
    // parameters.
    Local.Set(m_file, m_function, handlerLine, fsError,
              QStringLiteral("Unhandled exception: ") + message, file, QString::number(line), 0);
}

void TOperation::RecordGenericException(int handlerLine) noexcept {
    Local.Set(m_file, m_function, handlerLine, fsError,
              QStringLiteral("Unhandled generic exception."), QString(), QStringLiteral("0"), 0);
}
