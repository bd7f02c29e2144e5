/*
 * Runs the main form's picture side against real files in a temporary directory: the directory
 * list, the scan, moving between pictures, favorites, and the start and end of the program.
 * Questions and file dialogs are answered by fakes that also record what was asked, and the clock
 * is fixed so that times can be compared exactly. A scan ends only through the event loop, so a
 * test waits for it before it looks at counts or indexes. Builds of the wallpaper are recorded as
 * requests, with true where the picture is to be loaded again.
 */
#include "MainForm.h"

#include "ActionLabel.h"
#include "Clock.h"
#include "DirectoriesListBox.h"
#include "FavoritesDialog.h"

#include "FakeDialogs.h"
#include "FakeFileDialogs.h"
#include "NamedChild.h"
#include "RunEventsUntil.h"
#include "ScopedVariable.h"
#include "WallpaperTestServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// As a day number this is 45418.29732...: 418 days after 15 March 2023, which is 45000, and 25689
// of 86400 seconds into the day. The saved options are checked for these digits.
const QDateTime Now(QDate(2024, 5, 6), QTime(7, 8, 9));

// Tests that need pictures call ScanThreePictures and then have the indexes 0, 1 and 2 for a, b
// and c; the others build their own directories.
class MainFormCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Set before the control is made, so no time taken during its construction can come from
        // the real clock.
        SetClockForTesting([] { return Now; });
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_control->OptionsFileName = Path("Tapestrymix.ini");
        m_wallpaper = std::make_unique<TWallpaperTestServices>(*m_control);
        m_control->Wallpaper().SuspendWallpaperBuild = false;
        QObject::connect(&m_control->Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) { m_builds.append(reload); });
    }
    // The clock is set for the whole process and not for the fixture, so it has to be taken out
    // again or later tests would go on with the fixed time.
    void TearDown() override { SetClockForTesting(nullptr); }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    template <class T> T* Find(const char* name) const { return NamedChild<T>(*m_form, name); }
    // Makes empty files along with the folders they need. That is enough here because the scan
    // goes by file names and nothing is drawn.
    void Touch(const QStringList& files) {
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(Path(file)).absolutePath());
            QFile f(Path(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // P holds three pictures (a, b, c) and a text file.
    void ScanThreePictures() {
        // The text file must not be counted; it shows that the list is filtered and later serves
        // as a file that is no picture.
        Touch({"P/a.jpg", "P/b.png", "P/c.gif", "P/notes.txt"});
        // The two flags are active and recursive, in the order in which the options store them as
        // Active and Recurs.
        m_control->Catalogue().AddDirectory(Path("P"), true, false);
        m_control->Catalogue().LoadPictureFileNames();
        WaitForScan();
    }
    // The scan runs on a thread of its own; its list comes with the event loop.
    void WaitForScan() {
        // Without running events the finished list would never arrive and Scanning would stay
        // true. The ASSERT leaves only this helper when the wait runs out.
        ASSERT_TRUE(RunEventsUntil([this] { return !m_control->Catalogue().Scanning(); }));
    }
    static void Click(TActionLabel* label) { emit label->clicked(); }
    // Gives an empty text when no box was shown, so a comparison fails with a readable message
    // instead of reading past an empty list.
    QString LastBoxText() const {
        return m_dialogs.boxes.isEmpty() ? QString() : m_dialogs.boxes.last().text;
    }
    // Read only after CloseProgram, which writes the file; before that the result is empty or what
    // the test put there.
    QByteArray OptionsFile() const {
        QFile f(m_control->OptionsFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The directory is declared first and so destroyed last; the form and the services go before
    // the control they refer to.
    QTemporaryDir m_dir;
    TFakeDialogs m_dialogs;
    TFakeFileDialogs m_files;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_wallpaper;
    QList<bool> m_builds;
};

// Stands outside the fixture because it makes two forms on one control and needs no files. The
// style it looks at belongs to the application and not to a form.
TEST(MainFormHints, ShowAfter400MillisecondsInTheApplicationsOwnStyle) {
    // Read before the first form exists, to compare it afterwards with the style beneath the
    // proxy.
    const QString look = QApplication::style()->name();
    TProgramControl control;
    const TMainForm form(control);
    QStyle* style = QApplication::style();
    EXPECT_EQ(style->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 400);
    // The delay comes from a proxy laid over the style in use, so the look stays the same and only
    // this hint differs.
    auto* proxy = qobject_cast<QProxyStyle*>(style);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), look);
    // A second form must find the proxy in place. Laying another over it each time would build a
    // growing chain of styles.
    const TMainForm second(control);
    EXPECT_EQ(QApplication::style(), style) << "set once";
}

TEST_F(MainFormCatalogueTest, AddDirectoryAsksAndAppendsWithoutRescanning) {
    Touch({"P/a.jpg", "Q/b.jpg"});
    m_files.answer = Path("P");
    Click(Find<TActionLabel>("AddDirectoryLabel"));
    ASSERT_EQ(m_files.requests.size(), 1);
    EXPECT_EQ(m_files.requests[0].kind, "directory");
    EXPECT_EQ(m_files.requests[0].title, "Choose a directory with picture files");
    ASSERT_EQ(m_control->Catalogue().Directories().Count(), 1);
    EXPECT_EQ(m_control->Catalogue().Directories().At(0), (TPictureDirectory{Path("P"), true, false}));
    EXPECT_EQ(Find<TDirectoriesListBox>("DirectoriesListBox")->ItemIndex(), 0)
        << "the first entry is selected";
    // The directory has a picture, but adding from this page starts no scan, so the count is still
    // zero.
    EXPECT_EQ(Find<QLabel>("LoadedPicturesCountLabel")->text(),
              "There are 0 picture ready to be used as wallpapers");

    // With the selection cleared, an entry that selected itself would show up as an index other
    // than -1.
    Find<TDirectoriesListBox>("DirectoriesListBox")->SetItemIndex(-1);
    m_files.answer = Path("Q");
    Click(Find<TActionLabel>("AddDirectoryLabel"));
    // A path already in the list is not added again and brings no message, which is why two
    // entries are expected after four clicks.
    Click(Find<TActionLabel>("AddDirectoryLabel")); // the same again
    m_files.answer.clear();                         // cancelled
    Click(Find<TActionLabel>("AddDirectoryLabel"));
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 2);
    EXPECT_EQ(Find<TDirectoriesListBox>("DirectoriesListBox")->ItemIndex(), -1)
        << "later entries change no selection";
    EXPECT_EQ(Find<TDirectoriesListBox>("DirectoriesListBox")->model()->rowCount(), 2);
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());

    // Runs on the count and not on i, which only makes the names differ: two entries are there, so
    // D0 to D97 fill the list to 100. None of these folders exists, and they are accepted all the
    // same.
    for (int i = 0; m_control->Catalogue().Directories().Count() < 100; ++i)
        m_control->Catalogue().AddDirectory(Path("D%1").arg(i), true, false);
    EXPECT_FALSE(m_control->Catalogue().AddDirectory(Path("more"), true, false));
    // The limit is checked before the dialog opens, so the user does not choose a folder in vain.
    const qsizetype asked = m_files.requests.size();
    Click(Find<TActionLabel>("AddDirectoryLabel"));
    EXPECT_EQ(m_files.requests.size(), asked) << "no dialog when full";
    EXPECT_EQ(LastBoxText(), "Too many directories. Can't add anymore.");
    EXPECT_EQ(m_dialogs.boxes.last().style, TMessageStyle::Warning);
}

