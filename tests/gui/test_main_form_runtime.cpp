/*
 * Drives a real main window through its named widgets, menus and drop handler, then checks the
 * effects on the picture catalogue, the stored broadcast payload, the options file and the tray
 * menu. The fixture puts recording fakes in place of services such as the file opener, message
 * boxes and broadcasts. A test calls Start to write the options and run the startup, acts on the
 * window, and compares records and widget states; Saved closes the program, so it comes last.
 * Records pile up within a test, so a later count includes earlier entries unless they were
 * cleared.
 */
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clock.h"
#include "FunStatContext.h"
#include "ProgramRegistry.h"
#include "RunFile.h"

#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FakeFileDialogs.h"
#include "FakeGlobalHotKeys.h"
#include "FakePowerStatus.h"
#include "NamedChild.h"
#include "RunEventsUntil.h"
#include "WallpaperTestServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {
// The time the test clock reports. It outlives a single test, so SetUp puts it back to this
// moment.
QDateTime Now(QDate(2024, 5, 6), QTime(7, 8, 9));
// Name of the registry value holding the path that a broadcast hands over; the tests seed it and
// read it back.
const QString Payload = QStringLiteral("BroadcastWallpaperChange");

// A main window started from an options file of the test's, on fake hot keys, power source,
// wallpaper services and file opener.
class MainFormRuntimeTest : public ::testing::Test {
protected:
    // The control comes first because the window and the wallpaper services are built on a
    // reference to it. The fakes go in before a test calls Start, so the startup already meets
    // them.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Now = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        SetClockForTesting([] { return Now; });
        // Records the file instead of launching a viewer. The reason is filled in even on success;
        // the return value alone decides whether the call counts as failed. The lambda captures
        // this fixture, which is why TearDown must put the previous opener back.
        m_previousOpener = SetFileOpener(
            [this](const QString& file, const QStringList&, const QString&, bool, QString& reason) {
                m_opened.append(file);
                reason = QStringLiteral("no viewer");
                return m_openerWorks;
            });
        QDir().mkpath(Path("P"));
        m_control = std::make_unique<TProgramControl>();
        m_control->OptionsFileName = Path("Tapestrymix.ini");
        m_form = std::make_unique<TMainForm>(*m_control);
        m_services = std::make_unique<TWallpaperTestServices>(*m_control);
        auto hotKeys = std::make_unique<TFakeGlobalHotKeys>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        m_hotKeys = hotKeys.get();
        m_control->HotKeys().SetGlobalHotKeys(std::move(hotKeys));
        auto power = std::make_unique<TFakePowerStatus>();
        m_control->ChangeTimer().SetPowerStatus(std::move(power));
        // An empty path is recorded as "broadcast " with the trailing space, so an announcement
        // without a picture still leaves an entry.
        m_control->Broadcast().Announce = [this](const QString& path) {
            m_events << QStringLiteral("broadcast ") + path;
        };
        // Notes only which kind of build was asked for: "reload" when the signal carries true,
        // "redraw" when it carries false.
        QObject::connect(&m_control->Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) {
                             m_events << (reload ? QStringLiteral("reload")
                                                 : QStringLiteral("redraw"));
                         });
    }
    void TearDown() override {
        // The window and the services refer to the control, so they go before it. The opener and
        // the clock are process-wide and are restored last, when nothing of this fixture's program
        // is left to use them.
        m_form.reset();
        m_services.reset();
        m_control.reset();
        SetFileOpener(m_previousOpener);
        SetClockForTesting(nullptr);
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    template <class T> T* Find(const char* name) const { return NamedChild<T>(*m_form, name); }
    // Emits the signal directly, with no mouse event, so the label need not be visible or on the
    // current page.
    static void Click(TActionLabel* label) { emit label->clicked(); }
    // Creates empty files, with their folders, below the temporary directory. Opening for writing
    // truncates, so a file that already exists ends up empty too.
    void Touch(const QStringList& files) {
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(Path(file)).absolutePath());
            QFile f(Path(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Starts with these options and the folder P listed (unless the options list folders).
    void Start(const QByteArray& options = QByteArray()) {
        QFile ini(m_control->OptionsFileName);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(options);
        // The section is appended right behind the given options, so those must end with a line
        // break. A test that brings its own [DirectoryList] gets exactly that list.
        if (!options.contains("[DirectoryList]"))
            ini.write("[DirectoryList]\r\nCount=1\r\nTitle0=" + QFile::encodeName(Path("P")) +
                      "\r\nActive0=TRUE\r\nRecurs0=FALSE\r\n");
        // Closing flushes the text to disk, which has to happen before the program reads it.
        ini.close();
        m_form->BeforeRun();
        // Startup is not over when BeforeRun returns: events must run until the change timer is
        // active, and only then may a test look at the widgets.
        ASSERT_TRUE(RunEventsUntil([this] { return m_control->ChangeTimer().IsActive(); }));
    }
    // Closes the program to make it write its options, then returns the raw bytes, so line ends
    // can be compared too. A file that cannot be opened gives an empty array.
    QByteArray Saved() {
        m_form->CloseProgram();
        QFile saved(m_control->OptionsFileName);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    // Not handed to anything here: constructing it is enough for it to collect the message boxes.
    // As a member it is there before the window and outlives it.
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    TFileOpener m_previousOpener;
    QStringList m_opened;
    bool m_openerWorks = true;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_services;
    // Not owned: the control's hot keys hold the object, so this is valid only until m_control is
    // reset.
    TFakeGlobalHotKeys* m_hotKeys = nullptr;
    QStringList m_events;
};

TEST_F(MainFormRuntimeTest, BroadcastPageAndViewing) {
    // Created before Start, so that errors during startup would be recorded as well.
    TFakeErrorPresenter errors;
    Start();
    auto* broadcast = Find<QCheckBox>("IsBroadcastWallpaperChangeCheckBox");
    EXPECT_TRUE(broadcast->isChecked());
    EXPECT_EQ(Find<QComboBox>("BroadcastWallpaperChangeIntervalComboBox")->currentText(), "1 hour");

    // With no pictures a broadcast at once writes the empty payload and still announces.
    SetProgramRegistryText(QString(), Payload, QStringLiteral("/old.jpg"));
    Click(Find<TActionLabel>("Label6"));
    EXPECT_EQ(m_events, QStringList{QStringLiteral("broadcast ")});
    // The seeded "/old.jpg" is what gives this check its force: had the broadcast skipped the
    // write, the old path would still be there.
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), QString());
    EXPECT_EQ(m_control->Broadcast().LastBroadcastTime(), Now);

    // "View picture" with the payload emptied says so, without a failure.
    Click(Find<TActionLabel>("Label27"));
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text, "The name of the file is empty.");
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(errors.shown.isEmpty());

    Touch({"P/a.jpg"});
    // The file was made after startup, so the folder has to be read again. Scanning runs on
    // through the event loop and must end before the broadcast. With a single picture in the
    // catalogue the choice is certain.
    m_control->Catalogue().LoadPictureFileNames();
    ASSERT_TRUE(RunEventsUntil([this] { return !m_control->Catalogue().Scanning(); }));
    Click(Find<TActionLabel>("Label6"));
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), Path("P/a.jpg"));
    Click(Find<TActionLabel>("Label27"));
    EXPECT_EQ(m_opened, QStringList{Path("P/a.jpg")});

    // Switching broadcasting off empties the payload; on again writes nothing.
    broadcast->setChecked(false);
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), QString());
    // The payload held P/a.jpg before the switch off, so the emptying was a real change; switching
    // on must not bring that path back or pick a new one.
    broadcast->setChecked(true);
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), QString());

    // Viewing the current picture, and a viewer that fails.
    m_control->UsePictureFile(Path("P/a.jpg"));
    // From here the opener returns false, which has to arrive as one presented error whose report
    // also carries the lower-level message.
    m_openerWorks = false;
    Click(Find<TActionLabel>("Label3"));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to view picture file.");
    EXPECT_TRUE(errors.shown[0].report.contains("Failed to run file."))
        << errors.shown[0].report.toStdString();
    // Presenting the error must also leave the shared failure state clear, or the next action
    // would start out as failed.
    EXPECT_FALSE(FunStatContext.Failed());

    Click(Find<TActionLabel>("Label18"));
    EXPECT_EQ(QApplication::clipboard()->text(), Path("P/a.jpg"));
}

