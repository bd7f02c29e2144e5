/*
 * Checks when the main window is visible, hidden or waiting, with and without a notification area.
 * Start writes an options file, builds the control, the window and the fakes, and runs the
 * program's own start. A test then flips m_trayAvailable, which the tray asks for through a
 * callback, and lets m_watch announce an area. The flag has to be set before the event that makes
 * the tray look at it.
 */
#include "MainForm.h"

#include "FakeDialogs.h"
#include "FakeFileDialogs.h"
#include "FakeNotificationAreaWatch.h"
#include "ProgramPath.h"
#include "RunEventsUntil.h"
#include "SystemTray.h"
#include "WallpaperTestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// A main window started as the program starts it, on a desktop with or without a
// notification area.
class MainFormTrayTest : public ::testing::Test {
protected:
    // The folder P must not exist yet, since mkdir fails on one that does, so a test that starts
    // twice removes it in between.
    void Start(bool trayAvailable, bool showOnStart) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("P")));
        QFile options(m_dir.filePath(QStringLiteral("Tapestrymix.ini")));
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write("[DirectoryList]\r\nCount=1\r\nTitle0=" +
                      QFile::encodeName(m_dir.filePath(QStringLiteral("P"))) +
                      "\r\nActive0=TRUE\r\nRecurs0=FALSE\r\n");
        options.close();
        SetProgramArguments(
            showOnStart ? QStringList{QStringLiteral("Tapestrymix"), QStringLiteral("showonstart")}
                        : QStringList{QStringLiteral("Tapestrymix")});
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_control->OptionsFileName = options.fileName();
        m_wallpaper = std::make_unique<TWallpaperTestServices>(*m_control);
        m_form->SystemTray().SetTrayAvailable([this] { return m_trayAvailable; });
        auto watch = std::make_unique<TFakeNotificationAreaWatch>();
        // The tray takes ownership on the next line; this plain pointer is kept for triggering
        // Appear and is good only while the tray keeps the watch.
        m_watch = watch.get();
        m_form->SystemTray().SetNotificationAreaWatch(std::move(watch));
        m_trayAvailable = trayAvailable;
        m_form->BeforeRun();
        if (m_form->SystemTray().ShowsMainForm())
            m_form->show();
    }
    void TearDown() override { SetProgramArguments({}); }

    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    bool m_trayAvailable = false;
    TFakeNotificationAreaWatch* m_watch = nullptr;
    // Order matters: members are destroyed from the last up, so the control, to which the window
    // and the services were given a reference, goes last.
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_wallpaper;
};

// Started hidden before a notification area exists, the window waits for one (the panel of a
// login comes later).
TEST_F(MainFormTrayTest, WithoutANotificationAreaTheWindowShowsAtStartOrWaitsForOne) {
    struct TCase {
        bool tray;
        bool showOnStart;
        bool visible;
    };
    for (const TCase c : {TCase{true, false, false}, TCase{true, true, true},
                          TCase{false, false, false}, TCase{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "tray " << c.tray << ", ShowOnStart " << c.showOnStart);
        Start(c.tray, c.showOnStart);
        EXPECT_EQ(m_form->isVisible(), c.visible);
        EXPECT_EQ(m_form->SystemTray().WaitsForNotificationArea(), !c.tray && !c.showOnStart);
        EXPECT_TRUE(m_dialogs.boxes.isEmpty());
        // Each round clears up by hand, the control last, because Start builds everything anew.
        // Google Test calls TearDown once more at the end, which just empties the arguments again.
        TearDown();
        m_form.reset();
        m_wallpaper.reset();
        m_control.reset();
        ASSERT_TRUE(QDir(m_dir.filePath(QStringLiteral("P"))).removeRecursively());
    }
}

TEST_F(MainFormTrayTest, ANotificationAreaThatComesKeepsTheWindowHiddenElseItShows) {
    Start(false, false);
    m_watch->Appear(); // of a kind the icon cannot use
    EXPECT_TRUE(m_form->SystemTray().WaitsForNotificationArea());
    m_trayAvailable = true;
    m_watch->Appear();
    EXPECT_FALSE(m_form->SystemTray().WaitsForNotificationArea());
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_FALSE(m_form->SystemTray().ShowsMainForm());

    m_trayAvailable = false;
    // The wait ends only through the event loop, so the window is still hidden on the next line
    // and shows once events run past the 20 milliseconds.
    m_form->SystemTray().WaitForNotificationArea(std::chrono::milliseconds(20));
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_TRUE(RunEventsUntil([this] { return m_form->isVisible(); }))
        << "no notification area came: the window shows";
    EXPECT_TRUE(m_form->SystemTray().ShowsMainForm());
}

TEST_F(MainFormTrayTest, MinimizingHidesToTheTrayOnlyWhenThereIsOne) {
    Start(false, true);
    m_form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(m_form->isVisible()) << "minimized, not hidden";
    EXPECT_TRUE(m_form->isMinimized());

    // Back to normal first: Qt ignores a request for the state a window already has, so the second
    // minimizing would otherwise change nothing.
    m_form->setWindowState(Qt::WindowNoState);
    m_trayAvailable = true; // a notification area came later
    m_form->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_FALSE(m_form->SystemTray().ShowsMainForm());
}

TEST_F(MainFormTrayTest, ALaterStartShowsTheWindowWithOrWithoutATrayIcon) {
    Start(false, false);
    m_form->close(); // HideOnClose hides it
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_form->isVisible());
    m_form->ActivateOnRequest();
    EXPECT_TRUE(m_form->isVisible());
    // Closed stays false: closing hid the window and did not end the program, so there is still a
    // window to bring back.
    EXPECT_FALSE(m_form->Closed());

    m_trayAvailable = true;
    m_form->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_form->isVisible());
    m_form->ActivateOnRequest();
    EXPECT_TRUE(m_form->isVisible()) << "a start from the menu shows something";
    EXPECT_TRUE(m_form->SystemTray().ShowsMainForm());
}
} // namespace
