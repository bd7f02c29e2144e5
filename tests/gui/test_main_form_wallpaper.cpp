/*
 * Drives wallpaper building through the main window, from a picture choice or a changed control to
 * the bitmap file and the desktop setter. A build request carries a flag: true loads the picture
 * again, false redraws from the fitted picture kept in the cache. The bitmap is saved first and
 * then handed to the setter, which may answer later. Failures end either in the global
 * FunStatContext or at the error presenter, and the tests tell the two apart. Further tests load
 * and save the options, end the session while an error dialog is open, and check the colour
 * panel's hint.
 */
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clock.h"
#include "ColorPanel.h"
#include "ErrorForm.h"
#include "FunStatContext.h"

#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FakeFileDialogs.h"
#include "NamedChild.h"
#include "RunEventsUntil.h"
#include "WallpaperTestServices.h"
#include "lxqt/PcmanfmWallpaperSetter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>

namespace {
// A fixed time, so that the calendar test can compare the time of the last calendar redraw
// exactly.
const QDateTime Now(QDate(2024, 5, 6), QTime(7, 8, 9));

class MainFormWallpaperTest : public ::testing::Test {
protected:
    // The screen is 1024x768 with a work area 740 high, so that results taken from the whole
    // screen differ from those taken from the work area. Builds are allowed from here on; tests
    // that only want the options loaded suspend them again.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetClockForTesting([] { return Now; });
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_control->OptionsFileName = Path("Tapestrymix.ini");
        m_services = std::make_unique<TWallpaperTestServices>(*m_control, QSize(1024, 768),
                                                              QRect(0, 0, 1024, 740));
        m_services->RealLoads = true;
        ShowCalendar(false);
        m_control->Wallpaper().SuspendWallpaperBuild = false;
        // Connected last, so that requests caused by the setup itself are not recorded. The list
        // keeps the reload flag of each request in the order they came.
        QObject::connect(&m_control->Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) { m_requests.append(reload); });
    }
    void TearDown() override {
        // The window goes first, while the control and the services it works with still exist. The
        // clock is shared by the whole process and would otherwise stay fixed for later tests.
        m_form.reset();
        SetClockForTesting(nullptr);
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    // Started with an options file that cannot be saved: a file stands where its folder should.
    void StartWithUnwritableOptions() {
        // A plain file where a folder is needed makes the save fail for any user, even one whom
        // file permissions would not stop. An ASSERT in here leaves only this helper, so callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        QFile blocker(Path("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_control->OptionsFileName = Path("blocker/Tapestrymix.ini");
        m_form->ErrorLogFileName = Path("Errors.log");
        m_control->Wallpaper().SuspendWallpaperBuild = true;
        m_form->BeforeRun();
    }
    template <class T> T* Find(const char* name) const { return NamedChild<T>(*m_form, name); }
    // Through the calendar page's check box where the window has one.
    void ShowCalendar(bool show) {
        // The skin is read, changed in one field and written back, which leaves its other fields
        // as they were.
        TCalendarSkin skin = m_control->Settings().CalendarSkin();
        skin.Show = show;
        m_control->Settings().SetCalendarSkin(skin);
    }
    // Qt picks the file format from the suffix. With .png, which loses nothing, the pixels read
    // back are exactly the colour given. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString WritePicture(const QString& name, int width, int height, QRgb colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // An unreadable file gives an empty array, so a test that compares two results must first make
    // sure that one of them is not empty.
    QByteArray Bitmap() const {
        QFile f(m_services->BitmapPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Brought to one pixel format because QImage's equality compares formats too; the other side
    // of a comparison has to be converted in the same way.
    QImage BitmapImage() const {
        return QImage(m_services->BitmapPath()).convertToFormat(QImage::Format_RGB32);
    }
    // Emits the signal itself, without a mouse event, so directly connected slots have run by the
    // time this returns.
    static void Click(TActionLabel* label) { emit label->clicked(); }
    // Plants an old failure in the global status. A call that is refused must clear it, or its
    // caller would take the old failure for a new one.
    static void MarkFailed() {
        FunStatContext.Set("x.cpp", "Earlier", 1, fsError, "earlier failure", "", "", 0);
    }

    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    // The control is declared before the window and the services, which hold on to it, and is
    // therefore destroyed after them.
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_services;
    QList<bool> m_requests;
};

TEST_F(MainFormWallpaperTest, TheGuardRefusesQuietlyAndLeavesSuccess) {
    const QString picture = WritePicture("a.png", 32, 32, qRgb(10, 20, 30));
    m_control->Pictures().SetCurrentPicture(picture);
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    // With a failure planted beforehand, the check for success proves that the refused call reset
    // the status and did not merely leave it alone.
    MarkFailed();
    m_control->Wallpaper().SetFileAsWallpaper(true);
    EXPECT_FALSE(FunStatContext.Failed());
    EXPECT_TRUE(m_requests.isEmpty());
    m_control->Wallpaper().SuspendWallpaperBuild = false;

    // A first build makes the wallpaper bitmap, which cannot be a picture of its own.
    m_control->Wallpaper().SetFileAsWallpaper(true);
    ASSERT_EQ(m_services->Loads, 1);
    ASSERT_TRUE(QFile::exists(m_services->BitmapPath()));
    QFile(Path("notes.txt")).open(QIODevice::WriteOnly);
    // The four refusals are no picture at all, an existing file of another type, a missing file
    // with its suffix in capitals, and the program's own bitmap. Loads and the paths handed to the
    // setter stay at 1, the count left by the first build.
    for (const QString& refused :
         {QString(), Path("notes.txt"), Path("missing.TXT"), m_services->BitmapPath()}) {
        SCOPED_TRACE(refused.toStdString());
        m_control->Pictures().SetCurrentPicture(refused);
        MarkFailed();
        m_control->Wallpaper().SetFileAsWallpaper(true);
        EXPECT_FALSE(FunStatContext.Failed());
        EXPECT_EQ(m_services->Loads, 1);
        EXPECT_EQ(m_services->Setter->Paths.size(), 1);
    }
}

TEST_F(MainFormWallpaperTest, BuildsAskedForWhileTheDesktopIsBusyFollowAsOne) {
    // Hold keeps the fake setter from answering until Answer is called, so the first build counts
    // as unfinished while three more requests arrive.
    m_services->Setter->Hold = true;
    m_control->UsePictureFile(WritePicture("a.png", 32, 32, qRgb(10, 20, 30)));
    ASSERT_EQ(m_services->Setter->Paths.size(), 1);
    Click(Find<TActionLabel>("Label4"));
    Find<QComboBox>("GammaPictureComboBox")->setCurrentText("50");
    Click(Find<TActionLabel>("Label4"));
    // The picture gives true, the first click false, the gamma change true and the second click
    // false. All four are announced, but only the first has been built.
    EXPECT_EQ(m_requests, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(m_services->Loads, 1) << "nothing built while the desktop works";
    EXPECT_FALSE(FunStatContext.Failed());

    // The answer frees the builder, and the waiting requests are merged into one build. If any of
    // them asked for a reload, that build reloads: false, true and false together give one load,
    // so Loads goes from 1 to 2.
    m_services->Setter->Answer();
    ASSERT_TRUE(RunEventsUntil([this] { return m_services->Setter->Waiting; }));
    EXPECT_EQ(m_services->Loads, 2) << "one build, with the reload one of them asked for";
    EXPECT_EQ(m_services->Setter->Paths.size(), 2);

    bool later = false;
    m_services->Setter->Answer();
    // Events run until this zero timer fires, which gives a surplus third build the chance to show
    // itself before the count is checked.
    QTimer::singleShot(0, [&later] { later = true; });
    ASSERT_TRUE(RunEventsUntil([&later] { return later; }));
    EXPECT_EQ(m_services->Setter->Paths.size(), 2) << "and no more";
    EXPECT_FALSE(m_control->Wallpaper().Builder().Busy());
}

// A pcmanfm that never answers, as when no "pcmanfm --desktop" runs; each one started writes
// its process id into the log.
class THangingPcmanfm {
public:
    // The folder goes to the front of PATH, so a lookup of pcmanfm finds this script before an
    // installed one. The log name is set before the script is written, as the script text contains
    // it.
    explicit THangingPcmanfm(const QString& folder)
        : m_log(folder + "/started"),
          m_path("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH")) {
        QFile script(folder + "/pcmanfm");
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The shell writes its own process id and then becomes sleep through exec, which keeps
        // that id. The logged id is therefore the one that hangs, and killing it leaves no child
        // behind. Appending gives one line for each start, and 60 seconds is far beyond the
        // setter's limit of half a second.
        script.write("#!/bin/sh\necho $$ >>'" + QFile::encodeName(m_log) + "'\nexec sleep 60\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Reads the log anew at each call. A log that does not exist yet means that nothing has
    // started, and the empty piece after the last line break is skipped.
    QList<pid_t> Started() const {
        QFile log(m_log);
        QList<pid_t> pids;
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray& line : log.readAll().split('\n'))
                if (!line.isEmpty())
                    pids << line.toInt();
        return pids;
    }
    // Signal 0 is not delivered; kill then only reports whether the process exists. A killed
    // process still exists until its parent has collected it, so this has to be polled while
    // events run. With nothing started the answer is true, so starts must be counted first.
    bool AllEnded() const {
        for (pid_t pid : Started())
            if (::kill(pid, 0) == 0)
                return false;
        return true;
    }

private:
    QString m_log;
    TScopedVariable m_path;
};

TEST_F(MainFormWallpaperTest, ADesktopHelperThatHangsLeavesTheWindowWorkingAndIsToldOnce) {
    TFakeErrorPresenter errors;
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    const THangingPcmanfm pcmanfm(Path("bin"));
    // The real setter takes the place of the fake one, with a limit of 500 milliseconds, which the
    // message below gives as 0.5 seconds. This test therefore counts the starts in the script's
    // log and not the paths in the fake.
    m_control->Wallpaper().SetWallpaperSetter(
        std::make_unique<TPcmanfmWallpaperSetter>(TPcmanfmWallpaperSetter::TFlavour::Lxde, 500));

    m_control->UsePictureFile(WritePicture("a.png", 32, 32, qRgb(10, 20, 30)));
    EXPECT_FALSE(FunStatContext.Failed()) << "built; the desktop answers later";
    ASSERT_TRUE(RunEventsUntil([&] { return pcmanfm.Started().size() == 1; }));
    EXPECT_TRUE(errors.shown.isEmpty());
    // The window goes on working: a redraw asked for now waits for the hanging one.
    Click(Find<TActionLabel>("Label4"));
    EXPECT_EQ(m_requests, (QList<bool>{true, false}));
    EXPECT_TRUE(errors.shown.isEmpty());

    // The first helper runs into its limit only while events run. The failure then reaches the
    // presenter by itself, long after UsePictureFile has returned with success.
    ASSERT_TRUE(RunEventsUntil([&] { return !errors.shown.isEmpty(); }));
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to set wallpaper.");
    EXPECT_TRUE(errors.shown[0].report.contains(
        "pcmanfm did not finish within 0.5 seconds. Is \"pcmanfm --desktop\" running?"))
        << errors.shown[0].report.toStdString();
    // The redraw follows and hangs the same way: logged, not shown again.
    ASSERT_TRUE(RunEventsUntil(
        [&] { return pcmanfm.Started().size() == 2 && !m_control->Wallpaper().Builder().Busy(); }));
    // The wait above ended only when the second helper had started and the builder was free again,
    // so the second failure has already happened. Checked any earlier, a count of 1 would prove
    // nothing.
    EXPECT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return pcmanfm.AllEnded(); })) << "each was killed";
}

