/*
 * Drives the program's control object without a window and records what it would do to the
 * desktop. The fixture writes an options file, starts the control and waits for the first picture
 * scan; the tests then set the clock and call Tick, step through the pictures or raise remote
 * signals. Its hooks note broadcasts and requested builds in m_events in the order they happen,
 * and the tests check that list along with the current picture and the saved options. The order of
 * setup matters: the fakes go in before the options load.
 */
#include "ProgramControl.h"

#include "Clock.h"
#include "FunStatContext.h"
#include "ProgramRegistry.h"

#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FakeFileDialogs.h"
#include "FakeGlobalHotKeys.h"
#include "FakePowerStatus.h"
#include "FakeRemoteControl.h"
#include "RunEventsUntil.h"
#include "SmallFileSystem.h"
#include "WallpaperTestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The program's clock during these tests. It is moved by plain assignment, and SetUp sets it back
// because a test may leave it changed.
QDateTime Now(QDate(2024, 5, 6), QTime(7, 8, 9));
const QString Payload = QStringLiteral("BroadcastWallpaperChange");

// The program without its window, started from an options file of the test's, on fake hot
// keys, power source and wallpaper services.
class ProgramControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Now = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        SetClockForTesting([] { return Now; });
        QDir().mkpath(Path("P"));
        m_control = std::make_unique<TProgramControl>();
        m_control->OptionsFileName = Path("Tapestrymix.ini");
        m_services = std::make_unique<TWallpaperTestServices>(*m_control);
        auto hotKeys = std::make_unique<TFakeGlobalHotKeys>();
        m_hotKeys = hotKeys.get();
        m_control->HotKeys().SetGlobalHotKeys(std::move(hotKeys));
        auto power = std::make_unique<TFakePowerStatus>();
        m_power = power.get();
        m_control->ChangeTimer().SetPowerStatus(std::move(power));
        // Replaces the sending of the broadcast with a note in m_events, where the word before the
        // path tells it apart from a build.
        m_control->Broadcast().Announce = [this](const QString& path) {
            m_events << QStringLiteral("broadcast ") + path;
        };
        QObject::connect(
            &m_control->Wallpaper(), &TWallpaperControl::BuildRequested, [this](bool reload) {
                m_events << (reload ? QStringLiteral("reload") : QStringLiteral("redraw"));
            });
    }
    void TearDown() override {
        // The services were built on the control, so they go first. The clock is given back last,
        // after the control has ended.
        m_services.reset();
        m_control.reset();
        SetClockForTesting(nullptr);
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    TSettings& Settings() { return m_control->Settings(); }
    TPictureList& Pictures() { return m_control->Pictures(); }
    // Calls the timer's handler directly, so no test has to wait for real seconds to pass.
    void Tick() { m_control->ChangeTimer().TimerTimer(); }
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
        if (!options.contains("[DirectoryList]"))
            ini.write("[DirectoryList]\r\nCount=1\r\nTitle0=" + QFile::encodeName(Path("P")) +
                      "\r\nActive0=TRUE\r\nRecurs0=FALSE\r\n");
        ini.close();
        m_control->LoadOptions();
        m_control->Start();
        // The timer starts only when the first scan is done, so an active timer means the list is
        // filled.
        ASSERT_TRUE(RunEventsUntil([this] { return m_control->ChangeTimer().IsActive(); }));
    }
    QByteArray Saved() {
        m_control->SaveOptions();
        QFile saved(m_control->OptionsFileName);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TWallpaperTestServices> m_services;
    // Owned by the control made in SetUp. A test that makes a new control must not use these two
    // any more.
    TFakeGlobalHotKeys* m_hotKeys = nullptr;
    TFakePowerStatus* m_power = nullptr;
    QStringList m_events;
};