// Help opens the guide beside this (uninstalled) program, or says where it is missing.
TEST_F(MainFormRuntimeTest, HelpOpensTheGuideOrSaysItIsMissing) {
    Start();
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/Help.html");
    // The test later truncates and deletes this very path, in the program's real directory, so it
    // stops here if a guide already exists.
    ASSERT_FALSE(QFileInfo::exists(help));
    Click(Find<TActionLabel>("HelpLabel"));
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text,
              QStringLiteral("The help file \"%1\" is missing.").arg(help));
    EXPECT_TRUE(m_opened.isEmpty());

    QFile guide(help);
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    Click(Find<TActionLabel>("HelpLabel"));
    // Removed before the checks, so that the next run finds the directory as this one did.
    guide.remove();
    EXPECT_EQ(m_opened, QStringList{help});
    // Still the one box from the first click: opening the guide adds none.
    EXPECT_EQ(m_dialogs.boxes.size(), 1);
}

TEST_F(MainFormRuntimeTest, DroppedFilesAddTheirFolders) {
    TFakeErrorPresenter errors;
    Touch({"Q/a.jpg", "Q/b.png", "R/c.jpg"});
    Start();
    Find<QTabWidget>("PageControl")->setCurrentIndex(2);
    // Builds the drop data the way a file manager would. A text with a colon is taken as a
    // complete URL, others as local paths, so the temporary directory's path must not contain a
    // colon.
    auto drop = [this](const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(path.contains(u':') ? QUrl(path) : QUrl::fromLocalFile(path));
        data.setUrls(urls);
        m_form->ProcessDroppedFiles(&data);
    };
    drop({Path("Q/a.jpg"), Path("Q/b.png")});
    // P from the options is entry 0. Two files from the same folder add that folder once, so Q is
    // entry 1 and the count is 2, not 3.
    ASSERT_EQ(m_control->Catalogue().Directories().Count(), 2);
    const TPictureDirectory added = m_control->Catalogue().Directories().At(1);
    EXPECT_EQ(added.Path, Path("Q"));
    EXPECT_TRUE(added.Active);
    EXPECT_FALSE(added.Recursive);
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentWidget()->objectName(), "WallpaperTabSheet");
    EXPECT_EQ(Find<QTabWidget>("WallpaperPageControl")->currentWidget()->objectName(),
              "DirectoriesTabSheet");
    EXPECT_EQ(m_control->Pictures().Count(), 0) << "no rescan";

    // A folder, one already listed, and a file that vanished since.
    drop({Path("R"), Path("Q"), Path("S/gone.jpg")});
    // From 2 entries, R is added as a folder, Q is skipped as a duplicate, and S is taken as the
    // parent of the missing file: 4. S itself was never created, so a folder need not exist to be
    // listed.
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 4);
    EXPECT_EQ(m_control->Catalogue().Directories().At(2).Path, Path("R"));
    EXPECT_EQ(m_control->Catalogue().Directories().At(3).Path, Path("S"));
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());

    // With no local path among the URLs nothing can be added, and this is presented as an error
    // rather than as a message box.
    drop({QStringLiteral("https://example.org/a.jpg")});
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to drop files.");
    EXPECT_TRUE(errors.shown[0].report.contains("No files are dropped."));

    // A folder whose name is not UTF-8 cannot be listed: it is left out, saying so, and its
    // parent is not taken in its place.
    const QByteArray latin1 = QFile::encodeName(Path("N")) + "/caf\xe9";
    ASSERT_TRUE(QDir().mkpath(Path("N")));
    // Made with the system call because a QString cannot carry the lone byte E9 through to the
    // file system; on its own that byte is not valid UTF-8.
    ASSERT_EQ(::mkdir(latin1.constData(), 0700), 0);
    const int before = m_control->Catalogue().Directories().Count();
    QMimeData notUtf8;
    // Percent-encoding keeps the raw byte in the URL as %E9; the slash is excluded so that the
    // path separators survive.
    notUtf8.setUrls({QUrl::fromEncoded("file://" + latin1.toPercentEncoding("/"))});
    m_form->ProcessDroppedFiles(&notUtf8);
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), before);
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_TRUE(m_dialogs.boxes[0].text.startsWith("Names that are not UTF-8 cannot be listed."));
    // Still only the error from the drop without local files; the unlistable name is reported in a
    // message box instead.
    EXPECT_EQ(errors.shown.size(), 1);

    // A full list warns once, however many paths come.
    for (int i = m_control->Catalogue().Directories().Count(); i < 99; ++i)
        m_control->Catalogue().AddDirectory(Path(QStringLiteral("F%1").arg(i)), true, false);
    // The list now has 99 entries, one short of its limit of 100. Of the 10000 different folders,
    // M0 takes the last place, M1 meets the full list, and the rest must not bring up further
    // boxes.
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << Path(QStringLiteral("M%1/p.jpg").arg(i));
    drop(many);
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 100);
    EXPECT_EQ(m_control->Catalogue().Directories().At(99).Path, Path("M0"));
    // One box for the name that is not UTF-8, one for the full list.
    ASSERT_EQ(m_dialogs.boxes.size(), 2);
    EXPECT_EQ(m_dialogs.boxes[1].text, "Too many directories. Can't add anymore.");
}

