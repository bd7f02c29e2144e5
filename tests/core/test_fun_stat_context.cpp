/*
 * Covers the path of a failure from the place where it is raised to the report the user sees. An
 * operation records its outcome in the global FunStatContext, a calling operation may adopt that
 * failure, and showing it passes a report text to the error presenter and clears the global
 * status. Because that context is shared, the fixture resets it and fixes the clock before each
 * test. Other tests use local contexts to pin down the exact report text, the copy rules and the
 * time format.
 */
#include "Clock.h"
#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FunStatContext.h"
#include "Operation.h"
#include "ProgramPath.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace {
// 7 March is day 31 + 28 + 7 = 66. The time is 50709 seconds after midnight, which the report
// shows as 507 whole hundreds.
const QDateTime FixedNow(QDate(2025, 3, 7), QTime(14, 5, 9));

class FunStatContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The long time format carries the zone's name.
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ variable.
        tzset();
    }
    void SetUp() override {
        // Reset clears the raise context only, so the user info and the show context need calls of
        // their own. Without all three, values from an earlier test would appear in later reports.
        FunStatContext.Reset(fsPerfect);
        FunStatContext.ResetUserInfo();
        FunStatContext.SetShowContext(QString(), QString(), 0);
        SetClockForTesting([] { return FixedNow; });
    }
    // The clock is process-wide, so the fixed time must not stay installed after the test.
    void TearDown() override { SetClockForTesting({}); }
};

// Puts a line break before each line, not after it. Pieces can therefore be joined directly, an
// empty string makes a blank line, and the text expected at the start of a report begins with a
// break.
QString Lines(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines)
        text += QStringLiteral("\r\n") + QString::fromUtf8(line);
    return text;
}

TEST_F(FunStatContextTest, ReportTextIsExact) {
    TFakeErrorPresenter presenter;
    // This number comes back in the report as the count of recursive attempts.
    presenter.recursionCounter = 2;
    TFunStatContext context;
    // The report keeps only the last part of the path, Pictures.cpp, and turns ENOENT into code 2
    // with its system text.
    context.Set(QStringLiteral("/home/dev/src/core/Pictures.cpp"),
                QStringLiteral("TMainForm::TimerTimer"), 42, fsError,
                QStringLiteral("Failed to get file size."), QStringLiteral("/pics/a b.jpg"),
                QStringLiteral("second"), ENOENT);
    // An empty function name is still printed, as a pair of quotes, unlike an empty parameter,
    // whose line is left out.
    context.SetShowContext(QStringLiteral("/home/dev/src/gui/MainForm.cpp"), QString(), 77);
    context.UserCode = 3;
    context.UserText = QStringLiteral("free text");
    context.UserInt = -4;
    // One third has no finite decimal form, so this fixes the output at 15 significant digits.
    context.UserReal = 1.0 / 3.0;

    // The program path depends on where the test binary lies, so it is inserted at run time
    // between the fixed parts.
    const QString expected =
        Lines({"RAISE CONTEXT", "* Status: Error", "* File: \"Pictures.cpp\"",
               "* Function: \"TMainForm::TimerTimer\"", "* Line: 42",
               "* Description: \"Failed to get file size.\"", "* Parameter 1: \"/pics/a b.jpg\"",
               "* Parameter 2: \"second\"", "* System error code: 2",
               "* System error description: \"No such file or directory\"", "", "SHOW CONTEXT",
               "* File: \"MainForm.cpp\"", "* Function: \"\"", "* Line: 77", "", "INFO",
               "* Time: Friday, 7 March 2025 (66) | 14:05:09 UTC (507)"}) +
        QStringLiteral("\r\n* Program: ") + GetProgramPath() +
        Lines({"* Recursive attempts: 2", "", "USER INFO", "* UserCode: 3", "* UserText: free text",
               "* UserInt: -4", "* UserReal: 0.333333333333333"});
    EXPECT_EQ(context.GetReportText(), expected);
}