TEST_F(ProgramControlTest, TheTimerStartsOnceThePicturesAreScanned) {
    QTimer& timer = m_control->ChangeTimer().Timer();
    EXPECT_FALSE(timer.isActive());
    Touch({"P/a.jpg", "P/b.jpg"});
    Start();
    EXPECT_EQ(Pictures().Count(), 2);
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_TRUE(m_events.isEmpty()) << m_events.join(u',').toStdString();

    // No current picture: the first tick changes; the broadcast, due since day 0, comes
    // before the build.
    Tick();
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/a.jpg"));
    ASSERT_EQ(m_events.size(), 2) << m_events.join(u',').toStdString();
    EXPECT_TRUE(m_events[0].startsWith(QStringLiteral("broadcast ")));
    EXPECT_EQ(m_events[1], QStringLiteral("reload"));
    // The word and its space are ten characters long, so mid(10) leaves the path, which must equal
    // the stored payload.
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), m_events[0].mid(10));
    // The reload covers the calendar too, so its stamp moves to now and no separate redraw is due.
    EXPECT_EQ(m_control->Wallpaper().LastCalendarRedrawTime(), Now);
    EXPECT_FALSE(FunStatContext.Failed());

    m_events.clear();
    Tick();
    EXPECT_TRUE(m_events.isEmpty()) << "nothing due";

    // Midnight: the calendar alone is redrawn.
    Settings().SetText(TOption::AutoChangeWallpaperInterval, QStringLiteral("1 day"));
    Settings().SetText(TOption::BroadcastWallpaperChangeInterval, QStringLiteral("1 day"));
    Now = QDateTime(QDate(2024, 5, 7), QTime(0, 0, 1));
    Tick();
    EXPECT_EQ(m_events, QStringList{QStringLiteral("redraw")});
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/a.jpg"));

    // On battery nothing happens until the line is back.
    m_power->Online = false;
    m_events.clear();
    // Now 40 h 51 min 52 s after the last change, so change and broadcast are both overdue, yet
    // the battery holds them back. The tick after the line returns makes up for them with two
    // events.
    Now = Now.addDays(1);
    Tick();
    EXPECT_TRUE(m_events.isEmpty());
    m_power->Online = true;
    Tick();
    EXPECT_EQ(m_events.size(), 2);
}

TEST_F(ProgramControlTest, AnIdleTimerWaitsUntilSomethingIsDue) {
    QTimer& timer = m_control->ChangeTimer().Timer();
    Touch({"P/a.jpg", "P/b.jpg"});
    Start();
    Tick();
    ASSERT_EQ(m_events.size(), 2) << "the first tick changes and broadcasts";
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 10000) << "nothing is due for an hour";

    // What may bring a due moment closer brings the tick within a second.
    Settings().SetFlag(TOption::IsAutoChangeWallpaper, false);
    // remainingTime runs on real time, not on the test's clock; 1000 or less shows that the 10
    // second wait was cut short.
    EXPECT_LE(timer.remainingTime(), 1000);
    Tick();
    EXPECT_EQ(timer.interval(), 10000);
    Settings().SetText(TOption::AutoChangeWallpaperInterval, QStringLiteral("5 minutes"));
    EXPECT_LE(timer.remainingTime(), 1000);
    Tick();
    m_control->NextWallpaper();
    EXPECT_LE(timer.remainingTime(), 1000);

    // Four seconds before midnight the tick comes at midnight.
    Now = QDateTime(QDate(2024, 5, 6), QTime(23, 59, 56));
    Tick();
    // The next due moment is nearer than the idle wait of 10 seconds, so it sets the interval:
    // from 23:59:56 to midnight is 4000 ms.
    EXPECT_EQ(timer.interval(), 4000);
}