TEST_F(MainFormWallpaperTest, NoBuildWhileTheOptionsLoad) {
    // The picture exists and can be read, so a build started by mistake during the load would
    // succeed and be noticed below.
    const QString picture = WritePicture("a.png", 32, 32, qRgb(10, 20, 30));
    QDir().mkpath(Path("P"));
    QFile ini(m_control->OptionsFileName);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The three wallpaper values differ from the defaults of 300, checked and 100. Loading them
    // really changes the controls, which is what makes their handlers run.
    ini.write("[Wallpaper]\r\nLastFileTitle=" + QFile::encodeName(picture) +
              "\r\nPictureMinStretchSize=500\r\nStretchPicture=FALSE\r\nGammaPicture=50\r\n"
              "[DirectoryList]\r\nCount=1\r\nTitle0=" +
              QFile::encodeName(Path("P")) + "\r\nActive0=TRUE\r\n");
    ini.close();
    // Builds are allowed, so only the list's loading state holds back the handlers of the
    // controls the load changes.
    m_form->BeforeRun();
    EXPECT_EQ(Find<QComboBox>("PictureMinStretchSizeComboBox")->currentText(), "500");
    EXPECT_FALSE(Find<QCheckBox>("StretchPictureCheckBox")->isChecked());
    EXPECT_TRUE(m_requests.isEmpty());
    EXPECT_EQ(m_services->Loads, 0);
    EXPECT_FALSE(QFile::exists(m_services->BitmapPath()));
}