// Sections and keys of a saved options file, in file order.
QStringList Keys(const QByteArray& text) {
    QStringList keys;
    for (const QByteArray& line : text.split('\n')) {
        // Trimming drops the carriage return left by splitting at the line feed. "[Main]" is kept
        // whole, "Hotkey=A" becomes "Hotkey", and a line that is neither a section nor has an
        // equals sign is left out.
        const QString l = QString::fromUtf8(line.trimmed());
        if (l.startsWith(u'['))
            keys << l;
        else if (l.contains(u'='))
            keys << l.left(l.indexOf(u'='));
    }
    return keys;
}

TEST_F(MainFormRuntimeTest, OptionsLoadAndSaveInTheirOrder) {
    Start("[Main]\r\nMyOwnKey=1\r\n[Mine]\r\nA=1\r\n");
    // A file without a Wallpaper section starts with the designed defaults.
    EXPECT_TRUE(Find<QCheckBox>("IsAutoChangeWallpaperCheckBox")->isChecked());
    EXPECT_EQ(Find<QComboBox>("AutoChangeWallpaperIntervalComboBox")->currentText(), "1 hour");
    EXPECT_FALSE(Find<QCheckBox>("RandomWallpaperCheckBox")->isChecked());
    EXPECT_EQ(Find<QComboBox>("HotkeyComboBox")->currentText(), "W");
    EXPECT_EQ(m_control->ChangeTimer().Scheduler().ChangeInterval, 3600);
    EXPECT_EQ(m_control->ChangeTimer().Scheduler().BroadcastInterval, 3600);

    // Saving ends the program, so the widget checks have to come before this.
    const QStringList keys = Keys(Saved());
    const QStringList expectedStart = {"[Main]",
                                       "XPos",
                                       "YPos",
                                       "Autorun",
                                       "HideOnClose",
                                       "Hotkey",
                                       "DesktopMargin",
                                       "[Wallpaper]",
                                       "IsAutoChange",
                                       "AutoChangeInterval",
                                       "IsRandomWallpaper",
                                       "LastAutoChangeTime"};
    EXPECT_EQ(keys.mid(0, expectedStart.size()), expectedStart) << keys.join(u' ').toStdString();
    const qsizetype title = keys.indexOf("LastFileTitle");
    // LastFileTitle is optional. If it was written, the color follows right behind it; if not, the
    // color takes index 12, directly after the twelve entries expected at the start.
    EXPECT_EQ(keys.indexOf("FillingPictureColor"), title >= 0 ? title + 1 : expectedStart.size());
    const qsizetype calendar = keys.indexOf("[Calendar]");
    const qsizetype skin = keys.indexOf("[CalendarSkin]");
    const qsizetype broadcast = keys.indexOf("[BroadcastWallpaperChange]");
    const qsizetype directories = keys.indexOf("[DirectoryList]");
    // indexOf gives -1 for a missing section, which breaks the rising chain, so this checks
    // presence as well as order.
    EXPECT_TRUE(calendar > 0 && calendar < skin && skin < broadcast && broadcast < directories);
    // IsAutoChange and its neighbours also occur under [Wallpaper], so they are looked up by
    // position from the section's own line. Five entries show that the section has just three keys
    // before the next one begins.
    EXPECT_EQ(keys.mid(broadcast, 5),
              (QStringList{"[BroadcastWallpaperChange]", "IsAutoChange", "AutoChangeInterval",
                           "LastAutoChangeTime", "[DirectoryList]"}));
    EXPECT_EQ(keys.indexOf("MyOwnKey"), -1) << "hand-added keys are gone";
    EXPECT_EQ(keys.indexOf("[Mine]"), -1);
}