TEST_F(ProgramControlTest, IntervalsTakeEffectFromTheStoredStamps) {
    Touch({"P/a.jpg", "P/b.jpg"});
    // The stamps count days from 30 December 1899, with the time as a fraction: .25 of a day is
    // 06:00. The broadcast is off, so m_events shows builds alone.
    Start("[Wallpaper]\r\nAutoChangeInterval=30 minutes\r\nLastAutoChangeTime=45418.25\r\n"
          "LastFileTitle=" +
          QFile::encodeName(Path("P/a.jpg")) +
          "\r\n[Calendar]\r\nLastRedrawTime=45418.25\r\n"
          "[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\n");
    // 2024-05-06 06:00 was the last change; 07:08 is more than half an hour later.
    EXPECT_EQ(m_control->ChangeTimer().Scheduler().ChangeInterval, 1800);
    Tick();
    EXPECT_EQ(m_events, QStringList{QStringLiteral("reload")});
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/b.jpg"));

    m_events.clear();
    // 25 minutes after the change is short of 30, but past the 15 set next. The interval is
    // measured from the last change, not from the moment of the choice.
    Now = Now.addSecs(25 * 60);
    Tick();
    EXPECT_TRUE(m_events.isEmpty());
    Settings().SetText(TOption::AutoChangeWallpaperInterval, QStringLiteral("15 minutes"));
    EXPECT_TRUE(m_events.isEmpty()) << "the choice waits for the next tick";
    Tick();
    EXPECT_EQ(m_events, QStringList{QStringLiteral("reload")});

    Settings().SetText(TOption::BroadcastWallpaperChangeInterval, QStringLiteral("1 week"));
    EXPECT_EQ(m_control->ChangeTimer().Scheduler().BroadcastInterval, 604800);
}

TEST_F(ProgramControlTest, HotKeysFollowTheLetterAndStepThroughTheList) {
    Touch({"P/a.jpg", "P/b.jpg", "P/c.jpg"});
    EXPECT_TRUE(m_hotKeys->Keys.isEmpty()) << "taken with the options";
    Start("[Main]\r\nHotkey=k\r\n");
    using TKey = TFakeGlobalHotKeys::TKey;
    using TMods = TGlobalHotKeys::TModifiers;
    EXPECT_EQ(Settings().Text(TOption::Hotkey), "K");
    // Id 100 is the key for the next picture, 101 the one for the previous, as the presses below
    // show. Both use the same letter and differ in the modifiers.
    EXPECT_EQ(m_hotKeys->Keys.value(100), (TKey{u'K', TMods::ControlShift}));
    EXPECT_EQ(m_hotKeys->Keys.value(101), (TKey{u'K', TMods::ControlAlt}));

    m_hotKeys->Taken.insert(u'Q'); // another program holds it: silently missing
    Settings().SetText(TOption::Hotkey, QStringLiteral("Q"));
    // The old K is released even though Q cannot be had, so for now there is no key at all.
    EXPECT_TRUE(m_hotKeys->Keys.isEmpty());
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
    Settings().SetText(TOption::Hotkey, QStringLiteral("E"));
    EXPECT_EQ(m_hotKeys->Keys.value(100).Letter, u'E');

    Settings().SetFlag(TOption::RandomWallpaper, true); // keys never go at random
    // From none to a.jpg, on to b.jpg, back to a.jpg: three steps and three reloads. A random step
    // could break this order.
    ASSERT_TRUE(m_hotKeys->Press(100));
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/a.jpg"));
    ASSERT_TRUE(m_hotKeys->Press(100));
    ASSERT_TRUE(m_hotKeys->Press(101));
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/a.jpg"));
    EXPECT_EQ(m_events.count(QStringLiteral("reload")), 3);
}

TEST_F(ProgramControlTest, FavoritesAreKeptNewestLastAndStoredWithTheOptions) {
    Touch({"P/a.jpg", "P/b.jpg"});
    Start();
    TFavorites& favorites = m_control->Catalogue().Favorites();
    favorites.AddPictureToFavorites(Pictures().CurrentPicture()); // none yet
    EXPECT_EQ(favorites.Count(), 0);
    // Adding a.jpg a second time moves it behind b.jpg instead of storing it twice, which leaves
    // two entries.
    for (const char* name : {"P/a.jpg", "P/b.jpg", "P/a.jpg"}) {
        m_control->UsePictureFile(Path(QLatin1String(name)));
        favorites.AddPictureToFavorites(Pictures().CurrentPicture());
    }
    EXPECT_EQ(favorites.Titles(), (QStringList{Path("P/b.jpg"), Path("P/a.jpg")}));
    const QByteArray saved = Saved();
    // Compared with the end of the file, so the favorites must be the last section and close with
    // an empty line.
    EXPECT_TRUE(saved.endsWith(
        "[FavoritePictures]\r\nCount=2\r\nTitle0=" + QFile::encodeName(Path("P/b.jpg")) +
        "\r\nTitle1=" + QFile::encodeName(Path("P/a.jpg")) + "\r\n\r\n"))
        << saved.constData();

    // Twenty more on top of the two fill the list. The loop and the last call together may show a
    // single box.
    for (int i = 0; i < 20; ++i)
        favorites.AddFavorite(Path("%1.jpg").arg(i));
    favorites.AddPictureToFavorites(Path("P/b.jpg"));
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text, "Can't add any more favorites.");
}

