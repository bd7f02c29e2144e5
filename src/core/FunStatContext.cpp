#include "FunStatContext.h"

#include "Clock.h"
#include "Dialogs.h"
#include "ErrorPresenter.h"
#include "ProgramPath.h"
#include "SystemErrors.h"

#include <QLocale>
#include <QRegularExpression>

#include <cerrno>

TFunStatContext FunStatContext;
TErrorPresenter* ErrorForm = nullptr;

namespace {
const QString CRLF = QStringLiteral("\r\n");

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString BaseName(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The locale's long time format with ":" between hours, minutes and seconds.
QString LongTimeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression hourMinute(QStringLiteral("([hH]+)[^hHmsaApPt]+(m+)"));
    static const QRegularExpression minuteSecond(QStringLiteral("(m+)[^hHmsaApPt]+(s+)"));
    format.replace(hourMinute, QStringLiteral("\\1:\\2"));
    format.replace(minuteSecond, QStringLiteral("\\1:\\2"));
    return format;
}

QString TimeText(const QDateTime& now) {
    const QLocale locale = QLocale::system();
    const QDate date = now.date();
    const QTime time = now.time();
    const int dayOfYear = static_cast<int>(QDate(date.year(), 1, 1).daysTo(date)) + 1;
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    const int units = static_cast<int>(fraction * 864);
    return locale.toString(date, QLocale::LongFormat) + QStringLiteral(" (") +
           QString::number(dayOfYear) + QStringLiteral(") | ") +
           locale.toString(time, LongTimeFormat(locale)) + QStringLiteral(" (") +
           QString::number(units) + QLatin1Char(')');
}
} // namespace

QString SourceFileName(const char* path) { return BaseName(QString::fromLocal8Bit(path)); }

TFunStatContext::TFunStatContext(const TFunStatContext& other) { *this = other; }

TFunStatContext& TFunStatContext::operator=(const TFunStatContext& other) {
    if (this == &other)
        return *this;
    Status = other.Status;
    RaiseFile = other.RaiseFile;
    RaiseFunction = other.RaiseFunction;
    RaiseLine = other.RaiseLine;
    Description = other.Description;
    Parameter1 = other.Parameter1;
    Parameter2 = other.Parameter2;
    SystemErrorCode = other.SystemErrorCode;
    UserCode = other.UserCode;
    UserText = other.UserText;
    UserInt = other.UserInt;
    UserReal = other.UserReal;
    return *this;
}

void TFunStatContext::Reset(qint32 status) {
    Set(QString(), QString(), 0, status, QString(), QString(), QString(), 0);
}

void TFunStatContext::ResetUserInfo() {
    UserCode = 0;
    UserText.clear();
    UserInt = 0;
    UserReal = 0.0;
}

void TFunStatContext::BeginFunction(const QString& file, const QString& function, qint32 line) {
    Set(file, function, line, fsBeginFunctionError, QString(), QString(), QString(), 0);
}

void TFunStatContext::Set(const QString& file, const QString& function, qint32 line,
                          qint32 status, const QString& description, const QString& parameter1,
                          const QString& parameter2, quint32 systemErrorCode) {
    Status = status;
    RaiseFile = file;
    RaiseFunction = function;
    RaiseLine = line;
    Description = description;
    Parameter1 = parameter1;
    Parameter2 = parameter2;
    SystemErrorCode = systemErrorCode;
}

void TFunStatContext::SetShowContext(const QString& file, const QString& function, qint32 line) {
    ShowFile = file;
    ShowFunction = function;
    ShowLine = line;
}

QString TFunStatContext::GetStatusText(qint32 status) {
    switch (status) {
    case fsPerfect: return QStringLiteral("Perfect");
    case fsWarning: return QStringLiteral("Warning");
    case fsError: return QStringLiteral("Error");
    case fsBeginFunctionError: return QStringLiteral("Begin function error");
    case fsPanic: return QStringLiteral("Panic");
    case fsCatastrophe: return QStringLiteral("Catastrophe");
    default: return QStringLiteral("Unknown function status");
    }
}

