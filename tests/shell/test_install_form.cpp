/*
 * Drives TInstallForm through its named child widgets, as a user would, and checks the files,
 * starters and uninstall record it leaves in a temporary home. The program arguments choose
 * between installing and uninstalling, so they are set before a window is built. Fakes record the
 * dialogs and errors shown and supply the answers, and a replaced StartProgram notes what would
 * have been run. The fixture's paths give the layout: package is the source, target the
 * installation, group and desktopEntry the places for starters. A last test calls the rename and
 * delete functions directly.
 */
#include "DirectoryCopy.h"
#include "FakeDialogs.h"
#include "FakeErrorPresenter.h"
#include "FakeFileDialogs.h"
#include "FunStatContext.h"
#include "InstallForm.h"
#include "LinkFile.h"
#include "ProgramPath.h"
#include "ShellTestFiles.h"
#include "TemporaryHome.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {
const QString Name = QStringLiteral("Tapestrymix");
const QString InstallFailure = QStringLiteral(
    "Failed to install program. Check to see if you have rights to write in the installation "
    "directory.");

// Object name and type must both match, so renaming a widget in the form breaks the tests here. A
// miss is reported with the name and gives null.
template <class T> T* Child(QWidget* form, const char* name) {
    T* child = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The settings object is made only to ask for its path, so the tests follow QSettings' own rules
// for the system scope. No value is set, so nothing is written.
QString UninstallStoreFile() {
    return QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Uninstall"),
                     Name)
        .fileName();
}

class InstallFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The status context is shared by the whole process; without the reset a failure from an
        // earlier test could carry over.
        FunStatContext.Reset(fsPerfect);
        package = home.Path() + QStringLiteral("/Downloads/Tapestrymix 1.1");
        // Creating sub creates the package folder above it as well.
        QDir().mkpath(package + QStringLiteral("/sub"));
        MakeFile(QStringLiteral("Install"), "program v1", true);
        // The bytes c3 a4 are one letter in UTF-8, U+00E4, which the window test expects back in
        // the readme box.
        MakeFile(QStringLiteral("Readme.txt"), "Read me, \xc3\xa4.", false);
        MakeFile(QStringLiteral("sub/data.txt"), "data", false);
        // Hidden files lie at both levels, so that leaving them out is checked in subfolders too.
        MakeFile(QStringLiteral(".hidden"), "hidden", false);
        MakeFile(QStringLiteral("sub/.hidden"), "hidden", false);
        MakeFile(QStringLiteral("Tapestrymix.svg"), "<svg/>", false);
        // The installation and the menu folder take the package folder's name, "Tapestrymix 1.1",
        // version included. Both paths end in a slash, and tests use chopped(1) where they need
        // the path without it.
        target = home.Path() + QStringLiteral("/.local/opt/Tapestrymix 1.1/");
        group = home.DataHome() + QStringLiteral("/applications/Tapestrymix 1.1/");
        desktopEntry = home.Path() + QStringLiteral("/Desktop/Tapestrymix.desktop");
        SetProgramArguments({package + QStringLiteral("/Install")});
    }
    void TearDown() override {
        // The arguments outlive the fixture, and a test may end with its installation still in
        // place, so both the arguments and the uninstall record are cleared here.
        SetProgramArguments({});
        QFile::remove(UninstallStoreFile());
    }

    void MakeFile(const QString& name, const QByteArray& bytes, bool executable) {
        const QString path = package + u'/' + name;
        WriteBytes(path, bytes);
        // Adds the owner's execute bit and keeps the other permissions as they were.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }

    // A window for the program file at programPath, in the mode its arguments give.
    std::unique_ptr<TInstallForm> Form(const QString& programPath) {
        auto form = std::make_unique<TInstallForm>(programPath);
        form->SetProgramInfo(Name, QStringLiteral("Manage your desktop wallpapers"),
                             QStringLiteral("Version 1.1.2, released on 18.09.2005"));
        // Notes each start as "program|directory". The lambda holds the fixture's pointer, so a
        // form must not outlive the test, and startSucceeds is read at the moment of the start, so
        // a test can still change it after building the form.
        form->StartProgram = [this](const QString& program, const QString& directory) {
            started.append(program + u'|' + directory);
            return startSucceeds;
        };
        return form;
    }

    // click() emits its signal before it returns, and the tests look at the result straight after,
    // so the form has to finish its work within the click.
    void Click(TInstallForm& form) { Child<QPushButton>(&form, "InstallButton")->click(); }

    // Declared first, so the temporary home is set up before the fakes and goes away after them.
    TTemporaryHome home;
    TFakeDialogs dialogs;
    TFakeErrorPresenter errors;
    TFakeFileDialogs fileDialogs;
    // package has no slash at its end; target and group have one.
    QString package, target, group, desktopEntry;
    QStringList started;
    bool startSucceeds = true;
};