TEST_F(MainFormWallpaperTest, AFailedLoadClearsThePictureAndKeepsTheWallpaper) {
    m_control->UsePictureFile(WritePicture("a.png", 600, 800, qRgb(10, 20, 30)));
    ASSERT_FALSE(FunStatContext.Failed());
    // The bytes of a good build are kept for comparison; they must not be empty, as Bitmap also
    // returns nothing when the file cannot be read.
    const QByteArray good = Bitmap();
    ASSERT_FALSE(good.isEmpty());
    const QString skewText = Find<QLabel>("CurrentSkewLabel")->text();

    const QString broken = Path("broken.jpg");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // The suffix passes for a picture, so the file gets past the guard and fails only in the load.
    // By then the picture that was kept for redraws has been given up, while the bitmap file on
    // disk is untouched.
    m_control->UsePictureFile(broken);
    EXPECT_EQ(FunStatContext.Description, "Failed to load picture.");
    EXPECT_EQ(FunStatContext.Parameter1, broken);
    EXPECT_TRUE(m_control->Pictures().CurrentPicture().isEmpty());
    EXPECT_EQ(Bitmap(), good) << "the old wallpaper stays";
    EXPECT_EQ(m_services->Setter->Paths.size(), 1);
    EXPECT_EQ(Find<QLabel>("CurrentSkewLabel")->text(), skewText) << "the labels keep their texts";
    EXPECT_FALSE(m_control->Wallpaper().Builder().Cache().HasFittedPicture());

    // Loads stays at 2, one for the good picture and one for the failed attempt: with no current
    // picture, the redraw is turned away before it loads anything.
    Click(Find<TActionLabel>("Label4"));
    EXPECT_FALSE(FunStatContext.Failed()) << "a redraw with no picture is refused quietly";
    EXPECT_EQ(m_services->Loads, 2);
    EXPECT_EQ(m_services->Setter->Paths.size(), 1);
}

TEST_F(MainFormWallpaperTest, UseUserWallpaperTellsAFailedLoadFromAFailureAfterIt) {
    TFakeErrorPresenter errors;
    ShowCalendar(true);
    // A margin of 50 on both sides needs 100 pixels, more than the 80x60 screen set next has
    // either way. No picture is chosen yet, so neither change shows an error and the count after
    // the click is 1.
    Find<QComboBox>("DesktopMarginComboBox")->setCurrentText("50");
    m_services->Screen->Change(QSize(80, 60), QRect(0, 0, 80, 60)); // no room for the calendar
    m_files.answer = WritePicture("a.png", 100, 100, qRgb(200, 100, 50));
    // The click takes the fake dialog's answer as the chosen file. The picture loads and the
    // calendar fails after it, so the message speaks of building and not of loading.
    Click(Find<TActionLabel>("UserWallpaperLabel"));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to build wallpaper.");
    EXPECT_TRUE(errors.shown[0].report.contains("Failed to place the calendar"));
    EXPECT_EQ(m_services->Setter->Paths.size(), 1) << "the wallpaper is shown all the same";

    m_files.answer = Path("broken.png");
    QFile broken(m_files.answer);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // An empty file has a picture's name but nothing to decode, so this time the load itself
    // fails.
    broken.close();
    Click(Find<TActionLabel>("UserWallpaperLabel"));
    ASSERT_EQ(errors.shown.size(), 2);
    EXPECT_EQ(errors.shown[1].failureMessage, "Failed to load picture file.");
    EXPECT_TRUE(errors.shown[1].report.contains("Failed to load picture."));
}