TEST_F(MainFormCatalogueTest, TheFolderDialogOpensInThePicturesFolderThenBesideTheLastAdded) {
    Touch({"Bilder/x.jpg", "P/Q/a.jpg"});
    QDir().mkpath(Path("config"));
    // The desktop's file of user folders names the Pictures folder here, under a name that only
    // this file can supply.
    QFile dirs(Path("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"" + QFile::encodeName(Path("Bilder")) + "\"\n");
    // Closed at once so that the line is on disk before the form reads it; otherwise it could
    // still sit in the buffer.
    dirs.close();
    // Points the program to the file above for the length of this test and keeps the user's own
    // folders out of it.
    const TScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));

    m_files.answer = Path("P/Q");
    Click(Find<TActionLabel>("AddDirectoryLabel"));
    m_files.answer.clear();
    Click(Find<TActionLabel>("AddDirectoryLabel"));
    ASSERT_EQ(m_files.requests.size(), 2);
    EXPECT_EQ(m_files.requests[0].preset, Path("Bilder"));
    // The parent of the folder added last: after P/Q the dialog opens in P, where the neighbours
    // of Q can be chosen.
    EXPECT_EQ(m_files.requests[1].preset, Path("P"));
}

TEST_F(MainFormCatalogueTest, AddingFromTheTrayMenuRescans) {
    Touch({"P/a.jpg", "P/b.jpg"});
    m_files.answer = Path("P");
    // The argument asks for a scan after the folder is added, unlike the label on the page.
    m_control->Catalogue().ChooseDirectoryToAdd(true);
    EXPECT_TRUE(m_dialogs.boxes.isEmpty()) << "the count comes when the scan ends";
    WaitForScan();
    EXPECT_EQ(LastBoxText(), "There are 2 picture ready to be used as wallpapers.");
}