TEST_F(ProgramControlTest, ACurrentPictureGoneFromTheListIsKeptButNotInList) {
    Touch({"P/a.jpg", "P/b.jpg", "P/c.jpg"});
    Start("[Wallpaper]\r\nLastFileTitle=" + QFile::encodeName(Path("P/b.jpg")) + "\r\n");
    EXPECT_EQ(Pictures().CurrentPictureIndex(), 1);
    // Connected after the start, so the signals of the first scan are not counted. How often the
    // rescan signals is left open, hence the test for at least one.
    int labels = 0;
    QObject::connect(m_control.get(), &TProgramControl::CurrentPictureChanged,
                     [&labels] { ++labels; });

    ASSERT_TRUE(QFile::remove(Path("P/b.jpg")));
    m_control->Catalogue().LoadPictureFileNames();
    ASSERT_TRUE(RunEventsUntil([this] { return !m_control->Catalogue().Scanning(); }));
    EXPECT_EQ(Pictures().Count(), 2);
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/b.jpg")) << "still the wallpaper";
    EXPECT_EQ(Pictures().CurrentPictureIndex(), -1);
    EXPECT_TRUE(Pictures().CurrentPictureLabelText().startsWith(
        QStringLiteral("Current picture (index not in list)")));
    EXPECT_GE(labels, 1) << "the label follows";

    // "Next" from a picture not in the list starts at the first.
    m_control->NextWallpaper();
    // From index -1 the next is 0, which is a.jpg, not the c.jpg that followed the deleted file.
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/a.jpg"));
}

// With the disk full "Next" leaves the desktop as it was, and the current picture with it: the
// one of the last session until a bitmap was saved, then the last saved one.
TEST_F(ProgramControlTest, AFullDiskKeepsTheCurrentPictureAtWhatTheDesktopShows) {
    TFakeErrorPresenter errors;
    // The small file system is mounted on the folder of the wallpaper bitmaps, so filling it hits
    // nothing else.
    const QString folder = m_services->DataHome() + QStringLiteral("/Tapestrymix");
    ASSERT_TRUE(QDir().mkpath(folder));
    const TSmallFileSystem disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs needs root (mount)";
    const QString filler = folder + QStringLiteral("/filler");
    Touch({"P/a.jpg", "P/b.jpg", "P/c.jpg"});
    Start("[Wallpaper]\r\nIsAutoChange=FALSE\r\nLastFileTitle=" +
          QFile::encodeName(Path("P/b.jpg")) + "\r\n");
    // Each step calls for the next picture once. Full: c.jpg cannot be saved and b.jpg stays, with
    // one message; the repeat adds none. Freed: c.jpg is saved. Full again: a second message,
    // since a save came between. Freed: the step wraps to a.jpg.
    const struct {
        bool Full;
        const char* Current;
        int Shown;
    } steps[] = {{true, "P/b.jpg", 1}, {true, "P/b.jpg", 1}, {false, "P/c.jpg", 1},
                 {true, "P/c.jpg", 2}, {false, "P/a.jpg", 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Current);
        if (step.Full)
            disk.Fill(filler);
        else
            QFile::remove(filler);
        m_control->NextWallpaper();
        EXPECT_EQ(Pictures().CurrentPicture(), Path(QLatin1String(step.Current)));
        // The third character of P/b.jpg is b, and 'b' - 'a' gives its index 1.
        EXPECT_EQ(Pictures().CurrentPictureIndex(), step.Current[2] - 'a');
        EXPECT_TRUE(Pictures().CurrentPictureLabelText().contains(
            QFileInfo(Path(QLatin1String(step.Current))).fileName()));
        EXPECT_EQ(errors.shown.size(), step.Shown);
    }
    EXPECT_EQ(errors.shown[0].failureMessage, QStringLiteral("Failed to save file."));
    EXPECT_EQ(m_services->Setter->Paths.size(), 2) << "only the saved builds went to the desktop";
}