TEST_F(MainFormWallpaperTest, TheLabelsTellThePictureTheSkewAndTheFactor) {
    EXPECT_EQ(Find<QLabel>("CurrentSkewLabel")->text(), "(No current skew available)");
    EXPECT_EQ(Find<QLabel>("PictureAppliedNormFactorLabel")->text(),
              "(No applied normalization factor)");

    const QString tall = WritePicture("tall.png", 600, 800, qRgb(10, 20, 30));
    m_control->UsePictureFile(tall);
    EXPECT_EQ(Find<QLabel>("LastPictureLabel")->text(),
              QStringLiteral("Current picture (index not in list) \"tall.png\" in \"%1/\"")
                  .arg(m_dir.path()));
    // The skew compares the shape of the picture with that of the whole screen, not of the work
    // area: 1024/768 times 800/600 is 1.777, cut off to 177%. Taken from the work area less its
    // margin, 984x700, it would be 187%.
    EXPECT_EQ(Find<QLabel>("CurrentSkewLabel")->text(), "(Current full skew 177%)");
    EXPECT_EQ(Find<QLabel>("PictureAppliedNormFactorLabel")->text(),
              "(Applied normalization factor 0)");

    // A grey of 64 has brightness 64/255; level 50 asks for a factor of 1.99.
    Find<QCheckBox>("UsePictureNormalizeBrightnessCheckBox")->setChecked(true);
    // The picture has exactly the size of the screen, so the skew is 100% and no scaling blurs the
    // colour checked below. 0.5 divided by 64/255 is 1.992, shown as 199.
    m_control->UsePictureFile(WritePicture("grey.png", 1024, 768, qRgb(64, 64, 64)));
    EXPECT_EQ(Find<QLabel>("CurrentSkewLabel")->text(), "(Current full skew 100%)");
    EXPECT_EQ(Find<QLabel>("PictureAppliedNormFactorLabel")->text(),
              "(Applied normalization factor 199)");
    // Plain multiplication by 1.99 would give 127, so this value also tells the balanced method
    // from the direct one.
    EXPECT_EQ(BitmapImage().pixel(5, 5), qRgb(111, 111, 111)) << "balanced scaling";
}

TEST_F(MainFormWallpaperTest, RedrawsReuseTheFittedPictureUntilAReload) {
    const QString picture = WritePicture("a.png", 200, 100, qRgb(200, 100, 50));
    m_control->Pictures().SetCurrentPicture(picture);
    Click(Find<TActionLabel>("Label4"));
    EXPECT_EQ(m_services->Loads, 1) << "a redraw with nothing kept loads";
    // The work area less the margin of 20 on each side: 1024 - 40 = 984 wide and 740 - 40 = 700
    // high.
    EXPECT_EQ(m_control->Wallpaper().Builder().Cache().DesktopArea(), QRect(20, 20, 984, 700));
    Click(Find<TActionLabel>("Label4"));
    EXPECT_EQ(m_services->Loads, 1);
    EXPECT_EQ(m_services->Setter->Paths.size(), 2);
    // A fitting option changes the fitted picture itself, so the kept one is of no more use and
    // the file is loaded again.
    Find<QComboBox>("PictureMinStretchSizeComboBox")->setCurrentText("100");
    EXPECT_EQ(m_services->Loads, 2);

    // A resolution change the program was not told of: a redraw keeps the old size.
    m_services->Screen->ScreenSize = QSize(800, 600);
    Click(Find<TActionLabel>("Label4"));
    EXPECT_EQ(m_services->Loads, 2);
    EXPECT_EQ(BitmapImage().size(), QSize(1024, 768));

    // Told of it, the program reloads at the new size.
    m_services->Screen->Change(QSize(800, 600), QRect(0, 0, 800, 600));
    EXPECT_EQ(m_services->Loads, 3);
    EXPECT_EQ(m_control->Wallpaper().Builder().Cache().DesktopSize(), QSize(800, 600));
    EXPECT_EQ(BitmapImage().size(), QSize(800, 600));

    // Only the work area changed: a redraw in the new area.
    const qsizetype shown = m_services->Setter->Paths.size();
    m_services->Screen->Change(QSize(800, 600), QRect(0, 30, 800, 570));
    EXPECT_EQ(m_services->Loads, 3);
    EXPECT_EQ(m_services->Setter->Paths.size(), shown + 1);
    // The new work area starts at 30 and is 570 high. With the margin of 20 that makes a top of 30
    // + 20 = 50 and a height of 570 - 40 = 530.
    EXPECT_EQ(m_control->Wallpaper().Builder().Cache().DesktopArea(), QRect(20, 50, 760, 530));
    Find<QComboBox>("DesktopMarginComboBox")->setCurrentText("0");
    EXPECT_EQ(m_services->Loads, 3);
    EXPECT_EQ(m_control->Wallpaper().Builder().Cache().DesktopArea(), QRect(0, 30, 800, 570));

    // A change of neither costs nothing.
    m_services->Screen->Change(QSize(800, 600), QRect(0, 30, 800, 570));
    // The two builds are those for the new work area and for the margin; reporting the same screen
    // again added none.
    EXPECT_EQ(m_services->Setter->Paths.size(), shown + 2);
}

