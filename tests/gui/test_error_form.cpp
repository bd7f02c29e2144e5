/*
 * Runs the error dialog in its real modal loop and answers it with code queued beforehand.
 * WhileShown comes first and ShowError second, because ShowError blocks until a button, Escape or
 * closing ends the dialog; its result and the optional flag then tell how that happened. Failures
 * reported by a TFunStatContext, and exceptions thrown in slots, arrive at the same form, which
 * the global ErrorForm points to. A failure that arrives while the dialog is open opens no second
 * one but is counted. Other tests cover the log file and the end of the process.
 */
#include "ErrorForm.h"
#include "FakeDialogs.h"
#include "FunStatContext.h"
#include "Operation.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {
// Begins with a line break, so the memo has an empty line between the message and RAISE CONTEXT.
const QString Report = QStringLiteral("\r\nRAISE CONTEXT\r\n* Status: Error");

class ErrorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        FunStatContext.Reset(fsPerfect);
        mainWindow.resize(600, 400);
        mainWindow.show();
    }

    template <class T> T* Child(const char* name) {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    QString Label() { return Child<QLabel>("RecursionLabel")->text(); }

    // Runs the action once the dialog's modal loop is running.
    void WhileShown(std::function<void()> action) {
        // A zero timer waits for the next event loop, here the dialog's own. The action must close
        // the dialog, or that loop goes on. Locals captured by reference stay valid because the
        // caller is still waiting when the action runs.
        QTimer::singleShot(0, &form, [this, action] {
            EXPECT_TRUE(form.isVisible());
            action();
        });
    }

    TFakeDialogs dialogs;
    QWidget mainWindow;
    // The form is a child of mainWindow and also a member. Declared last, it is destroyed first
    // and leaves its parent, which would otherwise delete it.
    TErrorForm form{&mainWindow};
};

TEST_F(ErrorFormTest, IsTheErrorDialogWhileItExists) {
    EXPECT_EQ(ErrorForm, &form);
    {
        TErrorForm second;
        EXPECT_EQ(ErrorForm, &second);
    }
    EXPECT_EQ(ErrorForm, nullptr);
    // Destroying second leaves the pointer null and does not go back to the first form, so it is
    // restored by hand.
    ErrorForm = &form;
}