TEST_F(ProgramControlTest, TheRemoteControlAnswersAtOnceAndItsBuildsAreGathered) {
    TFakeRemoteControl remote;
    m_control->SetRemoteControl(&remote);
    Touch({"P/a.jpg", "P/b.jpg", "P/c.jpg"});
    Start();
    emit remote.NextRequested();
    EXPECT_EQ(remote.CurrentPicture(), Path("P/a.jpg")) << "the picture moves at once";
    EXPECT_TRUE(m_events.isEmpty()) << "the build comes later";
    ASSERT_TRUE(RunEventsUntil([this] { return !m_events.isEmpty(); }));
    EXPECT_EQ(m_events, QStringList{QStringLiteral("reload")});

    // A hundred quick calls make one build, and each of them moved the picture.
    m_events.clear();
    // The first step left a.jpg at index 0; 100 more give 100 mod 3 = 1, which is b.jpg. The
    // redraw asked for as well is absorbed by the reload.
    for (int i = 0; i < 100; ++i)
        emit remote.NextRequested();
    emit remote.RedrawRequested();
    EXPECT_EQ(remote.CurrentPicture(), Path("P/b.jpg")) << "101 steps through 3 pictures";
    ASSERT_TRUE(RunEventsUntil([this] { return !m_events.isEmpty(); }));
    // One more round of events, so that a second build would show up before the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_events, QStringList{QStringLiteral("reload")});

    m_events.clear();
    emit remote.PreviousRequested();
    emit remote.RandomRequested();
    emit remote.RedrawRequested();
    ASSERT_TRUE(RunEventsUntil([this] { return !m_events.isEmpty(); }));
    EXPECT_EQ(m_events, QStringList{QStringLiteral("reload")});
    m_events.clear();
    emit remote.RedrawRequested();
    ASSERT_TRUE(RunEventsUntil([this] { return !m_events.isEmpty(); }));
    EXPECT_EQ(m_events, QStringList{QStringLiteral("redraw")});

    m_control->SendWallpaperBroadcast();
    // With a remote control set, the broadcast goes out over it and carries the path that is also
    // stored.
    ASSERT_EQ(remote.Announced.size(), 1);
    EXPECT_EQ(remote.Announced[0], GetProgramRegistryText(QString(), Payload));

    int windows = 0;
    QObject::connect(m_control.get(), &TProgramControl::WindowRequested, [&windows] { ++windows; });
    emit remote.ShowWindowRequested();
    remote.Activate();
    EXPECT_EQ(windows, 2);
}

TEST_F(ProgramControlTest, SwitchingTheBroadcastOffEmptiesThePayloadAndTheEndToo) {
    Touch({"P/a.jpg"});
    Start();
    m_control->SendWallpaperBroadcast();
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), Path("P/a.jpg"));
    EXPECT_EQ(m_control->Broadcast().LastBroadcastTime(), Now);
    Settings().SetFlag(TOption::IsBroadcastWallpaperChange, false);
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), QString());
    Settings().SetFlag(TOption::IsBroadcastWallpaperChange, true);
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), QString()) << "on again writes nothing";

    // Filled again, so that the empty value at the end can come only from the shutdown.
    m_control->SendWallpaperBroadcast();
    EXPECT_FALSE(GetProgramRegistryText(QString(), Payload).isEmpty());
    m_services.reset();
    m_control.reset();
    EXPECT_EQ(GetProgramRegistryText(QString(), Payload), QString());
}
} // namespace