TEST_F(MainFormWallpaperTest, TheBitmapFileHoldsTheFittedPictureAndTheCalendar) {
    m_control->UsePictureFile(WritePicture("a.png", 100, 100, qRgb(200, 100, 50)));
    ASSERT_FALSE(FunStatContext.Failed());
    ASSERT_EQ(m_services->Setter->Paths, QStringList{m_services->BitmapPath()});
    // The folder holds the bitmap alone, so anything written on the way to it must be gone when
    // the build ends.
    EXPECT_EQ(QDir(m_services->DataHome() + "/Tapestrymix").entryList(QDir::Files),
              QStringList{"Tapestrymix_Wallpaper.bmp"})
        << "nothing left beside it";
    QImageReader reader(m_services->BitmapPath());
    EXPECT_EQ(reader.format(), "bmp");
    const QImage fitted = m_control->Wallpaper().Builder().Cache().FittedPicture().convertToFormat(
        QImage::Format_RGB32);
    EXPECT_EQ(BitmapImage(), fitted);
    // The time stays invalid until a calendar has been painted, so it tells whether there was one
    // and not just when the wallpaper was last built.
    EXPECT_FALSE(m_control->Wallpaper().LastCalendarRedrawTime().isValid()) << "no calendar shown";

    ShowCalendar(true);
    Click(Find<TActionLabel>("Label4"));
    ASSERT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(m_services->Loads, 1);
    EXPECT_EQ(m_control->Wallpaper().LastCalendarRedrawTime(), Now);
    const QImage withCalendar = BitmapImage();
    EXPECT_NE(withCalendar, fitted);
    EXPECT_EQ(withCalendar.pixel(2, 2), fitted.pixel(2, 2)) << "the calendar is not everywhere";
    // The calendar has to be painted on a copy. Painted on the kept picture, it would still be
    // there at the next redraw and a new one would land on top of it.
    EXPECT_EQ(m_control->Wallpaper().Builder().Cache().FittedPicture().convertToFormat(
                  QImage::Format_RGB32),
              fitted)
        << "painting leaves the kept picture alone";

    // A screen too small for the margin: the wallpaper is still shown, and the calendar's
    // failure is the build's.
    Find<QComboBox>("DesktopMarginComboBox")->setCurrentText("50");
    // Read after the margin change, which itself redraws and hands over a path.
    const qsizetype shown = m_services->Setter->Paths.size();
    m_services->Screen->Change(QSize(80, 60), QRect(0, 0, 80, 60));
    // The failure stays in the global status even though the bitmap was saved at 80x60 and handed
    // to the desktop. A failed status after a build therefore does not mean that the wallpaper is
    // unchanged.
    EXPECT_TRUE(FunStatContext.Description.startsWith("Failed to place the calendar"))
        << FunStatContext.Description.toStdString();
    EXPECT_EQ(m_services->Setter->Paths.size(), shown + 1);
    EXPECT_EQ(BitmapImage().size(), QSize(80, 60));
}