TEST_F(InstallFormTest, WindowShowsTheModeItRunsIn) {
    // The second case spells the switch in lower case, while other tests use "/Uninstall": both
    // must select uninstalling. The directory is then the folder of the program file, taken from
    // its path, and it cannot be changed by browsing.
    const struct {
        QStringList arguments;
        QString caption, panel, label, button, directory;
        bool browse;
    } cases[] = {
        {{package + QStringLiteral("/Install")},
         "Install Tapestrymix",
         "Welcome to Tapestrymix",
         "The program's installation directory will be put in directory:",
         "&Install",
         home.Path() + QStringLiteral("/.local/opt/"),
         true},
        {{package + QStringLiteral("/INSTALL"), QStringLiteral("/uninstall")},
         "Uninstall Tapestrymix",
         "Bye from Tapestrymix",
         "The following directory will be deleted:",
         "Un&install",
         package + u'/',
         false},
    };
    for (const auto& c : cases) {
        SetProgramArguments(c.arguments);
        auto form = Form(c.arguments.first());
        EXPECT_EQ(form->windowTitle(), c.caption);
        EXPECT_EQ(form->size(), QSize(400, 450));
        EXPECT_EQ(Child<QLabel>(form.get(), "MainPanel")->text(), c.panel);
        EXPECT_EQ(Child<QLabel>(form.get(), "InstallToLabel")->text(), c.label);
        EXPECT_EQ(Child<QPushButton>(form.get(), "InstallButton")->text(), c.button);
        EXPECT_EQ(Child<QLineEdit>(form.get(), "InstallToEdit")->text(), c.directory);
        EXPECT_TRUE(Child<QLineEdit>(form.get(), "InstallToEdit")->isReadOnly());
        EXPECT_EQ(Child<QPushButton>(form.get(), "BrowseButton")->isEnabled(), c.browse);
        EXPECT_EQ(Child<QLabel>(form.get(), "DescriptionLabel")->text(),
                  QStringLiteral("Manage your desktop wallpapers"));
        EXPECT_EQ(Child<QLabel>(form.get(), "VersionLabel")->text(),
                  QStringLiteral("Version 1.1.2, released on 18.09.2005"));
        EXPECT_TRUE(Child<QLabel>(form.get(), "InstructionsLabel")
                        ->text()
                        .startsWith(QStringLiteral("The program can be reinstalled")));
        auto* memo = Child<QPlainTextEdit>(form.get(), "ReadmeMemo");
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Read me, \u00e4."));
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(Child<QPushButton>(form.get(), "CancelButton")->text(),
                  QStringLiteral("&Cancel"));
    }
}