TEST_F(ErrorFormTest, ControlsAndSize) {
    // 340 × 265, or wider where the captions need it in this style and font.
    EXPECT_EQ(form.size().expandedTo(QSize(340, 265)), form.size());
    EXPECT_EQ(form.height(), 265);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {
        {"OkayButton", "&Okay"},     {"OkayNoErrorsButton", "O&kay (no errors)"},
        {"CancelButton", "&Cancel"}, {"TerminateButton", "&Terminate application immediately"},
        {"LogButton", "&Log"},       {"HelpButton", "&Help"},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(Button(b.name)->text(), QString::fromUtf8(b.text));
    EXPECT_TRUE(Child<QPlainTextEdit>("MainMemo")->isReadOnly());
    EXPECT_EQ(Label(), QStringLiteral("Recursive attempts = None"));
}

TEST_F(ErrorFormTest, ShowsMessageAndReportUnderDescription) {
    const struct {
        QString failureMessage;
        QString shownMessage;
    } cases[] = {
        {QStringLiteral("Failed to load file."), QStringLiteral("Failed to load file.")},
        {QString(), QStringLiteral("Failed to perform.")},
    };
    for (const auto& c : cases) {
        const QString expected =
            QStringLiteral("DESCRIPTION\r\n") + c.shownMessage + QStringLiteral("\r\n") + Report;
        QString caption, shown;
        QWidget* focused = nullptr;
        QPoint offCentre;
        WhileShown([&] {
            offCentre = form.geometry().center() - mainWindow.geometry().center();
            caption = form.windowTitle();
            shown = Child<QPlainTextEdit>("MainMemo")->toPlainText();
            focused = form.focusWidget();
            Button("OkayButton")->click();
        });
        EXPECT_TRUE(form.ShowError(QStringLiteral("Panic"), c.failureMessage, Report, nullptr));
        EXPECT_EQ(caption, QStringLiteral("Panic"));
        EXPECT_EQ(form.MemoText(), expected);
        // The text widget returns \n as line end, whereas MemoText keeps \r\n.
        EXPECT_EQ(shown, QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(focused, Button("OkayButton"));
        EXPECT_LE(offCentre.manhattanLength(), 2);
    }
}

TEST_F(ErrorFormTest, FailuresWhileOpenOnlyCountAttempts) {
    QStringList labels;
    QList<int> counters;
    QString reportDuringShow, captionAtEnd, memoAtEnd;
    WhileShown([&] {
        labels << Label();
        // The counter includes the first failure: it is 1 when the dialog opens and 3 after two
        // more, while the label shows the repeats, None, 1 and 2. The report quotes the counter
        // itself, hence 1 before the second failure is shown.
        counters << form.RecursionCounter();
        TFunStatContext second;
        second.Reset(fsWarning);
        reportDuringShow = second.GetReportText();
        EXPECT_TRUE(second.Show(QStringLiteral("second")));
        labels << Label();
        // Nested calls return true at once without waiting for an answer. This third failure
        // changes the caption, but the memo keeps the first message.
        EXPECT_TRUE(form.ShowError(QStringLiteral("Catastrophe"), QStringLiteral("third"), Report,
                                   nullptr));
        labels << Label();
        counters << form.RecursionCounter();
        captionAtEnd = form.windowTitle();
        memoAtEnd = form.MemoText();
        Button("CancelButton")->click();
    });
    EXPECT_FALSE(form.ShowError(QStringLiteral("Error"), QStringLiteral("first"), Report, nullptr));
    EXPECT_EQ(labels, QStringList({QStringLiteral("Recursive attempts = None"),
                                   QStringLiteral("Recursive attempts = 1"),
                                   QStringLiteral("Recursive attempts = 2")}));
    EXPECT_EQ(counters, QList<int>({1, 3}));
    EXPECT_TRUE(reportDuringShow.contains(QStringLiteral("\r\n* Recursive attempts: 1\r\n")));
    EXPECT_EQ(captionAtEnd, QStringLiteral("Catastrophe"));
    EXPECT_TRUE(memoAtEnd.startsWith(QStringLiteral("DESCRIPTION\r\nfirst\r\n")));
    EXPECT_EQ(form.RecursionCounter(), 0);

    QString labelNextTime;
    WhileShown([&] {
        labelNextTime = Label();
        Button("OkayButton")->click();
    });
    EXPECT_TRUE(form.ShowError(QStringLiteral("Error"), QStringLiteral("next"), Report, nullptr));
    EXPECT_EQ(labelNextTime, QStringLiteral("Recursive attempts = None"));
}

TEST_F(ErrorFormTest, TheWayItClosesGivesResultAndFlag) {
    const struct {
        const char* way;
        std::function<void()> close;
        bool result;
        bool noMoreErrors;
    } cases[] = {
        {"Okay", [this] { Button("OkayButton")->click(); }, true, false},
        {"Okay (no errors)", [this] { Button("OkayNoErrorsButton")->click(); }, true, true},
        {"Cancel", [this] { Button("CancelButton")->click(); }, false, false},
        {"Escape",
         [this] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&form, &escape);
         },
         false, false},
        {"close box", [this] { form.close(); }, false, false},
    };
    for (const auto& c : cases) {
        WhileShown(c.close);
        // Starts as the opposite of the expected value, so a flag that ShowError leaves unwritten
        // fails in every case.
        bool flag = !c.noMoreErrors;
        EXPECT_EQ(form.ShowError(QStringLiteral("Error"), QString(), Report, &flag), c.result)
            << c.way;
        EXPECT_EQ(flag, c.noMoreErrors) << c.way;
        EXPECT_FALSE(form.isVisible()) << c.way;
    }
}