TEST_F(FunStatContextTest, ReportLeavesOutEmptyDetails) {
    TFunStatContext context; // no error dialog: no recursive attempts
    context.Set(QStringLiteral("a.cpp"), QStringLiteral("F"), 1, fsError, QStringLiteral("Failed."),
                QString(), QString(), 0);
    const QString report = context.GetReportText();
    // The blank line must follow the description directly, which leaves no place for parameter or
    // system error lines.
    EXPECT_TRUE(report.contains(Lines({"* Description: \"Failed.\"", "", "SHOW CONTEXT"})));
    EXPECT_FALSE(report.contains(QStringLiteral("Parameter")));
    EXPECT_FALSE(report.contains(QStringLiteral("System error")));
    EXPECT_TRUE(report.contains(Lines({"* Recursive attempts: 0"})));
    EXPECT_TRUE(
        report.endsWith(Lines({"* UserCode: 0", "* UserText: ", "* UserInt: 0", "* UserReal: 0"})));

    // Each parameter line depends on its own text, so the second one appears without the first.
    context.Parameter2 = QStringLiteral("only the second");
    EXPECT_TRUE(context.GetReportText().contains(
        Lines({"* Description: \"Failed.\"", "* Parameter 2: \"only the second\"", ""})));
}

TEST_F(FunStatContextTest, StatusTexts) {
    const struct {
        qint32 status;
        const char* statusLine;
    } cases[] = {
        {0, "* Status: Perfect"},
        {1, "* Status: Warning"},
        {2, "* Status: Error"},
        {3, "* Status: Begin function error"},
        {4, "* Status: Panic"},
        {5, "* Status: Catastrophe: CATASTROPHIC FAILURE!!! It is highly recommended to "
            "terminate the program immediately!"},
        {7, "* Status: Unknown function status"},
        {-1, "* Status: Unknown function status"},
    };
    for (const auto& c : cases) {
        TFunStatContext context;
        context.Reset(c.status);
        // The closing line break makes the status line match to its end, so extra text after it
        // would fail.
        EXPECT_TRUE(context.GetReportText().startsWith(Lines({"RAISE CONTEXT", c.statusLine}) +
                                                       QStringLiteral("\r\n")))
            << c.status;
    }
}

TEST_F(FunStatContextTest, TimeTextFollowsTheLocaleWithColons) {
    const struct {
        const char* locale;
        QDateTime now;
        const char* time;
        int day;
        // Whole hundreds of seconds since midnight, cut off and not rounded: 00:01:40 is 100
        // seconds and gives 1, while 00:01:39.999 still gives 0.
        int units;
    } cases[] = {
        {"C", FixedNow, "14:05:09 UTC", 66, 507},
        {"C", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)), "23:59:59 UTC", 366, 863},
        {"C", QDateTime(QDate(2025, 1, 1), QTime(0, 1, 40)), "00:01:40 UTC", 1, 1},
        {"C", QDateTime(QDate(2025, 1, 1), QTime(0, 1, 39, 999)), "00:01:39 UTC", 1, 0},
        {"en_US", FixedNow, "2:05:09 PM UTC", 66, 507},
        {"fi_FI", FixedNow, "14:05:09 UTC", 66, 507}, // "H.mm.ss"
        {"da_DK", FixedNow, "14:05:09 UTC", 66, 507}, // "HH.mm.ss"
        {"zh_CN", FixedNow, "UTC 14:05:09", 66, 507}, // zone first
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        // The date part is taken from QLocale because its wording belongs to the locale data. The
        // time is literal text, so the change from dots to colons and the position of the zone are
        // really tested.
        const QString expected =
            locale.toString(c.now.date(), QLocale::LongFormat) + QStringLiteral(" (%1) | %2 (%3)")
                                                                     .arg(c.day)
                                                                     .arg(QString::fromUtf8(c.time))
                                                                     .arg(c.units);
        EXPECT_EQ(ReportTimeText(c.now, locale), expected) << c.locale;
    }
    // Spells out the whole text once, so the date part is also checked without the help of
    // QLocale.
    EXPECT_EQ(ReportTimeText(FixedNow, QLocale::c()),
              QStringLiteral("Friday, 7 March 2025 (66) | 14:05:09 UTC (507)"));
}

