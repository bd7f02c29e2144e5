/*
 * Records where and why a function failed, and turns that record into a report for the error
 * presenter. BeginFunction and Set fill the raise context, SetShowContext notes the place of
 * showing, and Show passes GetReportText's result to ErrorForm. SetShowContext has to run before
 * Show, or the report names an earlier place. The time helpers at the top serve the report's time
 * line, which uses the system locale with a fixed separator.
 */
#include "FunStatContext.h"

#include "Clock.h"
#include "Dialogs.h"
#include "ErrorPresenter.h"
#include "ProgramPath.h"
#include "SystemErrors.h"

#include <QList>
#include <QLocale>

#include <cerrno>

// One context per thread, so failures on different threads do not overwrite each other. ErrorForm
// below is one pointer shared by all threads.
thread_local TFunStatContext FunStatContext;
TErrorPresenter* ErrorForm = nullptr;

namespace {
constexpr QLatin1StringView CRLF("\r\n");

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
QString BaseName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// One piece of a Qt date-time format: a run of one format letter, or literal text.
struct TFormatToken {
    QString text;
    QChar letter; // null for literal text
};

bool IsTimeLetter(QChar c) {
    return QStringView(u"hHmszaApPt").contains(c);
}

// Cuts the format into runs whose texts, joined again, give the format back unchanged. HH 'h' mm
// becomes HH, a space, 'h', a space and mm; just HH and mm carry a letter, so the quoted h is not
// taken for an hour field.
QList<TFormatToken> SplitTimeFormat(const QString& format) {
    QList<TFormatToken> tokens;
    const qsizetype size = format.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        if (c == QLatin1Char('\'')) {
            // Quoted text runs to the closing quote; a doubled quote stands for one.
            while (end < size) {
                if (format.at(end) != QLatin1Char('\'')) {
                    ++end;
                } else if (end + 1 < size && format.at(end + 1) == QLatin1Char('\'')) {
                    // Steps over both quotes, or the first would end the literal early.
                    end += 2;
                } else {
                    ++end;
                    break;
                }
            }
        } else if (IsTimeLetter(c)) {
            while (end < size && format.at(end) == c)
                ++end;
        } else {
            while (end < size && format.at(end) != QLatin1Char('\'') &&
                   !IsTimeLetter(format.at(end)))
                ++end;
        }
        tokens.append({format.mid(i, end - i), IsTimeLetter(c) ? c : QChar()});
        i = end;
    }
    return tokens;
}

qsizetype NextLetterToken(const QList<TFormatToken>& tokens, qsizetype from) {
    for (qsizetype i = from; i < tokens.size(); ++i)
        if (!tokens.at(i).letter.isNull())
            return i;
    return -1;
}

// Replaces the text between the field at `first` and the next field with ":" when that next
// field is `next`; returns the index of the next field, or -1.
qsizetype JoinWithColon(QList<TFormatToken>& tokens, qsizetype first, QChar next) {
    // In the tokens HH, space, 'h', space, mm with first = 0, second is 4: the three between are
    // removed, a colon goes in at 1 and mm moves to 2, the index returned. Fields that touch have
    // nothing removed but still get the colon.
    const qsizetype second = NextLetterToken(tokens, first + 1);
    if (second < 0 || tokens.at(second).letter != next)
        return -1;
    tokens.remove(first + 1, second - first - 1);
    tokens.insert(first + 1, {QStringLiteral(":"), QChar()});
    return first + 2;
}

// The locale's long time format with ":" between hours, minutes and seconds, whatever the
// locale puts there ("H.mm.ss", "HH 'h' mm", ...).
QString LongTimeFormat(const QLocale& locale) {
    // Seconds are joined when minutes follow the hour. When another field, such as AM/PM, comes
    // between, the text there stays as the locale has it. Text after the last joined field is kept
    // too.
    QList<TFormatToken> tokens = SplitTimeFormat(locale.timeFormat(QLocale::LongFormat));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QChar letter = tokens.at(i).letter;
        if (letter == QLatin1Char('h') || letter == QLatin1Char('H')) {
            const qsizetype minute = JoinWithColon(tokens, i, QLatin1Char('m'));
            if (minute >= 0)
                JoinWithColon(tokens, minute, QLatin1Char('s'));
            break;
        }
    }
    QString format;
    for (const TFormatToken& token : tokens)
        format += token.text;
    return format;
}
} // namespace

// On 1 February at noon the day of the year is 32 and the unit count 43200000 / 100000 = 432, so
// the parentheses read (32) and (432).
QString ReportTimeText(const QDateTime& now, const QLocale& locale) {
    const QDateTime local = now.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Whole 100-second units since midnight: 0 to 863.
    const int units = time.msecsSinceStartOfDay() / 100000;
    return locale.toString(date, QLocale::LongFormat) + QStringLiteral(" (") +
           QString::number(date.dayOfYear()) + QStringLiteral(") | ") +
           locale.toString(time, LongTimeFormat(locale)) + QStringLiteral(" (") +
           QString::number(units) + QLatin1Char(')');
}

QString SourceFileName(const char* path) {
    return BaseName(QString::fromLocal8Bit(path));
}

TFunStatContext::TFunStatContext(const TFunStatContext& other) {
    *this = other;
}

// ShowFile, ShowFunction and ShowLine are not copied, so the target keeps its own show context. A
// new field that belongs to the failure must be added here, as the copy constructor relies on this
// operator too.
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

