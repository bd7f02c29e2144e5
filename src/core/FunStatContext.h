#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;
class QLocale;

// Function statuses, ordered by severity; 2 and above is a failure.
enum TFunStatus : qint32 {
    fsPerfect = 0,
    fsWarning = 1,
    fsError = 2,
    fsBeginFunctionError = 3,
    fsPanic = 4,
    fsCatastrophe = 5,
};

// The record of where a failure arose and where it was shown; the program's own thread has the
// one that every window action reads.
class TFunStatContext {
public:
    // Raise context
    qint32 Status = fsPerfect;
    QString RaiseFile;
    QString RaiseFunction;
    qint32 RaiseLine = 0;
    QString Description;
    QString Parameter1;
    QString Parameter2;
    quint32 SystemErrorCode = 0;
    // Show context
    QString ShowFile;
    QString ShowFunction;
    qint32 ShowLine = 0;
    // User info
    qint32 UserCode = 0;
    QString UserText;
    qint32 UserInt = 0;
    double UserReal = 0.0;

    TFunStatContext() = default;
    TFunStatContext(const TFunStatContext& other);
    // Copies the raise context and the user info; the show context stays.
    TFunStatContext& operator=(const TFunStatContext& other);

    void Reset(qint32 status);
    void ResetUserInfo();
    void BeginFunction(const QString& file, const QString& function, qint32 line);
    void Set(const QString& file, const QString& function, qint32 line, qint32 status,
             const QString& description, const QString& parameter1, const QString& parameter2,
             quint32 systemErrorCode);
    void SetShowContext(const QString& file, const QString& function, qint32 line);

    bool Failed() const { return Status >= fsError; }

    static QString GetStatusText(qint32 status);
    QString GetReportText() const;
    bool Show(const QString& failureMessage, bool* noMoreErrors = nullptr) const;

    // Reached for every exception that escapes an event handler.
    static void OnApplicationException(const QString& message);
};

// One per thread: the wallpaper builds of several monitors may load pictures side by side.
extern thread_local TFunStatContext FunStatContext;

// The file name of a source path, without its directories.
QString SourceFileName(const char* path);

// The report's time text: long date, " (", day of the year, ") | ", long time with ":" between
// its fields, " (", whole 100-second units since midnight, ")".
QString ReportTimeText(const QDateTime& now, const QLocale& locale);