TEST_F(MainFormCatalogueTest, DeleteAsksThenSelectsTheEntryThatTookItsPlace) {
    for (const char* name : {"A", "B", "C"})
        m_control->Catalogue().AddDirectory(Path(QLatin1String(name)), true, false);
    TDirectoriesListBox* box = Find<TDirectoriesListBox>("DirectoriesListBox");
    box->SetItemIndex(2);
    // A refused question must leave the list as it is, so the count is checked before the answer
    // is changed.
    m_dialogs.answer = 7; // No
    Click(Find<TActionLabel>("DeleteDirectoryLabel"));
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 3);
    EXPECT_EQ(LastBoxText(), "Do you want to delete the focused directory?");
    EXPECT_EQ(m_dialogs.boxes.last().style, TMessageStyle::Question);

    m_dialogs.answer = 1;
    Click(Find<TActionLabel>("DeleteDirectoryLabel"));
    // The third of three entries went, so index 2 no longer exists and the selection falls back to
    // 1.
    EXPECT_EQ(box->ItemIndex(), 1) << "the new last entry";
    box->SetItemIndex(0);
    Click(Find<TActionLabel>("DeleteDirectoryLabel"));
    ASSERT_EQ(m_control->Catalogue().Directories().Count(), 1);
    EXPECT_EQ(m_control->Catalogue().Directories().At(0).Path, Path("B"));
    // A was deleted at index 0 and B moved up, so the index is the same but names another
    // directory.
    EXPECT_EQ(box->ItemIndex(), 0) << "the entry that moved into its place";
    Click(Find<TActionLabel>("DeleteDirectoryLabel"));
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 0);
    // With the list empty there is nothing to select, so the index must be -1 and not stay at 0.
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->model()->rowCount(), 0);
}

TEST_F(MainFormCatalogueTest, ReloadShowsTheCountAndClipCopiesEveryPath) {
    Click(Find<TActionLabel>("Label29"));
    EXPECT_EQ(LastBoxText(), "There is no text to copy to clipboard.");

    // Two of five count: the ending is compared without regard to case, so b.PNG is taken, while
    // the text file, the hidden file and the one in a subfolder are left out. The folder is added
    // as not recursive.
    Touch({"P/a.jpg", "P/b.PNG", "P/notes.txt", "P/.hidden.jpg", "P/sub/c.gif"});
    m_control->Catalogue().AddDirectory(Path("P"), true, false);
    Click(Find<TActionLabel>("ReloadFileNamesLabel"));
    WaitForScan();
    EXPECT_EQ(m_dialogs.boxes.last().style, TMessageStyle::Information);
    EXPECT_EQ(LastBoxText(), "There are 2 picture ready to be used as wallpapers.");
    EXPECT_EQ(Find<QLabel>("LoadedPicturesCountLabel")->text(),
              "There are 2 picture ready to be used as wallpapers");

    // Replaced first, so that text left by something else cannot make the check pass.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    Click(Find<TActionLabel>("Label29"));
    // Each path ends in CR LF, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(),
              Path("P/a.jpg") + "\r\n" + Path("P/b.PNG") + "\r\n");
}