TEST_F(MainFormRuntimeTest, StoredValuesAreReadBackByTheirRules) {
    // The file name alone has 4097 + 4 = 4101 bytes, more than the 4096 that Linux allows for a
    // whole path.
    const QByteArray tooLong = QFile::encodeName(Path("P/")) + QByteArray(4097, 'x') + ".jpg";
    // The two sections share key names but get different intervals and times, so a value read from
    // the wrong section would show.
    Start("[Main]\r\nHotkey=1\r\n[Wallpaper]\r\nIsAutoChange=FALSE\r\n"
          "AutoChangeInterval=7 minutes\r\nIsRandomWallpaper=TRUE\r\n"
          "LastAutoChangeTime=45418.5\r\nLastFileTitle=" +
          tooLong +
          "\r\n[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\nAutoChangeInterval=2 days\r\n"
          "LastAutoChangeTime=45417.75\r\n");
    EXPECT_EQ(Find<QComboBox>("HotkeyComboBox")->currentText(), "A");
    // The letter must reach the registered hot key, under id 100, and not just the combo box.
    EXPECT_EQ(m_hotKeys->Keys.value(100).Letter, u'A');
    EXPECT_FALSE(Find<QCheckBox>("IsAutoChangeWallpaperCheckBox")->isChecked());
    // An interval of 7 minutes is not kept: it becomes 5 minutes, which is 300 seconds for the
    // scheduler and also what gets saved.
    EXPECT_EQ(Find<QComboBox>("AutoChangeWallpaperIntervalComboBox")->currentText(), "5 minutes");
    EXPECT_EQ(m_control->ChangeTimer().Scheduler().ChangeInterval, 300);
    EXPECT_TRUE(Find<QCheckBox>("RandomWallpaperCheckBox")->isChecked());
    // Times are stored as days with a fraction: 45418 is 6 May 2024 and .5 is noon. Likewise
    // 45417.75 is the day before at 18:00, three quarters through the day.
    EXPECT_EQ(m_control->Pictures().LastAutoChangeTime(),
              QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    EXPECT_EQ(m_control->Pictures().CurrentPicture(), QString()) << "too long for a path";
    EXPECT_FALSE(Find<QCheckBox>("IsBroadcastWallpaperChangeCheckBox")->isChecked());
    // 2 days of 86400 seconds each.
    EXPECT_EQ(m_control->ChangeTimer().Scheduler().BroadcastInterval, 172800);
    EXPECT_EQ(m_control->Broadcast().LastBroadcastTime(), QDateTime(QDate(2024, 5, 5), QTime(18, 0)));

    // Values that were changed on reading are saved in their new form, Hotkey=1 as A and 7 minutes
    // as 5 minutes, while the others come back byte for byte.
    const QByteArray saved = Saved();
    EXPECT_TRUE(saved.contains("[Main]\r\nXPos=")) << saved.data();
    EXPECT_TRUE(saved.contains("\r\nHotkey=A\r\n"));
    EXPECT_TRUE(
        saved.contains("[Wallpaper]\r\nIsAutoChange=FALSE\r\nAutoChangeInterval=5 minutes\r\n"
                       "IsRandomWallpaper=TRUE\r\nLastAutoChangeTime=45418.5\r\n"));
    EXPECT_TRUE(saved.contains("[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\n"
                               "AutoChangeInterval=2 days\r\nLastAutoChangeTime=45417.75\r\n"));
}
} // namespace