TEST_F(ErrorFormTest, LogButtonAppendsTheExactMemoText) {
    QTemporaryDir dir;
    form.SetLogPath(dir.filePath(QStringLiteral("Errors.log")));
    WhileShown([&] {
        Button("LogButton")->click();
        Button("LogButton")->click();
        // The folder does not exist, so the next attempt writes nothing and adds neither a beep
        // nor a message box: doneBeeps stays at 2.
        form.SetLogPath(dir.filePath(QStringLiteral("missing/Errors.log")));
        Button("LogButton")->click(); // fails quietly
        Button("OkayButton")->click();
    });
    form.ShowError(QStringLiteral("Error"), QStringLiteral("Failed to save."), Report, nullptr);

    QFile log(dir.filePath(QStringLiteral("Errors.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // An entry is the memo text between two runs of stars, with no line break after the opening
    // ones. Two clicks must append, giving the entry twice; the file is opened without text mode
    // so that \r\n is compared byte for byte.
    const QByteArray entry =
        "**********DESCRIPTION\r\nFailed to save.\r\n" + Report.toUtf8() + "\r\n**********\r\n";
    EXPECT_EQ(log.readAll(), entry + entry);
    EXPECT_EQ(dialogs.doneBeeps, 2);
    EXPECT_EQ(dialogs.warningBeeps, 0);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

using ErrorFormDeathTest = ErrorFormTest;

TEST_F(ErrorFormDeathTest, TerminateEndsTheProcessAtOnce) {
    // The child process starts the test program anew instead of continuing from a fork, which a
    // GUI program with threads may not survive.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // If Terminate merely closed the dialog, ShowError would return and std::exit(0) would end
    // with code 0, not the expected 1.
    EXPECT_EXIT(
        {
            WhileShown([this] { Button("TerminateButton")->click(); });
            form.ShowError(QStringLiteral("Error"), QString(), Report, nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(ErrorFormTest, ExceptionFromASlotIsShownThroughTheApplication) {
    const struct {
        const char* kind;
        std::function<void()> thrower;
        QString message;
    } cases[] = {
        {"TException", [] { throw TException(QStringLiteral("Bad skin.")); },
         QStringLiteral("Bad skin.")},
        {"std::exception", [] { throw std::runtime_error("disk gone"); },
         QStringLiteral("disk gone")},
        {"anything else", [] { throw 42; }, QStringLiteral("Unknown exception.")},
    };
    for (const auto& c : cases) {
        QObject receiver;
        QString memo;
        bool afterwards = false;
        // The thrower is queued before the action: its exception opens the dialog, and the action
        // then runs inside that dialog's loop. In the other order the action would find the form
        // hidden.
        QTimer::singleShot(0, &receiver, c.thrower);
        WhileShown([&] {
            memo = form.MemoText();
            Button("OkayButton")->click();
        });
        // The application goes on: an event queued after the failed one still arrives. The
        // limit only ends a loop that would otherwise wait forever.
        QEventLoop loop;
        QTimer::singleShot(0, &receiver, [&] {
            afterwards = true;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();

        // The exception's text follows the fixed first line; a thrown int has none, so "Unknown
        // exception." takes its place.
        EXPECT_TRUE(memo.startsWith(QStringLiteral("DESCRIPTION\r\nUnhandled error.\r\n") +
                                    c.message + QStringLiteral("\r\n\r\nRAISE CONTEXT")))
            << c.kind << ": " << qPrintable(memo);
        EXPECT_TRUE(memo.contains(
            QStringLiteral("* Function: \"TFunStatContext::OnApplicationException\"")));
        EXPECT_TRUE(afterwards) << c.kind;
        EXPECT_EQ(FunStatContext.Status, fsPerfect) << c.kind;
    }
}
} // namespace