TEST_F(MainFormCatalogueTest, NavigationLabelsChooseThePictureAndBuild) {
    ScanThreePictures();
    EXPECT_TRUE(
        Find<QLabel>("LastPictureLabel")->text().startsWith("Current picture (index not in list)"));
    // The steps build on each other, so their order matters. With no current picture Next goes to
    // the first; Previous at the first goes round to the last.
    const struct {
        TActionLabel* label;
        qsizetype index;
        const char* name;
    } steps[] = {{Find<TActionLabel>("NextWallpaperLabel"), 0, "a.jpg"},
                 {Find<TActionLabel>("NextWallpaperLabel"), 1, "b.png"},
                 {Find<TActionLabel>("PreviousWallpaperLabel"), 0, "a.jpg"},
                 {Find<TActionLabel>("PreviousWallpaperLabel"), 2, "c.gif"},
                 {Find<TActionLabel>("FirstWallpaperLabel"), 0, "a.jpg"},
                 {Find<TActionLabel>("LastWallpaperLabel"), 2, "c.gif"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label->text().toStdString());
        // Cleared before each step, so the time found afterwards was set by this very click.
        m_control->Pictures().SetLastAutoChangeTime(QDateTime());
        m_builds.clear();
        Click(s.label);
        EXPECT_EQ(m_control->Pictures().CurrentPictureIndex(), s.index);
        // The label counts from 1 and the index from 0: index 2 reads as "index 3".
        EXPECT_EQ(Find<QLabel>("LastPictureLabel")->text(),
                  QStringLiteral("Current picture (index %1) \"%2\" in \"%3/\"")
                      .arg(s.index + 1)
                      .arg(QLatin1String(s.name), Path("P")));
        EXPECT_EQ(m_control->Pictures().LastAutoChangeTime(), Now);
        // Exactly one request for each click, and with reload, since another picture has to be
        // read.
        EXPECT_EQ(m_builds, QList<bool>{true});
    }
    m_builds.clear();
    Click(Find<TActionLabel>("RandomWallpaperLabel"));
    // Which picture comes up is left to chance, so only the request is checked.
    EXPECT_EQ(m_builds, QList<bool>{true});

    m_control->Wallpaper().SuspendWallpaperBuild = true;
    Click(Find<TActionLabel>("NextWallpaperLabel"));
    // The one entry is that of the random click; the click on Next made with the guard on adds
    // none.
    EXPECT_EQ(m_builds.size(), 1) << "the guard holds every build back";
}

// First, last and index have nowhere to go in an empty list and stop early. Next, previous and
// random still ask for a build.
TEST_F(MainFormCatalogueTest, WithNoPicturesOnlyTheSteppingLabelsBuild) {
    for (TActionLabel* label :
         {Find<TActionLabel>("FirstWallpaperLabel"), Find<TActionLabel>("LastWallpaperLabel"),
          Find<TActionLabel>("IndexWallpaperLabel")})
        Click(label);
    EXPECT_TRUE(m_builds.isEmpty());
    EXPECT_TRUE(m_files.requests.isEmpty()) << "no input box";
    for (TActionLabel* label :
         {Find<TActionLabel>("NextWallpaperLabel"), Find<TActionLabel>("PreviousWallpaperLabel"),
          Find<TActionLabel>("RandomWallpaperLabel")})
        Click(label);
    EXPECT_EQ(m_builds.size(), 3);
    // No picture was changed, so the time of the last change must stay unset even though builds
    // were requested.
    EXPECT_FALSE(m_control->Pictures().LastAutoChangeTime().isValid()) << "time untouched";
}