TEST_F(FunStatContextTest, CopyKeepsTheTargetsShowContext) {
    TFunStatContext source;
    source.Set(QStringLiteral("a.cpp"), QStringLiteral("A"), 1, fsError, QStringLiteral("d"),
               QStringLiteral("p1"), QStringLiteral("p2"), 5);
    source.SetShowContext(QStringLiteral("s.cpp"), QStringLiteral("S"), 9);
    source.UserCode = 1;
    source.UserText = QStringLiteral("u");
    source.UserInt = 2;
    source.UserReal = 2.5;
    TFunStatContext target;
    // The target gets its own show context before the assignment. Only then can the test tell a
    // kept value from a copied or empty one.
    target.SetShowContext(QStringLiteral("t.cpp"), QStringLiteral("T"), 8);

    // Takes over the status, raise context and user info, but not the place where the failure is
    // shown. A handler can therefore adopt a failure and still report its own location.
    target = source;
    EXPECT_EQ(target.Status, fsError);
    EXPECT_EQ(target.RaiseFile, QStringLiteral("a.cpp"));
    EXPECT_EQ(target.RaiseFunction, QStringLiteral("A"));
    EXPECT_EQ(target.RaiseLine, 1);
    EXPECT_EQ(target.Description, QStringLiteral("d"));
    EXPECT_EQ(target.Parameter1, QStringLiteral("p1"));
    EXPECT_EQ(target.Parameter2, QStringLiteral("p2"));
    EXPECT_EQ(target.SystemErrorCode, 5u);
    EXPECT_EQ(target.UserCode, 1);
    EXPECT_EQ(target.UserText, QStringLiteral("u"));
    EXPECT_EQ(target.UserInt, 2);
    EXPECT_EQ(target.UserReal, 2.5);
    EXPECT_EQ(target.ShowFile, QStringLiteral("t.cpp"));
    EXPECT_EQ(target.ShowFunction, QStringLiteral("T"));
    EXPECT_EQ(target.ShowLine, 8);

    // Reset and BeginFunction clear the raise context only.
    target.BeginFunction(QStringLiteral("b.cpp"), QStringLiteral("B"), 3);
    // The status stays a begin-function error until an outcome replaces it, so a function that
    // never finishes is noticed.
    EXPECT_EQ(target.Status, fsBeginFunctionError);
    EXPECT_EQ(target.RaiseFunction, QStringLiteral("B"));
    EXPECT_TRUE(target.Description.isEmpty() && target.Parameter1.isEmpty() &&
                target.Parameter2.isEmpty());
    EXPECT_EQ(target.SystemErrorCode, 0u);
    target.Reset(fsPerfect);
    EXPECT_TRUE(target.RaiseFile.isEmpty() && target.RaiseFunction.isEmpty());
    EXPECT_EQ(target.RaiseLine, 0);
    EXPECT_EQ(target.ShowFile, QStringLiteral("t.cpp"));
    EXPECT_EQ(target.UserText, QStringLiteral("u"));
}

// A reporting operation that fails by itself.
int g_calleeFailLine = 0;
// The status is a parameter so that the same callee can also end with a warning, which callers
// treat differently from an error.
void FailingCallee(qint32 status = fsError) {
    TOperation op(__FILE__, "TPictureList::Scan", __LINE__);
    op.Run(__LINE__, [&] {
        // The line is saved before it is passed on, so the test can rebuild the "Line" entry
        // without a fixed number.
        g_calleeFailLine = __LINE__;
        op.Fail(g_calleeFailLine, QStringLiteral("Failed to scan directory."),
                QStringLiteral("/pics"), QString(), ENOENT, status);
    });
    // Publishes the outcome in FunStatContext, where the caller's Adopt looks for it.
    op.Report();
}

void SucceedingCallee() {
    TOperation op(__FILE__, "TPictureList::Count", __LINE__);
    op.Run(__LINE__, [] {});
    op.Report();
}

TEST_F(FunStatContextTest, SuccessLeavesPerfectWithEmptyTexts) {
    // A stale failure is planted first. The success that follows must erase it, or a caller would
    // take the old error for a new one.
    FunStatContext.Set(QStringLiteral("old.cpp"), QStringLiteral("Old"), 5, fsError,
                       QStringLiteral("old failure"), QStringLiteral("p"), QString(), 2);
    SucceedingCallee();
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(FunStatContext.RaiseFile.isEmpty());
    EXPECT_TRUE(FunStatContext.RaiseFunction.isEmpty());
    EXPECT_TRUE(FunStatContext.Description.isEmpty());
    EXPECT_TRUE(FunStatContext.Parameter1.isEmpty());
    EXPECT_EQ(FunStatContext.RaiseLine, 0);
    EXPECT_EQ(FunStatContext.SystemErrorCode, 0u);
}