namespace {
TEST_F(MainFormRuntimeTest, TheTrayMenuIsCompleteAndCheckedBeforeItOpens) {
    Start();
    auto* menu = Find<QMenu>("SystemTrayPopupMenu");
    // Flattens the menu into text so that order, names and captions are compared at once. The
    // submenu's own action has no object name, hence the entry that begins with a space.
    QStringList items;
    for (QAction* item : menu->actions())
        items << (item->isSeparator() ? QStringLiteral("-")
                                      : item->objectName() + u' ' + item->text());
    EXPECT_EQ(items, (QStringList{"STP_CloseMenu Close", "-",
                                  "STP_AddPicturesDirectoryMenu Add pictures directory", "-",
                                  "STP_VisibleCalendarMenu Visible calendar",
                                  "STP_VisibleCalendarBackMenu Visible background",
                                  "STP_SetCalendarPositionMenu Set calendar position",
                                  "STP_LoadCalendarSkinMenu Load calendar skin",
                                  "STP_LoadCalendarSkinColorsMenu Load calendar colors", "-",
                                  " Normalize brightness"}));
    auto* levels = Find<QMenu>("STP_NormalizeBrightnessMenu");
    // Pairs the caption with the data an action carries. "None" carries 0, and so does the
    // separator.
    QStringList tags;
    for (QAction* item : levels->actions())
        tags << (item->isSeparator() ? QStringLiteral("-") : item->text()) + u'=' +
                    item->data().toString();
    EXPECT_EQ(tags, (QStringList{"None=0", "-=0", "80=80", "70=70", "60=60", "50=50", "40=40",
                                 "30=30", "25=25", "20=20", "15=15", "10=10"}));

    auto* show = Find<QCheckBox>("ShowCalendarCheckBox");
    auto* back = Find<QCheckBox>("ShowCalendarBackCheckBox");
    auto* normalize = Find<QCheckBox>("UsePictureNormalizeBrightnessCheckBox");
    auto* level = Find<QComboBox>("PictureNormalizeBrightnessLevelComboBox");
    // popup returns at once, unlike exec, and QMenu emits aboutToShow before it appears, which
    // gives the program its chance to refresh the check marks. Hiding it straight away readies it
    // for the next case.
    auto popup = [menu] {
        menu->popup(QPoint(10, 10));
        menu->hide();
    };
    auto checked = [this](const char* name) { return Find<QAction>(name)->isChecked(); };
    // The first four fields are put into the widgets; checkedLevel names the action that must then
    // be checked.
    struct TCase {
        bool show, back, normalize;
        const char* level;
        const char* checkedLevel;
    };
    // A level counts only while normalizing is on: 40 with the box off checks None, 40 with it on
    // checks 40. The last row has 35, for which the menu has no entry, so None is checked although
    // normalizing is on. That row's state is what the steps after the loop start from.
    for (const TCase c : {TCase{true, false, false, "40", "STP_NormalizeBrightness_NoneMenu"},
                          TCase{false, true, true, "40", "STP_NormalizeBrightness40Menu"},
                          TCase{true, false, true, "80", "STP_NormalizeBrightness80Menu"},
                          TCase{false, false, true, "35", "STP_NormalizeBrightness_NoneMenu"}}) {
        SCOPED_TRACE(c.checkedLevel);
        // Held while the four widgets are set and released before the menu opens, so the setup is
        // not taken for a user's change.
        m_control->Wallpaper().SuspendWallpaperBuild = true;
        show->setChecked(c.show);
        back->setChecked(c.back);
        normalize->setChecked(c.normalize);
        level->setCurrentText(QString::fromLatin1(c.level));
        m_control->Wallpaper().SuspendWallpaperBuild = false;
        popup();
        EXPECT_EQ(checked("STP_VisibleCalendarMenu"), c.show);
        EXPECT_EQ(checked("STP_VisibleCalendarBackMenu"), c.back);
        EXPECT_TRUE(checked(c.checkedLevel));
    }

    // On at 35: choosing "40" switches it on at 40 with one build.
    m_events.clear();
    Find<QAction>("STP_NormalizeBrightness40Menu")->trigger();
    EXPECT_TRUE(normalize->isChecked());
    EXPECT_EQ(level->currentText(), "40");
    EXPECT_EQ(m_events, QStringList{QStringLiteral("reload")});
    Find<QAction>("STP_NormalizeBrightness_NoneMenu")->trigger();
    EXPECT_FALSE(normalize->isChecked());
    // Cleared so that the second choice of None is judged alone: with normalizing already off it
    // must not ask for a build.
    m_events.clear();
    Find<QAction>("STP_NormalizeBrightness_NoneMenu")->trigger();
    EXPECT_TRUE(m_events.isEmpty()) << "already off";

    // The last row left both calendar boxes off, so triggering the actions turns them on.
    Find<QAction>("STP_VisibleCalendarMenu")->trigger();
    EXPECT_TRUE(show->isChecked());
    Find<QAction>("STP_VisibleCalendarBackMenu")->trigger();
    EXPECT_TRUE(back->isChecked());
    // Calendar changes ask for a redraw, whereas the brightness level asked for a reload.
    EXPECT_EQ(m_events, (QStringList{"redraw", "redraw"}));
}
} // namespace