TEST_F(MainFormCatalogueTest, IndexAsksForTheNumber) {
    ScanThreePictures();
    // A picture from outside the list has the index -1, which the input box shows as -1 + 1 = 0.
    m_control->UsePictureFile(Path("elsewhere.jpg"));
    // Using a picture file requests a build itself, so the list is cleared before the label is
    // tried.
    m_builds.clear();
    m_files.answer.clear();
    Click(Find<TActionLabel>("IndexWallpaperLabel"));
    ASSERT_EQ(m_files.requests.size(), 1);
    EXPECT_EQ(m_files.requests[0].kind, "input");
    EXPECT_EQ(m_files.requests[0].title, "Input picture index|Input picture index");
    EXPECT_EQ(m_files.requests[0].preset, "0") << "not in list";

    Click(Find<TActionLabel>("FirstWallpaperLabel"));
    const struct {
        // Valid answers run from 1 to 3. Empty text, a letter, 0, 4 and -1 change nothing, and 1
        // names the picture already current. The 3 comes last because it moves the index away from
        // 0, on which the other rows rely.
        const char* answer;
        qsizetype index;
    } answers[] = {{"", 0}, {"x", 0}, {"0", 0}, {"4", 0}, {"-1", 0}, {"1", 0}, {"3", 2}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        m_builds.clear();
        m_files.answer = QString::fromLatin1(a.answer);
        Click(Find<TActionLabel>("IndexWallpaperLabel"));
        EXPECT_EQ(m_control->Pictures().CurrentPictureIndex(), a.index);
        // Only the move to index 2 builds; a rejected answer and the current picture's own number
        // request nothing.
        EXPECT_EQ(m_builds.size(), a.index == 0 ? 0 : 1);
    }
    // The box was filled before the answer 3 took effect, so it still shows the position of the
    // first picture.
    EXPECT_EQ(m_files.requests.last().preset, "1");
    EXPECT_TRUE(Find<QLabel>("LastPictureLabel")->text().contains("(index 3) \"c.gif\""));
    EXPECT_TRUE(m_dialogs.boxes.isEmpty()) << "a wrong answer shows nothing";
}

TEST_F(MainFormCatalogueTest, UserWallpaperTakesAnyPictureFile) {
    ScanThreePictures();
    Click(Find<TActionLabel>("FirstWallpaperLabel"));
    m_builds.clear();
    // This file is never created. The choice is accepted by its name, and the folder need not be
    // in the list.
    m_files.answer = Path("other/x.jpg");
    Click(Find<TActionLabel>("UserWallpaperLabel"));
    ASSERT_EQ(m_files.requests.size(), 1);
    EXPECT_EQ(m_files.requests[0].kind, "open");
    EXPECT_EQ(m_files.requests[0].title, "Picture files");
    EXPECT_EQ(m_files.requests[0].filter, m_control->Catalogue().Extensions().Filter());
    EXPECT_TRUE(m_files.requests[0].filter.contains("*.jpg;"));
    // The dialog starts at the picture in use, here the first one of the list.
    EXPECT_EQ(m_files.requests[0].preset, Path("P/a.jpg"));
    EXPECT_EQ(m_control->Pictures().CurrentPicture(), Path("other/x.jpg"));
    EXPECT_EQ(m_control->Pictures().CurrentPictureIndex(), -1);
    EXPECT_TRUE(Find<QLabel>("LastPictureLabel")->text().contains("(index not in list) \"x.jpg\""));
    EXPECT_EQ(m_builds, QList<bool>{true});

    m_files.answer.clear();
    Click(Find<TActionLabel>("UserWallpaperLabel"));
    EXPECT_EQ(m_builds.size(), 1) << "cancelled";

    // The file exists but has no picture extension, so the call leaves the current picture alone
    // and requests no build.
    m_control->UsePictureFile(Path("P/notes.txt"));
    EXPECT_EQ(m_control->Pictures().CurrentPicture(), Path("other/x.jpg"));
    m_control->UsePictureFile(Path("P/b.png"));
    // A path that is in the list gets its index back although it was given as a file and not
    // chosen by stepping.
    EXPECT_EQ(m_control->Pictures().CurrentPictureIndex(), 1);
    EXPECT_EQ(m_builds.size(), 2);
}