// Constructing the operation already writes the begin-function error with its file, function and
// line. Without a Run or Report, nothing replaces it.
TEST_F(FunStatContextTest, OperationThatNeverEndsLeavesBeginFunctionError) {
    { TOperation op(__FILE__, "TOptions::Load", 12); }
    EXPECT_EQ(FunStatContext.Status, fsBeginFunctionError);
    EXPECT_EQ(FunStatContext.RaiseFile, QStringLiteral("test_fun_stat_context.cpp"));
    EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("TOptions::Load"));
    EXPECT_EQ(FunStatContext.RaiseLine, 12);
}

TEST_F(FunStatContextTest, ShowingOperationShowsAdoptedFailureWithItsOwnShowContext) {
    TFakeErrorPresenter presenter;
    // Used for both Run and Show, so the report's show context can be compared with a known line.
    const int handlerLine = __LINE__;
    {
        TOperation op(__FILE__, "TMainForm::ScanButtonClick", __LINE__);
        op.Run(handlerLine, [&] {
            FailingCallee();
            // Adopt returns true when the callee left a failure, and the body then stops early.
            // The operation now carries the callee's raise context, which is why the report names
            // TPictureList::Scan and not the button handler.
            if (op.Adopt())
                return;
            ADD_FAILURE() << "the failure was not adopted";
        });
        op.Show(handlerLine, QStringLiteral("Failed to scan."));
    }
    // Must be fatal, because the next lines index the first element.
    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_EQ(presenter.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(presenter.shown[0].failureMessage, QStringLiteral("Failed to scan."));
    const QString report = presenter.shown[0].report;
    EXPECT_TRUE(report.startsWith(
        Lines({"RAISE CONTEXT", "* Status: Error", "* File: \"test_fun_stat_context.cpp\"",
               "* Function: \"TPictureList::Scan\""}) +
        QStringLiteral("\r\n* Line: %1").arg(g_calleeFailLine) +
        Lines({"* Description: \"Failed to scan directory.\"", "* Parameter 1: \"/pics\"",
               "* System error code: 2"})))
        << qPrintable(report);
    // The show context comes from the handler: its file and line, with an empty function name.
    EXPECT_TRUE(report.contains(
        Lines({"SHOW CONTEXT", "* File: \"test_fun_stat_context.cpp\"", "* Function: \"\""}) +
        QStringLiteral("\r\n* Line: %1\r\n").arg(handlerLine)))
        << qPrintable(report);

    // A shown failure is consumed.
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(FunStatContext.Description.isEmpty());
}

TEST_F(FunStatContextTest, WarningsAreNeitherAdoptedNorShown) {
    TFakeErrorPresenter presenter;
    TOperation op(__FILE__, "TMainForm::SizeLabelClick", __LINE__);
    // Starts as true, so a false result proves that Adopt really ran and declined.
    bool adopted = true;
    op.Run(__LINE__, [&] {
        FailingCallee(fsWarning);
        adopted = op.Adopt();
    });
    // The body itself did not fail, so no dialog appears and the callee's warning ends as a
    // perfect status.
    op.Show(__LINE__, QStringLiteral("Failed."));
    EXPECT_FALSE(adopted);
    EXPECT_TRUE(presenter.shown.isEmpty());
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
}

TEST_F(FunStatContextTest, ExceptionsBecomeErrors) {
    // The throw must stay on the very next line, since its number is computed from here. Anything
    // inserted between the two breaks the first case.
    const int throwLine = __LINE__ + 1;
    const auto throwWithSite = [] { TM_THROW(QStringLiteral("Bad value.")); };
    const struct {
        const char* name;
        std::function<void()> body;
        QString description;
        QString parameter1;
        QString parameter2;
    } cases[] = {
        {"TException with its throw site", throwWithSite,
         QStringLiteral("Unhandled exception: Bad value."),
         QStringLiteral("test_fun_stat_context.cpp"), QString::number(throwLine)},
        {"TException without message or site", [] { throw TException(QString()); },
         QStringLiteral("Unhandled exception: "), QString(), QStringLiteral("0")},
        {"std::exception", [] { throw std::runtime_error("disk gone"); },
         QStringLiteral("Unhandled exception: disk gone"), QString(), QStringLiteral("0")},
        {"anything else", [] { throw 42; }, QStringLiteral("Unhandled generic exception."),
         QString(), QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        // Differs from the 300 given to the constructor, so the check on RaiseLine shows that the
        // line passed to Run wins. The throw site goes into the two parameters instead, as file
        // name and line, or as an empty text and 0 when it is unknown.
        constexpr int handlerLine = 321;
        TOperation op(__FILE__, "TSkin::Load", 300);
        // Run catches whatever the body throws, even the plain int, and turns it into an error
        // status.
        op.Run(handlerLine, c.body);
        op.Report();
        EXPECT_EQ(FunStatContext.Status, fsError) << c.name;
        EXPECT_EQ(FunStatContext.RaiseFile, QStringLiteral("test_fun_stat_context.cpp"));
        EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("TSkin::Load")) << c.name;
        EXPECT_EQ(FunStatContext.RaiseLine, handlerLine) << c.name;
        EXPECT_EQ(FunStatContext.Description, c.description) << c.name;
        EXPECT_EQ(FunStatContext.Parameter1, c.parameter1) << c.name;
        EXPECT_EQ(FunStatContext.Parameter2, c.parameter2) << c.name;
        EXPECT_EQ(FunStatContext.SystemErrorCode, 0u) << c.name;
    }
}

TEST_F(FunStatContextTest, ShowBeforeTheErrorDialogExistsShowsAPlainBox) {
    // The test depends on no presenter being registered. With one present, Show would not take the
    // plain box path.
    ASSERT_EQ(ErrorForm, nullptr);
    TFakeDialogs dialogs;
    FunStatContext.Reset(fsError);
    // Starts as true because Show has to write false even when it can't show the real dialog.
    bool noMoreErrors = true;
    EXPECT_FALSE(FunStatContext.Show(QStringLiteral("Failed."), &noMoreErrors));
    EXPECT_FALSE(noMoreErrors);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("The error-dialog form is not created. You must create it."));
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Plain);
}