TEST_F(InstallFormTest, BrowseReplacesTheDirectoryUnlessCancelled) {
    auto form = Form(package + QStringLiteral("/Install"));
    auto* edit = Child<QLineEdit>(form.get(), "InstallToEdit");
    // The answer comes without a closing slash and the form adds one.
    fileDialogs.answer = QStringLiteral("/srv/apps");
    Child<QPushButton>(form.get(), "BrowseButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("/srv/apps/"));
    // An empty answer stands for a cancelled dialog. The two requests counted below show that the
    // dialog did open the second time, so the text stayed because of the answer.
    fileDialogs.answer.clear();
    Child<QPushButton>(form.get(), "BrowseButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("/srv/apps/"));
    ASSERT_EQ(fileDialogs.requests.size(), 2);
    EXPECT_EQ(fileDialogs.requests.first().kind, QStringLiteral("directory"));
}

// Install, reinstall over it keeping the options, then uninstall.
TEST_F(InstallFormTest, InstallsReinstallsAndUninstalls) {
    SKIP_WITHOUT_VALIDATOR();
    auto form = Form(package + QStringLiteral("/Install"));
    Click(*form);
    // The message after the assertion is evaluated only when it fails, so first() is not called on
    // an empty list.
    ASSERT_TRUE(errors.shown.isEmpty()) << errors.shown.first().report.toStdString();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.first().text,
              QStringLiteral("Install the program in directory \"") + target.chopped(1) + "\"?");
    // The package's Install file arrives under the program's name and not under its own as well.
    EXPECT_EQ(ReadBytes(target + Name), "program v1");
    EXPECT_TRUE(QFileInfo(target + Name).isExecutable());
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("Install")));
    EXPECT_EQ(ReadBytes(target + QStringLiteral("sub/data.txt")), "data");
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".hidden")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("sub/.hidden")));
    // Comparing the whole list shows that the program was started exactly once, with the
    // installation as its working directory.
    EXPECT_EQ(started, QStringList({target + Name + u'|' + target}));

    // Menu entries named after the program, filed where the package's entry is, each saying
    // what it does; the program's entries name its window class.
    const QString icon = target + QStringLiteral("Tapestrymix.svg");
    // The Readme entry opens a document, so it has no window class, and its icon is a theme name
    // instead of a file path.
    const struct {
        QString entry, reference, arguments, icon, windowClass;
    } entries[] = {
        {desktopEntry, target + Name, "", icon, Name},
        {group + QStringLiteral("Tapestrymix.desktop"), target + Name, "", icon, Name},
        {group + QStringLiteral("Uninstall Tapestrymix.desktop"), target + Name, "/Uninstall",
         icon, Name},
        {group + QStringLiteral("Tapestrymix Readme.desktop"), target + QStringLiteral("Readme.txt"),
         "", "text-x-generic", ""},
    };
    for (const auto& e : entries) {
        // The validator judges the file's form; loading it back then checks that each field holds
        // the intended value.
        EXPECT_EQ(ValidationErrors(e.entry), QString()) << e.entry.toStdString();
        TLinkFile link;
        link.Load(e.entry);
        EXPECT_EQ(link.ReferencePath, e.reference);
        EXPECT_EQ(link.Arguments, e.arguments);
        EXPECT_EQ(link.WorkingPath, target.chopped(1));
        EXPECT_EQ(link.IconPath, e.icon);
        EXPECT_FALSE(link.Description.isEmpty()) << e.entry.toStdString();
        EXPECT_EQ(link.Categories, QStringLiteral("Settings;DesktopSettings;"));
        EXPECT_EQ(link.WindowClass, e.windowClass);
    }
    // No copy is left beside it.
    EXPECT_EQ(QDir(home.Path() + QStringLiteral("/.local/opt"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Tapestrymix 1.1"}));
    const QSettings store(UninstallStoreFile(), QSettings::NativeFormat);
    EXPECT_EQ(store.value(QStringLiteral("DisplayName")).toString(), Name);
    // The program path is quoted because it contains a space, in "Tapestrymix 1.1"; unquoted, it
    // would break apart there.
    EXPECT_EQ(store.value(QStringLiteral("UninstallString")).toString(),
              u'"' + target + Name + QStringLiteral("\" /Uninstall"));

    // Reinstalling replaces the program and keeps the options file.
    WriteBytes(target + QStringLiteral("Tapestrymix.ini"), "[Main]\r\nAutorun=FALSE\r\n");
    MakeFile(QStringLiteral("Install"), "program v2", true);
    Click(*Form(package + QStringLiteral("/Install")));
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_EQ(ReadBytes(target + Name), "program v2");
    EXPECT_EQ(ReadBytes(target + QStringLiteral("Tapestrymix.ini")), "[Main]\r\nAutorun=FALSE\r\n");

    // The installed program started with "/Uninstall" removes what was installed and the
    // program's own settings; a file the user put there stays, and so does its folder.
    WriteBytes(target + QStringLiteral("Errors.log"), "log");
    // Neither the log nor this folder comes from the package, so removing only what was copied
    // would leave them behind. The uninstaller has to know them as the program's own.
    QDir().mkpath(target + QStringLiteral("CalendarSkins"));
    WriteBytes(target + QStringLiteral("sub/mine.txt"), "mine");
    SetProgramArguments({target + Name, QStringLiteral("/Uninstall")});
    dialogs.boxes.clear();
    Click(*Form(target + Name));
    EXPECT_TRUE(errors.shown.isEmpty());
    // Two boxes: the question before deleting and the closing message. Since mine.txt stays, the
    // message is the one about files that were not deleted.
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes.at(0).text, QStringLiteral("Delete directory \"") + target +
                                            QStringLiteral("\" (and all contained files)?"));
    EXPECT_EQ(
        dialogs.boxes.at(1).text,
        QStringLiteral("Uninstallation successful. Some files that were in use were not deleted."));
    // Hidden entries are listed too, so anything the installer had kept there for its own use
    // would show up.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"sub"}));
    EXPECT_EQ(QDir(target + QStringLiteral("sub"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"mine.txt"}));
    EXPECT_FALSE(QFileInfo::exists(group));
    EXPECT_FALSE(QFileInfo::exists(desktopEntry));
    EXPECT_FALSE(QFileInfo::exists(UninstallStoreFile()));
    // Uninstalling works on the folder of the installed program and must leave the package it came
    // from alone.
    EXPECT_TRUE(QFileInfo(package + QStringLiteral("/Install")).isFile());

    // Without that file, nothing of the installation is left.
    QFile::remove(target + QStringLiteral("sub/mine.txt"));
    // The target still exists here with an empty sub in it, so this install also covers a leftover
    // folder that holds no program.
    SetProgramArguments({package + QStringLiteral("/Install")});
    Click(*Form(package + QStringLiteral("/Install")));
    SetProgramArguments({target + Name, QStringLiteral("/Uninstall")});
    Click(*Form(target + Name));
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// A program copied by hand into a folder of other things, and started with "/Uninstall",
// deletes nothing: that folder is no installation.
TEST_F(InstallFormTest, UninstallLeavesAFolderTheInstallerDidNotMake) {
    const QString downloads = home.Path() + QStringLiteral("/Downloads");
    // The copy bears the name an installed program has, so the name alone must not make the folder
    // count as an installation.
    QFile::copy(package + QStringLiteral("/Install"), downloads + QStringLiteral("/Tapestrymix"));
    WriteBytes(downloads + QStringLiteral("/letter.odt"), "letter");
    SetProgramArguments({downloads + QStringLiteral("/Tapestrymix"), QStringLiteral("/Uninstall")});
    Click(*Form(downloads + QStringLiteral("/Tapestrymix")));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown.first().failureMessage, QStringLiteral("Failed to uninstall program."));
    EXPECT_TRUE(errors.shown.first().report.contains(
        QStringLiteral("This directory is not an installation.")));
    EXPECT_TRUE(dialogs.boxes.isEmpty()); // not even asked
    EXPECT_EQ(ReadBytes(downloads + QStringLiteral("/letter.odt")), "letter");
    EXPECT_TRUE(QFileInfo::exists(downloads + QStringLiteral("/Tapestrymix")));
    // The package lies in the same Downloads folder, so a recursive delete would have taken it as
    // well.
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/sub/data.txt")));
}

// Links in the package are copied as links and never followed: one that leads inside the
// package leads inside the installation, one that leads out of it is left out, with a word.
TEST_F(InstallFormTest, LinksInThePackageStayLinksAndNeverLeadOut) {
    const QString outside = home.Path() + QStringLiteral("/private");
    QDir().mkpath(outside);
    WriteBytes(outside + QStringLiteral("/secret"), "secret");
    // Targets are judged from where each link lies. "sub/again" names the package's sub by its
    // full path, which is the link's own folder, so in the installation it must lead to
    // target/sub, written "." here. "up" leads to the package's parent and "private" to a folder
    // elsewhere, so both are left out, as is "nowhere", whose target does not exist.
    const struct {
        QString name, to;
        QString installedAs; // the link's target in the installation; empty: left out
    } links[] = {
        {"sub/again", package + QStringLiteral("/sub"), "."},
        {"dot", ".", "."},
        {"readme link", "Readme.txt", "Readme.txt"},
        {"up", "..", ""},
        {"private", outside, ""},
        {"nowhere", "no such file", ""},
    };
    for (const auto& l : links)
        ASSERT_TRUE(QFile::link(l.to, package + u'/' + l.name)) << l.name.toStdString();
    Click(*Form(package + QStringLiteral("/Install")));
    EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.first().report.toStdString();
    EXPECT_EQ(ReadBytes(target + Name), "program v1");
    EXPECT_EQ(ReadBytes(target + QStringLiteral("sub/data.txt")), "data");
    // The install also shows its question, so the warning is looked up by style and not by
    // position.
    const auto warning = std::find_if(dialogs.boxes.begin(), dialogs.boxes.end(), [](const auto& box) {
        return box.style == TMessageStyle::Warning;
    });
    ASSERT_NE(warning, dialogs.boxes.end());
    for (const auto& l : links) {
        const QFileInfo installed(target + l.name);
        if (l.installedAs.isEmpty()) {
            // exists() follows links and is false for a dangling one, so isSymLink is needed to
            // notice a link that was copied but leads nowhere.
            EXPECT_FALSE(installed.isSymLink() || installed.exists()) << l.name.toStdString();
            EXPECT_TRUE(warning->text.contains(l.name)) << l.name.toStdString();
        } else {
            EXPECT_TRUE(installed.isSymLink()) << l.name.toStdString();
            // symLinkTarget gives a full path, so the expected value is made into one too,
            // starting from the link's own folder. For "sub/again" that is target/sub/., which
            // resolves to target/sub.
            EXPECT_EQ(QFile(installed.filePath()).symLinkTarget(),
                      QFileInfo(QFileInfo(installed.filePath()).absolutePath() + u'/' +
                                l.installedAs)
                          .canonicalFilePath())
                << l.name.toStdString();
        }
    }
    // Had the link been followed, the folder's content would have been copied to this place.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("private/secret")));
}

// Links planted where the installer writes (the starter, the menu folder, a folder of an
// earlier installation) are replaced: nothing is written through them, no folder widened.
TEST_F(InstallFormTest, PlantedLinksAreReplacedNotWrittenThrough) {
    // A regular install comes first, so that the links below take the places of things the
    // installer made itself.
    Click(*Form(package + QStringLiteral("/Install")));
    ASSERT_TRUE(errors.shown.isEmpty());
    const QString victim = home.Path() + QStringLiteral("/victim.txt");
    const QString privateFolder = home.Path() + QStringLiteral("/private");
    WriteBytes(victim, "victim");
    QDir().mkpath(privateFolder);
    // Owner only, so that any permission added through a link shows in the last check.
    const QFileDevice::Permissions closed =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(privateFolder, closed);
    QFile::remove(desktopEntry);
    ASSERT_TRUE(QFile::link(victim, desktopEntry));
    QDir(group).removeRecursively();
    // The link needs the path without the slash, because with one the path would mean the folder
    // behind the link.
    ASSERT_TRUE(QFile::link(privateFolder, group.chopped(1)));
    QDir(target + QStringLiteral("sub")).removeRecursively();
    ASSERT_TRUE(QFile::link(privateFolder, target + QStringLiteral("sub")));

    Click(*Form(package + QStringLiteral("/Install")));
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_EQ(ReadBytes(victim), "victim");
    EXPECT_FALSE(QFileInfo(desktopEntry).isSymLink());
    EXPECT_FALSE(QFileInfo(group.chopped(1)).isSymLink());
    EXPECT_TRUE(QFile::exists(group + QStringLiteral("Tapestrymix.desktop")));
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("sub")).isSymLink());
    EXPECT_EQ(ReadBytes(target + QStringLiteral("sub/data.txt")), "data");
    // Menu entries or data.txt would turn up here if the installer had written through either of
    // the two folder links.
    EXPECT_TRUE(QDir(privateFolder).isEmpty());
    EXPECT_EQ(QFile::permissions(privateFolder) & 0x0077, 0); // neither group nor others
}