TEST_F(MainFormCatalogueTest, FavoritesMenusSetAndDelete) {
    const QString a = Path("A.jpg"), b = Path("B.jpg"), c = Path("C.jpg");
    // Without a current picture there is nothing to add, and no empty entry may appear.
    Click(Find<TActionLabel>("AddPictureToFavoritesLabel")); // no current picture
    EXPECT_EQ(m_control->Catalogue().Favorites().Count(), 0);
    // The path a is added twice. The second time it moves to the end instead of appearing twice,
    // which gives b, c, a.
    for (const QString& path : {a, b, c, a}) {
        m_control->UsePictureFile(path);
        Click(Find<TActionLabel>("AddPictureToFavoritesLabel"));
    }
    EXPECT_EQ(m_control->Catalogue().Favorites().Titles(), QStringList({b, c, a}));

    Click(Find<TActionLabel>("SetFavoriteWallpaperLabel"));
    QMenu* menu = m_form->Favorites().PopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), Find<TActionLabel>("SetFavoriteWallpaperLabel"));
    const QList<QAction*> items = menu->actions();
    // One title and three favorites.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "Set favorite wallpaper");
    EXPECT_TRUE(items[0]->font().bold());
    EXPECT_EQ(menu->defaultAction(), items[0]);
    const QStringList shown = {items[1]->text(), items[2]->text(), items[3]->text()};
    EXPECT_EQ(shown, QStringList({a, c, b})) << "newest first";
    // The menu runs backwards, so each item carries its index in the stored list: a is shown first
    // and has index 2, b is shown last and has index 0.
    EXPECT_EQ(items[1]->data().toInt(), 2);
    EXPECT_EQ(items[3]->data().toInt(), 0);
    m_builds.clear();
    items[0]->trigger();
    EXPECT_TRUE(m_builds.isEmpty()) << "the title does nothing";
    // The third action is c, because the title takes the first place and a the second.
    items[2]->trigger();
    EXPECT_EQ(m_control->Pictures().CurrentPicture(), c);
    EXPECT_EQ(m_builds, QList<bool>{true});
    // Closed before the other menu is opened, so that the next PopupMenu belongs to the click that
    // follows.
    menu->close();

    Click(Find<TActionLabel>("DeleteFavoriteLabel"));
    QMenu* deleting = m_form->Favorites().PopupMenu();
    ASSERT_NE(deleting, nullptr);
    EXPECT_EQ(deleting->parent(), Find<TActionLabel>("SetFavoriteWallpaperLabel"))
        << "shown under the same label";
    EXPECT_EQ(deleting->actions().at(0)->text(), "Delete favorite");
    // Position 1 is the newest favorite, a; its removal leaves b and c in their order.
    deleting->actions().at(1)->trigger();
    EXPECT_EQ(m_control->Catalogue().Favorites().Titles(), QStringList({b, c}));
    EXPECT_TRUE(m_dialogs.boxes.isEmpty()) << "deleted without a question";
    deleting->close();
}

TEST_F(MainFormCatalogueTest, TwentyFavoritesRefuseAnotherEvenAFavorite) {
    for (int i = 0; i < 20; ++i)
        m_control->Catalogue().Favorites().AddFavorite(Path("%1.jpg").arg(i));
    const QStringList before = m_control->Catalogue().Favorites().Titles();
    // The second path is a favorite already. Below the limit it would move to the end, but with
    // twenty entries the limit is checked first and the order stays too.
    for (const QString& current : {Path("new.jpg"), Path("3.jpg")}) {
        m_control->UsePictureFile(current);
        Click(Find<TActionLabel>("AddPictureToFavoritesLabel"));
        EXPECT_EQ(LastBoxText(), "Can't add any more favorites.");
        EXPECT_EQ(m_control->Catalogue().Favorites().Titles(), before);
    }
}