QString TFunStatContext::GetReportText() const {
    QString text;
    try {
        text += CRLF + QStringLiteral("RAISE CONTEXT");
        text += CRLF + QStringLiteral("* Status: ") + GetStatusText(Status);
        if (Status == fsCatastrophe)
            text += QStringLiteral(": CATASTROPHIC FAILURE!!! It is highly recommended to "
                                   "terminate the program immediately!");
        text += CRLF + QStringLiteral("* File: ") + Quoted(BaseName(RaiseFile));
        text += CRLF + QStringLiteral("* Function: ") + Quoted(RaiseFunction);
        text += CRLF + QStringLiteral("* Line: ") + QString::number(RaiseLine);
        text += CRLF + QStringLiteral("* Description: ") + Quoted(Description);
        if (!Parameter1.isEmpty())
            text += CRLF + QStringLiteral("* Parameter 1: ") + Quoted(Parameter1);
        if (!Parameter2.isEmpty())
            text += CRLF + QStringLiteral("* Parameter 2: ") + Quoted(Parameter2);
        if (SystemErrorCode != 0) {
            text += CRLF + QStringLiteral("* System error code: ") +
                    QString::number(SystemErrorCode);
            text += CRLF + QStringLiteral("* System error description: ") +
                    Quoted(SystemErrorDescription(SystemErrorCode));
        }
        text += CRLF + CRLF + QStringLiteral("SHOW CONTEXT");
        text += CRLF + QStringLiteral("* File: ") + Quoted(BaseName(ShowFile));
        text += CRLF + QStringLiteral("* Function: ") + Quoted(ShowFunction);
        text += CRLF + QStringLiteral("* Line: ") + QString::number(ShowLine);
        text += CRLF + CRLF + QStringLiteral("INFO");
        text += CRLF + QStringLiteral("* Time: ") + TimeText(CurrentDateTime());
        text += CRLF + QStringLiteral("* Program: ") + GetProgramPath();
        text += CRLF + QStringLiteral("* Recursive attempts: ") +
                QString::number(ErrorForm ? ErrorForm->RecursionCounter() : 0);
        text += CRLF + CRLF + QStringLiteral("USER INFO");
        text += CRLF + QStringLiteral("* UserCode: ") + QString::number(UserCode);
        text += CRLF + QStringLiteral("* UserText: ") + UserText;
        text += CRLF + QStringLiteral("* UserInt: ") + QString::number(UserInt);
        text += CRLF + QStringLiteral("* UserReal: ") + QString::number(UserReal, 'g', 15);
    } catch (...) {
    }
    return text;
}

bool TFunStatContext::Show(const QString& failureMessage, bool* noMoreErrors) const {
    if (!ErrorForm) {
        if (noMoreErrors)
            *noMoreErrors = false;
        ShowMessageBox(QStringLiteral("Error"),
                       QStringLiteral("The error-dialog form is not created. You must create it."),
                       TMessageStyle::Plain);
        return false;
    }
    try {
        const QString report = GetReportText();
        const QString caption = GetStatusText(Status);
        return ErrorForm->ShowError(caption, failureMessage, report, noMoreErrors);
    } catch (...) {
        return false;
    }
}

void TFunStatContext::OnApplicationException(const QString& message) {
    const int code = errno;
    const QString file = SourceFileName(__FILE__);
    const QString function = QStringLiteral("TFunStatContext::OnApplicationException");
    const QString description = QStringLiteral("Unhandled error.") + CRLF + message;
    const int line = __LINE__;
    FunStatContext.Set(file, function, line, fsError, description, QString(), QString(),
                       static_cast<quint32>(code));
    FunStatContext.SetShowContext(file, function, line);
    FunStatContext.Show(description);
    FunStatContext.Reset(fsPerfect);
}