// Clears the raise context down to the given status; the show context and the user fields stay.
void TFunStatContext::Reset(qint32 status) {
    Set(QString(), QString(), 0, status, QString(), QString(), QString(), 0);
}

void TFunStatContext::ResetUserInfo() {
    UserCode = 0;
    UserText.clear();
    UserInt = 0;
    UserReal = 0.0;
}

// Starts from an error status: until a later Set or Reset changes it, the context reads as
// fsBeginFunctionError, so a function that leaves early without reporting success is not taken for
// a good one.
void TFunStatContext::BeginFunction(const QString& file, const QString& function, qint32 line) {
    Set(file, function, line, fsBeginFunctionError, QString(), QString(), QString(), 0);
}

void TFunStatContext::Set(const QString& file, const QString& function, qint32 line, qint32 status,
                          const QString& description, const QString& parameter1,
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
    case fsPerfect:
        return QStringLiteral("Perfect");
    case fsWarning:
        return QStringLiteral("Warning");
    case fsError:
        return QStringLiteral("Error");
    case fsBeginFunctionError:
        return QStringLiteral("Begin function error");
    case fsPanic:
        return QStringLiteral("Panic");
    case fsCatastrophe:
        return QStringLiteral("Catastrophe");
    default:
        return QStringLiteral("Unknown function status");
    }
}

// Builds the report section by section. An exception ends it early and the lines gathered so far
// are returned, so a failure while reporting does not hide the first one.
QString TFunStatContext::GetReportText() const {
    QString text;
    const auto line = [&text](const QString& content) {
        text += CRLF;
        text += content;
    };
    try {
        // Every line starts with CR LF, so the text begins with an empty line.
        line(QStringLiteral("RAISE CONTEXT"));
        QString status = QStringLiteral("* Status: ") + GetStatusText(Status);
        if (Status == fsCatastrophe)
            status += QStringLiteral(": CATASTROPHIC FAILURE!!! It is highly recommended to "
                                     "terminate the program immediately!");
        line(status);
        line(QStringLiteral("* File: ") + Quoted(BaseName(RaiseFile)));
        line(QStringLiteral("* Function: ") + Quoted(RaiseFunction));
        line(QStringLiteral("* Line: ") + QString::number(RaiseLine));
        line(QStringLiteral("* Description: ") + Quoted(Description));
        if (!Parameter1.isEmpty())
            line(QStringLiteral("* Parameter 1: ") + Quoted(Parameter1));
        if (!Parameter2.isEmpty())
            line(QStringLiteral("* Parameter 2: ") + Quoted(Parameter2));
        // Code 0 means no system error was recorded, so both lines are dropped.
        if (SystemErrorCode != 0) {
            line(QStringLiteral("* System error code: ") + QString::number(SystemErrorCode));
            line(QStringLiteral("* System error description: ") +
                 Quoted(SystemErrorDescription(SystemErrorCode)));
        }
        line(QString());
        line(QStringLiteral("SHOW CONTEXT"));
        line(QStringLiteral("* File: ") + Quoted(BaseName(ShowFile)));
        line(QStringLiteral("* Function: ") + Quoted(ShowFunction));
        line(QStringLiteral("* Line: ") + QString::number(ShowLine));
        line(QString());
        line(QStringLiteral("INFO"));
        line(QStringLiteral("* Time: ") + ReportTimeText(CurrentDateTime(), QLocale::system()));
        line(QStringLiteral("* Program: ") + GetProgramPath());
        line(QStringLiteral("* Recursive attempts: ") +
             QString::number(ErrorForm ? ErrorForm->RecursionCounter() : 0));
        line(QString());
        line(QStringLiteral("USER INFO"));
        line(QStringLiteral("* UserCode: ") + QString::number(UserCode));
        line(QStringLiteral("* UserText: ") + UserText);
        line(QStringLiteral("* UserInt: ") + QString::number(UserInt));
        // Fifteen significant digits show 0.1 as 0.1; seventeen would show 0.10000000000000001.
        line(QStringLiteral("* UserReal: ") + QString::number(UserReal, 'g', 15));
    } catch (...) {
    }
    return text;
}

bool TFunStatContext::Show(const QString& failureMessage, bool* noMoreErrors) const {
    // Without a presenter a plain message box stands in, and failureMessage and the report are not
    // shown.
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
        // ShowError may have thrown before setting the flag, so the caller gets a defined value.
        if (noMoreErrors)
            *noMoreErrors = false;
        return false;
    }
}

// Reports an exception that reached the application through the calling thread's FunStatContext,
// whose earlier failure is overwritten.
void TFunStatContext::OnApplicationException(const QString& message) {
    // Read first, as the string work below may change errno.
    const int code = errno;
    const QString file = SourceFileName(__FILE__);
    const QString function = QStringLiteral("TFunStatContext::OnApplicationException");
    const QString description = QStringLiteral("Unhandled error.") + CRLF + message;
    // Taken once so that the raise and show contexts name the same line.
    const int line = __LINE__;
    FunStatContext.Set(file, function, line, fsError, description, QString(), QString(),
                       static_cast<quint32>(code));
    FunStatContext.SetShowContext(file, function, line);
    FunStatContext.Show(description);
    // Leaves the thread's context clear, so later code does not see this error as its own.
    FunStatContext.Reset(fsPerfect);
}
