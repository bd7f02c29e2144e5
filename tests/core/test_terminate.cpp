/*
 * Runs the terminate handler in a child process and checks the report it shows and its exit code
 * 1; the presenter registers itself as ErrorForm and copies what it is given to stderr, where the
 * death test matches it.
 */
#include "FakeErrorPresenter.h"
#include "Terminate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

namespace {
// Prints what reached the error dialog, so that the dying process's stderr shows it.
class TPrintingPresenter final : public TErrorPresenter {
public:
    TPrintingPresenter() { ErrorForm = this; }
    bool ShowError(const QString& caption, const QString& failureMessage, const QString& report,
                   bool*) override {
        const QString text =
            caption + QLatin1Char('|') + failureMessage + QLatin1Char('|') + report;
        // Line ends become slashes so that the pattern can match the whole report as one line.
        std::fputs(qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("/"))),
                   stderr);
        return true;
    }
    int RecursionCounter() const override { return 0; }
};

void TerminateWithDialog() {
    static TPrintingPresenter presenter;
    InstallTerminateHandler();
    std::terminate();
}

TEST(TerminateDeathTest, AbortIsShownAndEndsWithExitCode1) {
    // This style runs the test program anew for the child, so the handler and presenter exist
    // there and not in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        TerminateWithDialog(), ::testing::ExitedWithCode(1),
        "^Error\\|Abort intercepted\\./Program must be terminated\\.\\|/RAISE CONTEXT/"
        "\\* Status: Error/\\* File: \"Terminate\\.cpp\"/"
        "\\* Function: \"TerminateProgramFun\"/\\* Line: [0-9]+/"
        "\\* Description: \"Abort intercepted\\./Program must be terminated\\.\"//"
        "SHOW CONTEXT/\\* File: \"Terminate\\.cpp\"/\\* Function: \"TerminateProgramFun\"/");
}
} // namespace