TEST_F(InstallFormTest, NoAnswerOrNoDirectoryChangesNothing) {
    // With 7 the question counts as refused, and with 1, set further down, as accepted.
    dialogs.answer = 7;
    auto form = Form(package + QStringLiteral("/Install"));
    form->show();
    Click(*form);
    EXPECT_FALSE(form->isVisible()); // the window closes in every case
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(started.isEmpty());

    // A real installation is made first, so that the refusal below is tested on an uninstall that
    // would otherwise go ahead.
    dialogs.answer = 1;
    Click(*Form(package + QStringLiteral("/Install")));
    dialogs.answer = 7;
    SetProgramArguments({target + Name, QStringLiteral("/Uninstall")});
    Click(*Form(target + Name));
    EXPECT_TRUE(QFileInfo::exists(target + Name));

    dialogs.boxes.clear();
    auto empty = Form(package + QStringLiteral("/Install"));
    // The field is read-only for the user, but code can still clear it. The single box below is
    // the warning, so no question was asked about an empty path.
    Child<QLineEdit>(empty.get(), "InstallToEdit")->clear();
    Click(*empty);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.first().text, QStringLiteral("(Un)Installation directory is empty."));
    EXPECT_EQ(dialogs.boxes.first().style, TMessageStyle::Warning);
    EXPECT_TRUE(QFileInfo::exists(package));
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(InstallFormTest, BadPackagesAndTargetsFailClearlyWithoutHarm) {
    // Into itself: refused before anything is written; a folder beside it whose name only
    // begins like it is another folder.
    const struct {
        // The second folder is "Tapestrymix 1.12", which begins with the whole text of
        // "Tapestrymix 1.1". Comparing the paths as plain text would take it for a place inside
        // the package; the comparison has to end at a folder name.
        QString parent;
        bool inside;
    } parents[] = {
        {package + QStringLiteral("/sub"), true},
        {package + QStringLiteral("2"), false},
    };
    for (const auto& p : parents) {
        errors.shown.clear();
        started.clear();
        QDir().mkpath(p.parent);
        fileDialogs.answer = p.parent;
        auto into = Form(package + QStringLiteral("/Install"));
        Child<QPushButton>(into.get(), "BrowseButton")->click();
        Click(*into);
        // The installer adds the package's folder name to the folder that was picked.
        const QString installed = p.parent + QStringLiteral("/Tapestrymix 1.1/") + Name;
        if (p.inside) {
            ASSERT_EQ(errors.shown.size(), 1);
            EXPECT_EQ(errors.shown.first().failureMessage, InstallFailure);
            EXPECT_TRUE(errors.shown.first().report.contains(
                QStringLiteral("The destination directory lies inside the source directory.")));
            // These are the two files SetUp put into sub, so not even an empty target folder was
            // made before the refusal.
            EXPECT_EQ(QDir(p.parent).entryList(QDir::AllEntries | QDir::Hidden |
                                               QDir::NoDotAndDotDot),
                      QStringList({".hidden", "data.txt"}));
        } else {
            EXPECT_TRUE(errors.shown.isEmpty()) << p.parent.toStdString();
            EXPECT_EQ(started, QStringList({installed + u'|' + QFileInfo(installed).path() + u'/'}));
        }
    }

    // The program cannot be started: the install fails with that.
    errors.shown.clear();
    // The copying itself can succeed here, as this form keeps its default directory; only the
    // start reports failure.
    startSucceeds = false;
    Click(*Form(package + QStringLiteral("/Install")));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown.first().report.contains(QStringLiteral("Failed to run file.")));
}

