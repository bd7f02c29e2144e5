/*
 * Puts itself in place of the current error presenter for its lifetime and turns shown errors into
 * log entries and warnings.
 */
#include "ErrorLogPresenter.h"

#include "ErrorLog.h"
#include "Logging.h"

TErrorLogPresenter::TErrorLogPresenter(QString logPath)
    : m_logPath(std::move(logPath)), m_previous(ErrorForm) {
    ErrorForm = this;
}

TErrorLogPresenter::~TErrorLogPresenter() {
    // Hands back the pointer found at construction, so nested presenters must end in reverse
    // order.
    ErrorForm = m_previous;
}

bool TErrorLogPresenter::ShowError(const QString&, const QString& failureMessage,
                                   const QString& report, bool* noMoreErrors) {
    const QString text = ErrorMemoText(failureMessage, report);
    qCWarning(lcOptions).noquote() << text;
    if (!WriteErrorLog(m_logPath, text))
        qCWarning(lcOptions).noquote() << "Cannot write the error log" << m_logPath;
    if (noMoreErrors)
        *noMoreErrors = false;
    return true;
}