TEST_F(MainFormCatalogueTest, StartWithNoDirectoryAsksForOneThenScans) {
    Touch({"P/a.jpg", "P/b.jpg"});
    m_files.answer = Path("P");
    // The guard is on as the start begins; that BeforeRun ends with it off is checked below. If it
    // stayed on, no wallpaper would ever be built.
    m_control->Wallpaper().SuspendWallpaperBuild = true;
    m_form->BeforeRun();
    // BeforeRun returns while the scan may still be running, so the count is not certain until the
    // scan has ended.
    WaitForScan();
    ASSERT_EQ(m_files.requests.size(), 1);
    EXPECT_EQ(m_files.requests[0].kind, "directory");
    EXPECT_TRUE(m_form->isVisible()) << "restored from the tray";
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentWidget(), Find<QWidget>("WallpaperTabSheet"));
    EXPECT_EQ(Find<QTabWidget>("WallpaperPageControl")->currentWidget(),
              Find<QWidget>("DirectoriesTabSheet"));
    EXPECT_EQ(Find<QLabel>("LoadedPicturesCountLabel")->text(),
              "There are 2 picture ready to be used as wallpapers");
    EXPECT_FALSE(m_control->Wallpaper().SuspendWallpaperBuild);

    // Makes b.jpg current and sets the change time to the fixed clock, which gives the saved file
    // two known values.
    Click(Find<TActionLabel>("LastWallpaperLabel"));
    m_form->CloseProgram();
    const QByteArray saved = OptionsFile();
    // The expected end of the file, byte for byte: the two lists come last, each closed by an
    // empty line, and the favorites are written even when there are none.
    const QByteArray directories =
        "[DirectoryList]\r\nCount=1\r\nTitle0=" + QFile::encodeName(Path("P")) +
        "\r\nActive0=TRUE\r\nRecurs0=FALSE\r\n\r\n"
        "[FavoritePictures]\r\nCount=0\r\n\r\n";
    EXPECT_TRUE(saved.endsWith(directories)) << saved.constData();
    // Only the first digits are compared, because how many more are written is not the point here.
    // A missing key gives -1 and fails the next check.
    const qsizetype changed = saved.indexOf("\r\nLastAutoChangeTime=45418.29732");
    EXPECT_LT(saved.indexOf("[Wallpaper]"), changed);
    EXPECT_LT(changed, saved.indexOf("[Calendar]")) << "the change time is the wallpaper's";
    EXPECT_TRUE(saved.contains("\r\nLastFileTitle=" + QFile::encodeName(Path("P/b.jpg")) + "\r\n"));
    EXPECT_LT(saved.indexOf("[Main]"), saved.indexOf("[Wallpaper]"));
    EXPECT_LT(saved.indexOf("[Wallpaper]"), saved.indexOf("[DirectoryList]"));
}

TEST_F(MainFormCatalogueTest, StartLoadsTheStoredListSelectionAndFavorites) {
    Touch({"P/a.jpg", "P/b.jpg", "Q/c.jpg"});
    QFile ini(m_control->OptionsFileName);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The first directory is inactive and holds the favorite, the second is active and holds the
    // last picture. So what comes from the scan can be told from what comes from the file.
    ini.write("[Wallpaper]\r\nLastAutoChangeTime=45000.5\r\nLastFileTitle=" +
              QFile::encodeName(Path("P/b.jpg")) +
              "\r\n[DirectoryList]\r\nCount=2\r\nTitle0=" + QFile::encodeName(Path("Q")) +
              "\r\nActive0=FALSE\r\nTitle1=" + QFile::encodeName(Path("P")) +
              "\r\nActive1=TRUE\r\n[FavoritePictures]\r\nCount=1\r\nTitle0=" +
              QFile::encodeName(Path("Q/c.jpg")) + "\r\n");
    ini.close();
    m_form->BeforeRun();
    WaitForScan();
    // A stored directory is enough for a quiet start: no folder is asked for and the window stays
    // hidden.
    EXPECT_TRUE(m_files.requests.isEmpty());
    EXPECT_FALSE(m_form->isVisible()) << "hidden to the tray";
    EXPECT_EQ(m_control->Catalogue().Directories().Count(), 2);
    EXPECT_EQ(Find<TDirectoriesListBox>("DirectoriesListBox")->ItemIndex(), 0);
    EXPECT_EQ(m_control->Pictures().Count(), 2) << "the inactive directory is not scanned";
    // The last picture is stored as a path, and its index is found only after the scan: b.jpg is
    // the second file in P.
    EXPECT_EQ(m_control->Pictures().CurrentPictureIndex(), 1);
    EXPECT_TRUE(
        Find<QLabel>("LastPictureLabel")->text().startsWith("Current picture (index 2) \"b.jpg\""));
    // The stored 45000.5 as a date: the whole part is the day, the half is noon.
    EXPECT_EQ(m_control->Pictures().LastAutoChangeTime(),
              QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    EXPECT_EQ(m_control->Catalogue().Favorites().Titles(), QStringList{Path("Q/c.jpg")});
}
} // namespace