TEST_F(FunStatContextTest, ShowHandsOverTheDialogsAnswer) {
    TFakeErrorPresenter presenter;
    TFunStatContext context;
    context.Set(QStringLiteral("a.cpp"), QStringLiteral("A"), 1, fsCatastrophe, QStringLiteral("d"),
                QString(), QString(), 0);
    const struct {
        bool result;
        bool noMoreErrors;
    } answers[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& answer : answers) {
        presenter.result = answer.result;
        presenter.noMoreErrorsAnswer = answer.noMoreErrors;
        // The flag starts as the opposite of the expected answer, so it passes only if Show writes
        // it.
        bool flag = !answer.noMoreErrors;
        EXPECT_EQ(context.Show(QStringLiteral("Failed."), &flag), answer.result);
        EXPECT_EQ(flag, answer.noMoreErrors);
    }
    EXPECT_EQ(presenter.shown.last().caption, QStringLiteral("Catastrophe"));
    EXPECT_EQ(presenter.shown.last().report, context.GetReportText());
    // Show on a context leaves its status alone, whereas an operation's Show also clears the
    // global failure.
    EXPECT_EQ(context.Status, fsCatastrophe);
}

TEST_F(FunStatContextTest, ApplicationExceptionIsShownAndCleared) {
    TFakeErrorPresenter presenter;
    // Set right before the call, because other library calls may change errno. The handler picks
    // it up as system error code 13.
    errno = EACCES;
    TFunStatContext::OnApplicationException(QStringLiteral("boom"));
    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_EQ(presenter.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(presenter.shown[0].failureMessage, QStringLiteral("Unhandled error.\r\nboom"));
    const QString report = presenter.shown[0].report;
    EXPECT_TRUE(
        report.contains(Lines({"* File: \"FunStatContext.cpp\"",
                               "* Function: \"TFunStatContext::OnApplicationException\""})));
    // The name occurs twice because the handler is both the raise context and the show context.
    EXPECT_EQ(report.count(QStringLiteral("TFunStatContext::OnApplicationException")), 2);
    // The message contains a line break, so the quoted description runs over two lines of the
    // report.
    EXPECT_TRUE(report.contains(
        Lines({"* Description: \"Unhandled error.", "boom\"", "* System error code: 13"})));
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(FunStatContext.Description.isEmpty());
}
} // namespace