namespace {
// A picture for each monitor: the current one and those after it; "Next" moves them all on,
// and the bus tells each monitor's.
TEST_F(ProgramControlTest, EachMonitorShowsItsOwnPictureAndNextMovesThemAllOn) {
    TFakeRemoteControl remote;
    m_control->SetRemoteControl(&remote);
    // Set before the start, so the first layout already has three monitors: the primary Fake-1 and
    // these two.
    m_services->Screen->Others = {
        {QStringLiteral("DP-2"), QRect(64, 0, 32, 24), QRect(64, 0, 32, 24)},
        {QStringLiteral("DP-3"), QRect(96, 0, 32, 24), QRect(96, 0, 32, 24)}};
    Touch({"P/a.jpg", "P/b.jpg", "P/c.jpg", "P/d.jpg", "P/e.jpg"});
    Start("[Wallpaper]\r\nIsAutoChange=FALSE\r\nMultiScreen=Each\r\n");
    m_control->NextWallpaper();
    const auto pictures = [this](const char* a, const char* b, const char* c) {
        return QMap<QString, QString>{{"Fake-1", Path(a)}, {"DP-2", Path(b)}, {"DP-3", Path(c)}};
    };
    EXPECT_EQ(remote.CurrentPictures(), pictures("P/a.jpg", "P/b.jpg", "P/c.jpg"));
    m_control->NextWallpaper();
    // Next moves by as many pictures as there are monitors: the primary goes from index 0 to 3,
    // and the third monitor wraps past e.jpg to a.jpg. Previous goes back by the same three.
    EXPECT_EQ(remote.CurrentPictures(), pictures("P/d.jpg", "P/e.jpg", "P/a.jpg"));
    m_control->PreviousWallpaper();
    EXPECT_EQ(remote.CurrentPictures(), pictures("P/a.jpg", "P/b.jpg", "P/c.jpg"));
    EXPECT_EQ(remote.CurrentPicture(), Path("P/a.jpg"));
    EXPECT_EQ(m_services->Setter->Last.size(), 3);

    // The same picture on each, then one across them: the whole desk's pictures follow.
    Settings().SetText(TOption::MultiScreen, QStringLiteral("Same"));
    // The answer follows the option at once, without a step to another picture in between.
    EXPECT_EQ(remote.CurrentPictures(), pictures("P/a.jpg", "P/a.jpg", "P/a.jpg"));
    m_control->NextWallpaper();
    EXPECT_EQ(Pictures().CurrentPicture(), Path("P/b.jpg")) << "one step again";
}

// Bad input in the options file: the screens' options read as their defaults, and the rest as
// usual; a calendar screen that is not connected leaves the calendar on the primary.
TEST_F(ProgramControlTest, TheScreensOptionsReadOddValuesSafely) {
    const QByteArray huge(1 << 20, 'E');
    // The last case is given in lower case and must still read as Span.
    const struct {
        QByteArray MultiScreen;
        const char* Expected;
    } cases[] = {{"garbage", "Same"}, {huge, "Same"}, {"span", "Span"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        m_control = std::make_unique<TProgramControl>();
        m_control->OptionsFileName = Path("Tapestrymix.ini");
        m_services = std::make_unique<TWallpaperTestServices>(*m_control);
        // The good values stand between and behind the huge ones, so they come out right only if
        // the reader gets past those.
        Start("[Wallpaper]\r\nMultiScreen=" + c.MultiScreen +
              "\r\nGammaPicture=250\r\n[Calendar]\r\nCalendarScreen=" + huge +
              "\r\n[Main]\r\nHotkey=K\r\n");
        EXPECT_EQ(Settings().Text(TOption::MultiScreen), QLatin1String(c.Expected));
        EXPECT_EQ(Settings().Number(TOption::GammaPicture), 250);
        EXPECT_EQ(Settings().Text(TOption::Hotkey), "K");
        EXPECT_EQ(Settings().Text(TOption::CalendarScreen), QString()) << "too long a name";
    }
    // The loop leaves the control of the last case in place, so MultiScreen is Span here and in
    // the saved file.
    Settings().SetText(TOption::CalendarScreen, QStringLiteral("HDMI-9"));
    EXPECT_EQ(m_control->Wallpaper().CalendarScreen().Name, "Fake-1");
    const QByteArray saved = Saved();
    EXPECT_TRUE(saved.contains("\r\nCalendarScreen=HDMI-9\r\n")) << "kept for when it is back";
    EXPECT_TRUE(saved.contains("\r\nMultiScreen=Span\r\n"));
}
} // namespace