TEST_F(MainFormWallpaperTest, FailuresToSaveAreTheBuildsOwnAndTheDesktopsAreShown) {
    TFakeErrorPresenter errors;
    const QString picture = WritePicture("a.png", 100, 100, qRgb(200, 100, 50));
    // The fake refuses only when the bitmap has been saved and handed over. That makes it the
    // desktop's failure: it goes to the presenter, and the build's status and the current picture
    // stay as they were.
    m_services->Setter->FailWith = QStringLiteral("No desktop.");
    m_control->UsePictureFile(picture);
    EXPECT_FALSE(FunStatContext.Failed()) << "the build itself worked";
    ASSERT_EQ(errors.shown.size(), 1) << "the desktop's failure is shown";
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to set wallpaper.");
    EXPECT_TRUE(errors.shown[0].report.contains(m_services->BitmapPath()));
    EXPECT_TRUE(errors.shown[0].report.contains("No desktop."));
    EXPECT_TRUE(QFile::exists(m_services->BitmapPath()));
    EXPECT_EQ(m_control->Pictures().CurrentPicture(), picture);

    // A folder in the file's place: the bitmap cannot replace it.
    m_services->Setter->FailWith.clear();
    ASSERT_TRUE(QFile::remove(m_services->BitmapPath()));
    // A file cannot be renamed onto a folder, so the save gets as far as putting the new bitmap in
    // place and fails there. The setter must not be called then, and the path count stays at 1.
    ASSERT_TRUE(QDir().mkpath(m_services->BitmapPath()));
    Click(Find<TActionLabel>("Label4"));
    ASSERT_EQ(errors.shown.size(), 2) << "the failed save is shown";
    EXPECT_EQ(errors.shown[1].failureMessage, "Failed to save file.");
    EXPECT_TRUE(errors.shown[1].report.contains("Cannot replace"))
        << errors.shown[1].report.toStdString();
    EXPECT_FALSE(FunStatContext.Failed()) << "shown, not reported on";
    EXPECT_EQ(m_services->Setter->Paths.size(), 1) << "not shown";
    EXPECT_EQ(QDir(m_services->DataHome() + "/Tapestrymix").entryList(QDir::Files), QStringList{})
        << "nothing left beside it";

    // No data folder to be had.
    QFile file(Path("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The data home is now a plain file, in which no folder can be made. Unlike the failed save,
    // this failure is left in the global status.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("plain")));
    Click(Find<TActionLabel>("Label4"));
    EXPECT_EQ(FunStatContext.Description, "Failed to get path.");
    EXPECT_EQ(m_services->Setter->Paths.size(), 1);
}

TEST_F(MainFormWallpaperTest, EveryFittingAndEffectControlReloadsAndTheMarginRedraws) {
    // A current picture is needed first, as requests without one are refused and would load
    // nothing.
    m_control->UsePictureFile(WritePicture("a.png", 100, 100, qRgb(200, 100, 50)));
    const struct {
        QWidget* control;
        bool reload;
    } cases[] = {
        {Find<QComboBox>("PictureMinStretchSizeComboBox"), true},
        {Find<QComboBox>("PictureMaxStretchSkewComboBox"), true},
        {Find<QCheckBox>("StretchPictureCheckBox"), true},
        {Find<QCheckBox>("FitBeforeTileCheckBox"), true},
        {Find<QCheckBox>("UsePictureNormalizeBrightnessCheckBox"), true},
        {Find<QComboBox>("PictureNormalizeBrightnessLevelComboBox"), true},
        {Find<QComboBox>("PictureNormalizeBrightnessMethodComboBox"), true},
        {Find<QCheckBox>("UseColorsAutoRotationCheckBox"), true},
        {Find<QComboBox>("GammaPictureComboBox"), true},
        {Find<QComboBox>("DesktopMarginComboBox"), false},
        {Find<TActionLabel>("Label4"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        m_requests.clear();
        const int loads = m_services->Loads;
        // The index moves to 0 or 1, whichever is not the current one, because a combo box sends
        // no change signal when its index stays the same. Changes add up from round to round, so
        // each round counts from its own starting number of loads.
        if (auto* box = qobject_cast<QComboBox*>(c.control))
            box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0);
        else if (auto* check = qobject_cast<QCheckBox*>(c.control))
            check->toggle();
        else
            Click(qobject_cast<TActionLabel*>(c.control));
        EXPECT_EQ(m_requests, QList<bool>{c.reload});
        EXPECT_EQ(m_services->Loads, loads + (c.reload ? 1 : 0));
    }
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST_F(MainFormWallpaperTest, PagesOfferTheDesignedItemsAndDefaults) {
    // The exact lists matter for stored options too: a stored value that is not among the items
    // falls back to the first one, so taking an item away changes what an old options file gives.
    EXPECT_EQ(Items(Find<QComboBox>("PictureMinStretchSizeComboBox")).join(','),
              "-1,100,150,200,250,300,350,400,450,500,600,700,800,900,1000");
    EXPECT_EQ(Items(Find<QComboBox>("PictureMaxStretchSkewComboBox")).join(','),
              "-1,105,110,115,120,125,130,135,140,145,150,160,170,180");
    EXPECT_EQ(Items(Find<QComboBox>("PictureNormalizeBrightnessLevelComboBox")).join(','),
              "5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90,95");
    EXPECT_EQ(Items(Find<QComboBox>("PictureNormalizeBrightnessMethodComboBox")).join(','),
              "Direct scaling,Balanced scaling,Mirrored scaling");
    EXPECT_EQ(Items(Find<QComboBox>("GammaPictureComboBox")).join(','),
              "1,5,10,15,20,25,30,40,50,60,70,80,90,100,110,120,130,140,150,160,170,180,190,"
              "200,250,300,350,400,450,500,600,700,800,900,1000");
    EXPECT_EQ(Items(Find<QComboBox>("DesktopMarginComboBox")).join(','),
              "0,5,10,15,20,25,30,35,40,45,50");
    EXPECT_EQ(Find<QCheckBox>("StretchPictureCheckBox")->text(), "Stretch picture");
    EXPECT_EQ(Find<QCheckBox>("FitBeforeTileCheckBox")->text(), "Fit before tile");
    EXPECT_EQ(Find<QCheckBox>("UsePictureNormalizeBrightnessCheckBox")->text(),
              "Normalize brightness at level");
    EXPECT_EQ(Find<QCheckBox>("UseColorsAutoRotationCheckBox")->text(), "Use colors rotation");

    // A first start: no options file at all.
    QDir().mkpath(Path("P"));
    // The folder stands ready as the dialog's answer, since without an options file the program
    // has no picture folder to start with.
    m_files.answer = Path("P");
    // Suspended, because this part looks only at what the controls hold after the start.
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    const struct {
        QComboBox* box;
        const char* text;
    } defaults[] = {
        {Find<QComboBox>("PictureMinStretchSizeComboBox"), "300"},
        {Find<QComboBox>("PictureMaxStretchSkewComboBox"), "120"},
        {Find<QComboBox>("PictureNormalizeBrightnessLevelComboBox"), "50"},
        {Find<QComboBox>("PictureNormalizeBrightnessMethodComboBox"), "Balanced scaling"},
        {Find<QComboBox>("GammaPictureComboBox"), "100"},
        {Find<QComboBox>("DesktopMarginComboBox"), "20"}};
    for (const auto& d : defaults)
        EXPECT_EQ(d.box->currentText(), d.text) << d.box->objectName().toStdString();
    EXPECT_TRUE(Find<QCheckBox>("StretchPictureCheckBox")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("FitBeforeTileCheckBox")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("UsePictureNormalizeBrightnessCheckBox")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("UseColorsAutoRotationCheckBox")->isChecked());
    EXPECT_EQ(Find<TColorPanel>("FillingPictureColorPanel")->Color(), 0);
    EXPECT_TRUE(
        Find<TColorPanel>("FillingPictureColorPanel")
            ->toolTip()
            .startsWith(
                "Black (RGB 0-0-0; Decimal = 0; Hexadecimal = 0x000000). (Double) Left click"));
}

TEST_F(MainFormWallpaperTest, OptionsRoundTripInTheirOrder) {
    QDir().mkpath(Path("P"));
    QFile ini(m_control->OptionsFileName);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Some values are odd on purpose: the colour is a name, the skew of 999 is not among the
    // items, and the method is written in mixed case.
    ini.write("[Main]\r\nDesktopMargin=35\r\n[Wallpaper]\r\nFillingPictureColor=Ochre\r\n"
              "PictureMinStretchSize=-1\r\nPictureMaxStretchSkew=999\r\n"
              "StretchPicture=FALSE\r\nIsFitBeforeTilePicture=FALSE\r\n"
              "UsePictureNormalizeBrightness=TRUE\r\nPictureNormalizeBrightnessLevel=95\r\n"
              "PictureNormalizeBrightnessMethod=mirrored SCALING\r\n"
              "UsePictureColorsAutoRotation=TRUE\r\nGammaPicture=1000\r\n"
              "[DirectoryList]\r\nCount=1\r\nTitle0=" +
              QFile::encodeName(Path("P")) + "\r\nActive0=TRUE\r\n");
    ini.close();
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    // The stored number has red in its lowest byte: 185 + 110 * 256 + 25 * 65536 = 1666745, which
    // is also what the save writes. The hint puts red highest, which makes the same colour
    // 12152345, or 0xB96E19.
    EXPECT_EQ(Find<TColorPanel>("FillingPictureColorPanel")->Color(), 185 + 110 * 256 + 25 * 65536);
    EXPECT_TRUE(
        Find<TColorPanel>("FillingPictureColorPanel")
            ->toolTip()
            .startsWith("Ochre (RGB 185-110-25; Decimal = 12152345; Hexadecimal = 0xB96E19). "));
    EXPECT_EQ(Find<QComboBox>("DesktopMarginComboBox")->currentText(), "35");
    EXPECT_EQ(Find<QComboBox>("PictureMaxStretchSkewComboBox")->currentText(), "-1")
        << "the first item";
    EXPECT_EQ(Find<QComboBox>("PictureNormalizeBrightnessMethodComboBox")->currentText(),
              "Mirrored scaling");

    // Closing the program writes the options back to the same file.
    m_form->CloseProgram();
    QFile saved(m_control->OptionsFileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // Neighbouring lines are matched in one piece, so this checks the order of the keys as well as
    // their values. HideOnClose and Hotkey were not in the file that was loaded and are written
    // all the same.
    EXPECT_TRUE(text.contains("\r\nHideOnClose=TRUE\r\nHotkey=W\r\nDesktopMargin=35\r\n"))
        << text.data();
    // The save normalizes what was read: the colour becomes its number, the skew the first item,
    // and the method the spelling of its item.
    EXPECT_TRUE(text.contains("\r\nFillingPictureColor=1666745\r\nPictureMinStretchSize=-1\r\n"
                              "PictureMaxStretchSkew=-1\r\nStretchPicture=FALSE\r\n"
                              "IsFitBeforeTilePicture=FALSE\r\n"
                              "UsePictureNormalizeBrightness=TRUE\r\n"
                              "PictureNormalizeBrightnessLevel=95\r\n"
                              "PictureNormalizeBrightnessMethod=Mirrored scaling\r\n"
                              "UsePictureColorsAutoRotation=TRUE\r\nGammaPicture=1000\r\n"))
        << text.data();
}

TEST_F(MainFormWallpaperTest, AtTheSessionEndAFailedSaveIsLoggedAndTheProgramEnds) {
    TFakeErrorPresenter errors;
    ASSERT_NO_FATAL_FAILURE(StartWithUnwritableOptions());
    // Ending the session saves as a normal close does, but a failure goes only to the log file,
    // and the window counts as closed in spite of it.
    m_form->EndSession();
    EXPECT_TRUE(m_form->Closed());
    EXPECT_TRUE(errors.shown.isEmpty()) << "no dialog that nobody could answer";
    // The global presenter must be the same one afterwards as before, whatever stood in for it
    // while the session ended.
    EXPECT_EQ(ErrorForm, &errors);
    QFile log(m_form->ErrorLogFileName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray entry = log.readAll();
    EXPECT_TRUE(entry.startsWith("**********DESCRIPTION\r\nFailed to save file.\r\n"))
        << entry.data();
    EXPECT_TRUE(entry.contains(QFile::encodeName(m_control->OptionsFileName)));
}

// The user closes, the save fails, and the session ends while its error dialog waits.
TEST_F(MainFormWallpaperTest, TheSessionEndingWhileTheCloseShowsAnErrorStillEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(StartWithUnwritableOptions());
    // A real dialog is used here because its own event loop is what is tested. It lives on the
    // stack and is gone before the window, its parent, is destroyed.
    TErrorForm dialog(m_form.get());
    dialog.SetLogPath(m_form->ErrorLogFileName);
    bool shown = false, stillWaiting = false;
    // Queued before CloseProgram, which blocks in the dialog; the dialog's event loop is what
    // fires this timer. The session thus ends in the middle of the close. The inner timer can find
    // the dialog visible only if EndSession did not dismiss it, and then rejects it to keep the
    // test from hanging. Both timers are tied to the dialog and cannot fire once it is destroyed.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        m_form->EndSession();
        QTimer::singleShot(0, &dialog, [&] {
            stillWaiting = dialog.isVisible();
            dialog.reject(); // so that the test itself ends
        });
    });
    m_form->CloseProgram();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(stillWaiting) << "the dialog still waited for a click";
    EXPECT_TRUE(m_form->Closed());
    QFile log(m_form->ErrorLogFileName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("**********DESCRIPTION\r\nFailed to save file.\r\n"));
}

TEST_F(MainFormWallpaperTest, TheSessionEndingWhileAnErrorWaitsLogsItAndEndsTheProgram) {
    QFile ini(m_control->OptionsFileName);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The colour can be read neither as a name nor as a number, so the load fails and shows the
    // dialog while BeforeRun is still at work.
    ini.write("[Wallpaper]\r\nFillingPictureColor=Not a colour\r\n");
    ini.close();
    m_form->ErrorLogFileName = Path("Errors.log");
    TErrorForm dialog(m_form.get());
    dialog.SetLogPath(m_form->ErrorLogFileName);
    bool shown = false;
    // Fires inside the dialog's event loop, as in the test above, but this time during the start.
    // Nothing here rejects the dialog, so BeforeRun returns only if EndSession dismisses it.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        m_form->EndSession();
    });
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_form->Closed());
    QFile log(m_form->ErrorLogFileName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("**********DESCRIPTION\r\nFailed to load file.\r\n"));
}

// The save at the end writes every option: what the load did not read would be lost.
TEST_F(MainFormWallpaperTest, ARejectedFillingColourTakesItsDefaultAndTheRestIsStillRead) {
    TFakeErrorPresenter errors;
    QDir().mkpath(Path("P"));
    const QByteArray folder = QFile::encodeName(Path("P"));
    QFile ini(m_control->OptionsFileName);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The bad value stands ahead of the other keys, so a load that gave up at it would miss the
    // stretch size, the folder list and the favourites.
    ini.write("[Main]\r\nHideOnClose=FALSE\r\n[Wallpaper]\r\nFillingPictureColor=Not a colour\r\n"
              "PictureMinStretchSize=500\r\n[DirectoryList]\r\nCount=1\r\nTitle0=" +
              folder + "\r\nActive0=TRUE\r\n[FavoritePictures]\r\nCount=1\r\nTitle0=" + folder +
              "/a.jpg\r\n");
    ini.close();
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to load file.");
    EXPECT_TRUE(errors.shown[0].report.contains("'Not a colour' is not a valid integer value"));
    EXPECT_EQ(Find<TColorPanel>("FillingPictureColorPanel")->Color(), 0) << "its default";
    EXPECT_EQ(Find<QComboBox>("PictureMinStretchSizeComboBox")->currentText(), "500");

    m_form->CloseProgram();
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray saved = ini.readAll();
    // Each section is matched with its header, count and first title together, so a list saved
    // empty, with a count of 0, would not pass. The colour is saved as its default and no longer
    // as the rejected text.
    for (const QByteArray& line :
         QByteArrayList{"\r\nFillingPictureColor=0\r\n", "\r\nPictureMinStretchSize=500\r\n",
                        "[DirectoryList]\r\nCount=1\r\nTitle0=" + folder + "\r\n",
                        "[FavoritePictures]\r\nCount=1\r\nTitle0=" + folder + "/a.jpg\r\n"})
        EXPECT_TRUE(saved.contains(line)) << line.constData();
}

TEST(ColorPanelTest, SetPanelColorNamesTheColourInTheHint) {
    TColorPanel panel(QStringLiteral("Panel"));
    // The lowest byte is red, so 0x123456 means red 0x56, green 0x34 and blue 0x12. The hint turns
    // them round to 0x563412, which is 5649426.
    panel.SetColor(0x123456);
    EXPECT_EQ(panel.Color(), 0x123456);
    EXPECT_TRUE(panel.toolTip().isEmpty()) << "SetColor alone leaves the hint";
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
    SetPanelColor(&panel, 0x123456);
    // The hint begins with a blank because this colour has no name to put before the bracket;
    // compare Ochre above.
    EXPECT_EQ(panel.toolTip(),
              " (RGB 86-52-18; Decimal = 5649426; Hexadecimal = 0x563412). (Double) Left click a "
              "color to open the stock-color dialog. Right click it to open the color dialog. "
              "Middle click it to set the default color.");
}
} // namespace

namespace {
// "Screens" on the Resize page: stored as MultiScreen, and a change loads the pictures anew.
TEST_F(MainFormWallpaperTest, TheScreensChoiceIsStoredAndReloads) {
    auto* box = Find<QComboBox>("MultiScreenComboBox");
    EXPECT_EQ(Items(box).join(','), "Same,Each,Span");
    EXPECT_EQ(box->currentText(), "Same");
    EXPECT_EQ(box->accessibleName(), "Screens");
    m_control->UsePictureFile(WritePicture("a.png", 100, 100, qRgb(200, 100, 50)));
    // Choosing the picture has already recorded a request, which would otherwise stand before the
    // one checked below.
    m_requests.clear();
    box->setCurrentIndex(2);
    EXPECT_EQ(m_control->Settings().Text(TOption::MultiScreen), "Span");
    EXPECT_EQ(m_requests, QList<bool>{true});
    // The other direction: a value set in the settings moves the box, and the item is found
    // whatever the case of its letters.
    m_control->Settings().SetText(TOption::MultiScreen, "each");
    EXPECT_EQ(box->currentText(), "Each");
}
} // namespace