TEST_F(InstallFormTest, UnreadableFilesAndReadOnlyTargetsAreReported) {
    // Root can read and write whatever the permission bits say, so these cases need an ordinary
    // user. A true result means that the rest of the body is not to run here.
    if (RanAsUnprivileged())
        return;
    MakeFile(QStringLiteral("sub/secret"), "secret", false);
    QFile::setPermissions(package + QStringLiteral("/sub/secret"), QFileDevice::Permissions());
    Click(*Form(package + QStringLiteral("/Install")));
    // An unreadable file in a subfolder is told in a dialog box, while one at the top of the
    // package goes to the error presenter and ends the install, as the next part shows.
    EXPECT_TRUE(std::any_of(dialogs.boxes.begin(), dialogs.boxes.end(), [](const auto& box) {
        return box.text.startsWith(QStringLiteral("Failed to process directory.")) &&
               box.text.contains(QStringLiteral("Failed to copy file."));
    }));
    EXPECT_EQ(ReadBytes(target + Name), "program v1"); // a deeper failure stops nothing else

    // A failure at the top of the package leaves no half installation, nor the copy beside it.
    errors.shown.clear();
    const QString elsewhere = home.Path() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    MakeFile(QStringLiteral("secret"), "secret", false);
    QFile::setPermissions(package + QStringLiteral("/secret"), QFileDevice::Permissions());
    fileDialogs.answer = elsewhere;
    auto top = Form(package + QStringLiteral("/Install"));
    Child<QPushButton>(top.get(), "BrowseButton")->click();
    Click(*top);
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown.first().report.contains(QStringLiteral("Failed to copy file.")));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    // With the unreadable file gone, the next install can fail only because of its target.
    QFile::remove(package + QStringLiteral("/secret"));

    errors.shown.clear();
    const QString locked = home.Path() + QStringLiteral("/locked");
    QDir().mkpath(locked);
    // Without the write bit the folder can be entered and listed, but nothing can be created in
    // it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fileDialogs.answer = locked;
    auto form = Form(package + QStringLiteral("/Install"));
    Child<QPushButton>(form.get(), "BrowseButton")->click();
    Click(*form);
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown.first().failureMessage, InstallFailure);
    EXPECT_TRUE(
        errors.shown.first().report.contains(QStringLiteral("Failed to create directory.")));
    // Only the first install got as far as starting the program; the two that failed must not have
    // tried.
    EXPECT_EQ(started.size(), 1);
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileOperations, RenameReplacesAndDeleteTakesEverythingButFollowsNoLink) {
    // This test has no fixture, so it clears the shared status itself.
    FunStatContext.Reset(fsPerfect);
    QTemporaryDir dir, outside;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    WriteBytes(a, "a");
    WriteBytes(b, "b");
    // Without leave to replace, an existing destination makes the rename fail, and the context
    // names that destination as its second parameter.
    MyRenameFile(a, b, false);
    EXPECT_EQ(FunStatContext.Description, QStringLiteral("Failed to rename."));
    EXPECT_EQ(FunStatContext.Parameter2, b);
    MyRenameFile(a, b, true);
    // There is no reset after the failure above, so a rename that succeeds must not leave the old
    // error standing.
    EXPECT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(ReadBytes(b), "a");
    // Replacing by deleting the destination first would lose the file when both names are the
    // same.
    MyRenameFile(b, b, true); // the same file is never deleted
    EXPECT_EQ(ReadBytes(b), "a");

    const QString tree = dir.filePath(QStringLiteral("tree"));
    QDir().mkpath(tree + QStringLiteral("/.deep/er"));
    WriteBytes(tree + QStringLiteral("/.deep/er/.f"), "x");
    WriteBytes(outside.filePath(QStringLiteral("keep")), "keep");
    // The link leads to a folder outside the tree. Deleting through it would take the file keep,
    // so only the link itself may go.
    QFile::link(outside.path(), tree + QStringLiteral("/link"));
    // Entries of a folder without the write bit cannot be removed by an ordinary user, so the
    // delete has to restore that bit before it can empty this one.
    QFile::setPermissions(tree + QStringLiteral("/.deep/er"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DeleteDirectoryNoErrors(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(ReadBytes(outside.filePath(QStringLiteral("keep"))), "keep");
    // The tree is already gone by now. The function still records the failure in the context,
    // despite its name.
    DeleteDirectoryNoErrors(tree);
    EXPECT_EQ(FunStatContext.Description, QStringLiteral("Can not find directory."));
}
} // namespace
