/*
 * Tests the shortcut code from its smallest piece upwards: quoting of Exec lines, the text of a
 * desktop entry, whole TLinkFile records saved and loaded, and the functions that create, refresh
 * or delete a shortcut file. The record tests write real files into the fixture's temporary
 * directory and then check the bytes, the loaded record, or both. Save and Load report through the
 * global FunStatContext, so a test reads the outcome there after the call. MakeLinkByStatus shows
 * its failures to an error presenter instead, which the tests replace by a fake that collects
 * them.
 */
#include "DesktopEntry.h"
#include "ExecLine.h"
#include "FakeErrorPresenter.h"
#include "FunStatContext.h"
#include "LinkFile.h"
#include "ShellLinks.h"
#include "ShellTestFiles.h"
#include "SmallFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {
// Gives each test an empty directory and a clean FunStatContext. gtest builds a new fixture object
// for every test, so files of one test are not seen by the next.
class LinkFileTest : public ::testing::Test {
protected:
    // The context is global and outlives a test: a failure left in it by one test would otherwise
    // be read as the result of the next.
    void SetUp() override { FunStatContext.Reset(fsPerfect); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // An executable file, so that shortcuts to it start it as a program.
    QString MakeProgram(const QString& name) const {
        const QString path = Path(name);
        // The name may hold folders, as in "first/prog", and these must exist before the file can
        // be written.
        QDir().mkpath(QFileInfo(path).path());
        WriteBytes(path, "#!/bin/sh\n");
        // The execute bit decides how a shortcut is written: an existing file without it is taken
        // for a document and gets "xdg-open" in front.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Removed with all its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

// Each pair is checked in both directions, so the quoting must match the expected text and also
// lose nothing when it is split again.
TEST(ExecLine, QuotesByTheDesktopEntryRules) {
    // A percent sign is doubled without needing quotes, while a space puts the whole argument in
    // quotes. Within quotes a backslash goes before $, `, " and the backslash itself: the path
    // /a/$HOME`x`"q"\b becomes "/a/\$HOME\`x\`\"q\"\\b". An empty argument is written as "", or it
    // would vanish when the line is split.
    const struct {
        QStringList arguments;
        QString exec; // before the string escaping of the file
    } cases[] = {
        {{"/usr/bin/prog"}, "/usr/bin/prog"},
        {{"/opt/My App/prog", "/Uninstall"}, "\"/opt/My App/prog\" /Uninstall"},
        {{"/a/$HOME`x`\"q\"\\b"}, "\"/a/\\$HOME\\`x\\`\\\"q\\\"\\\\b\""},
        {{"/a/100%", "%f"}, "/a/100%% %%f"},
        {{"/a/it's (1) <x> & y; z*?#~|"}, "\"/a/it's (1) <x> & y; z*?#~|\""},
        {{"/prog", ""}, "/prog \"\""},
        {{"/Bilder/Ärger ß"}, "\"/Bilder/Ärger ß\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinExecLine(c.arguments), c.exec);
        QStringList back;
        ASSERT_TRUE(SplitExecLine(c.exec, &back)) << c.exec.toStdString();
        EXPECT_EQ(back, c.arguments) << c.exec.toStdString();
    }
    QStringList arguments;
    // A word that is only a field code, like %U, disappears altogether; a code inside a word takes
    // just itself away, so "--x=%f" leaves "--x=". Two arguments remain of three words.
    EXPECT_TRUE(SplitExecLine(QStringLiteral("prog %U --x=%f"), &arguments));
    EXPECT_EQ(arguments, QStringList({"prog", "--x="})); // field codes expand to nothing
    QString error;
    // An opening quote that is never closed makes the line unreadable, and the caller gets a
    // message as well as false.
    EXPECT_FALSE(SplitExecLine(QStringLiteral("\"/a b"), &arguments, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Covers the escaping of values in the file, a layer separate from the quoting of Exec. Only the
// leading space turns into \s, because Parse drops spaces around a value; spaces further in stay
// as they are.
TEST(DesktopEntryText, EscapesAndRefusesWhatIsNoEntry) {
    TDesktopEntry entry;
    entry.Set(QStringLiteral("Comment"), QStringLiteral(" two\nlines\tand \\ back\r"));
    const QString text = entry.ToText();
    EXPECT_EQ(text, QStringLiteral("[Desktop Entry]\nComment=\\stwo\\nlines\\tand \\\\ back\\r\n"));
    TDesktopEntry back;
    ASSERT_TRUE(back.Parse(text));
    EXPECT_EQ(back.Value(QStringLiteral("Comment")), entry.Value(QStringLiteral("Comment")));

    // One broken rule each: no group at all, a key before the group, only a foreign group, a line
    // without "=", a key given twice, and a group header without its closing bracket.
    for (const char* bad : {"", "Name=x\n", "[Other]\nName=x\n", "[Desktop Entry]\nNo equals\n",
                            "[Desktop Entry]\nName=a\nName=b\n", "[Desktop Entry\nName=x\n"}) {
        QString error;
        EXPECT_FALSE(back.Parse(QString::fromUtf8(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    // Only the first [Desktop Entry] group is the entry: later groups, a repeated one
    // included, add nothing to it.
    ASSERT_TRUE(back.Parse(QStringLiteral("# c\n\n[Desktop Entry]\nName = x\n[Desktop Action a]\n"
                                          "Name=y\n[Desktop Entry]\nComment=z\n")));
    // The comment and the blank line ahead of the group are skipped, and the spaces around "=" do
    // not become part of key or value.
    EXPECT_EQ(back.Value(QStringLiteral("Name")), QStringLiteral("x"));
    EXPECT_FALSE(back.Contains(QStringLiteral("Comment")));
}

// Records with awkward paths come back exactly, and every entry passes the validator.
TEST_F(LinkFileTest, RecordsRoundTripThroughValidEntries) {
    SKIP_WITHOUT_VALIDATOR();
    // The name needs both layers of escaping at once: quotes, dollar, backquotes, percent and
    // backslash for Exec, then the backslashes again for the file.
    const QString odd = MakeProgram(QStringLiteral("My \"odd\" $HOME `x` 100% \\ ß/prog"));
    const QString document = Path(QStringLiteral("Read me.txt"));
    WriteBytes(document, "text");
    TLinkFile full;
    full.ReferencePath = odd;
    // This folder is never made, nor is the icon file below: saving must not depend on either
    // being there.
    full.WorkingPath = Path(QStringLiteral("work dir"));
    // Arguments is a single string, not a list, and has to come back character for character, its
    // own quotes and backslash included.
    full.Arguments = QStringLiteral("/Uninstall \"two words\" 50% \"\\$x\"");
    full.Description = QStringLiteral("Changes the wallpaper; \"calendar\" \\ 100%\nnext line");
    full.IconPath = Path(QStringLiteral("icons/Ärger.png"));
    full.IconIndex = -3;
    full.HotKey = 0x0641;
    full.ShowCommand = 7;
    // Sets nothing but the path, so the comparison after loading also shows that the remaining
    // fields come back with their defaults.
    TLinkFile plain;
    plain.ReferencePath = QStringLiteral("/no/such/program with space");
    // A file without the execute bit. Load has to take the xdg-open off again, or the record would
    // name that program instead of the document.
    TLinkFile opened;
    opened.ReferencePath = document;
    opened.WorkingPath = dir.path();

    int n = 0;
    // The order matters: it numbers the files 1 to 3, and the checks after the loop look for the
    // records under these numbers.
    for (const TLinkFile& record : {full, plain, opened}) {
        const QString link = Path(QStringLiteral("entry %1.desktop").arg(++n));
        // Save works on a copy because it may change its object: a refused save empties the
        // record.
        TLinkFile written = record;
        written.Save(link, false);
        ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.Description.toStdString();
        EXPECT_EQ(ValidationErrors(link), QString()) << ReadBytes(link).toStdString();
        // The entry file itself gets the execute bit, which some desktops demand before they start
        // an entry from a folder.
        EXPECT_TRUE(QFileInfo(link).isExecutable());
        TLinkFile loaded;
        loaded.Load(link);
        ASSERT_FALSE(FunStatContext.Failed()) << FunStatContext.Description.toStdString();
        EXPECT_EQ(loaded, record) << ReadBytes(link).toStdString();
    }
    // A document opens in its application; a program is started itself.
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("entry 3.desktop")))
                    .contains("\nExec=xdg-open \"" + document.toUtf8() + "\"\n"));
    // A path where nothing exists is written as a program, without xdg-open.
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("entry 2.desktop")))
                    .contains("\nExec=\"/no/such/program with space\"\n"));
    // The name shown is taken from the file name without its extension.
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("entry 2.desktop"))).contains("\nName=entry 2\n"));
}

TEST_F(LinkFileTest, SaveRefusesChainedLinksAndKeepsFilesUnlessOverwriting) {
    const QString link = Path(QStringLiteral("a.desktop"));
    TLinkFile record;
    // The extension is compared without regard to case, so this counts as a link although no such
    // file exists.
    record.ReferencePath = QStringLiteral("/x/Other.DESKTOP");
    record.Arguments = QStringLiteral("kept?");
    record.Save(link, true);
    EXPECT_EQ(FunStatContext.Description,
              QStringLiteral("This operating system does not support chained links."));
    EXPECT_EQ(FunStatContext.Parameter1, link);
    // A refused save clears the whole record, Arguments included. The caller must fill it again
    // before another try, as is done below.
    EXPECT_EQ(record, TLinkFile());
    EXPECT_FALSE(QFile::exists(link));

    WriteBytes(link, "old");
    record.ReferencePath = QStringLiteral("/bin/true");
    // Leaving an existing file alone is no failure. There is no Reset since the refused save, so
    // Save itself has to clear the earlier failure for the next check to hold.
    record.Save(link, false);
    EXPECT_FALSE(FunStatContext.Failed());
    EXPECT_EQ(ReadBytes(link), "old");
    record.Save(link, true);
    EXPECT_TRUE(ReadBytes(link).contains("Exec=/bin/true\n"));

    // Control characters cannot be written into an entry.
    const struct {
        // A pointer to member, so that one loop can spoil a different field in each case.
        QString TLinkFile::*field;
        QString value;
        QString failure;
    } controls[] = {
        {&TLinkFile::Description, "bell\a", "Failed to set description."},
        {&TLinkFile::WorkingPath, "/tmp/del\x7f", "Failed to set working path."},
    };
    for (const auto& c : controls) {
        TLinkFile bad;
        bad.ReferencePath = QStringLiteral("/bin/true");
        bad.*c.field = c.value;
        FunStatContext.Reset(fsPerfect);
        // Overwriting is allowed here, so only the bad value can stop the save. It must do so
        // before the good entry from above is touched.
        bad.Save(link, true);
        EXPECT_EQ(FunStatContext.Description, c.failure) << c.value.toStdString();
        EXPECT_TRUE(ReadBytes(link).contains("Exec=/bin/true\n"));
    }
    record.ReferencePath = QStringLiteral("/bin/true");
    // Save does not create a missing parent folder; it fails.
    record.Save(Path(QStringLiteral("no folder/b.desktop")), true);
    EXPECT_EQ(FunStatContext.Description, QStringLiteral("Failed to save link file."));
}

// Checks that each kind of unreadable shortcut gets its own message. The text of notes.txt is a
// valid entry, so its extension alone is at fault. "%U" splits without error but leaves no words,
// hence an empty path, whereas the unclosed quote fails in the splitting. 70000 is a proper number
// and still refused, so the hot key has an upper bound.
TEST_F(LinkFileTest, LoadFailuresNameWhatWasWrongAndEmptyTheRecord) {
    // Needed ahead of the table, since the last case writes the file's own path into its Exec
    // line.
    const QString self = Path(QStringLiteral("self.desktop"));
    const struct {
        QString name;
        QByteArray text;
        QString failure;
    } cases[] = {
        {"notes.txt", "[Desktop Entry]\nType=Application\nName=x\nExec=/bin/true\n",
         "File is not a link."},
        {"missing.desktop", QByteArray(), "Failed to load link file."},
        {"garbage.desktop",
         "\x7f"
         "ELF binary",
         "Failed to load link file."},
        {"link.desktop", "[Desktop Entry]\nType=Link\nName=x\nURL=file:///\n",
         "Failed to load link file."},
        {"noname.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/true\n",
         "Failed to load link file."},
        {"noexec.desktop", "[Desktop Entry]\nType=Application\nName=x\n",
         "Failed to get reference path."},
        {"quote.desktop", "[Desktop Entry]\nType=Application\nName=x\nExec=\"/bin/true\n",
         "Failed to get reference path."},
        {"empty.desktop", "[Desktop Entry]\nType=Application\nName=x\nExec=%U\n",
         "Empty reference path."},
        {"show.desktop",
         "[Desktop Entry]\nType=Application\nName=x\nExec=/bin/true\nX-Tapestrymix-ShowCommand=x\n",
         "Failed to get show command."},
        {"hotkey.desktop",
         "[Desktop Entry]\nType=Application\nName=x\nExec=/bin/true\nX-Tapestrymix-HotKey=70000\n",
         "Failed to get hot key."},
        {"self.desktop",
         "[Desktop Entry]\nType=Application\nName=x\nExec=\"" + self.toUtf8() + "\"\n",
         "This file is most probably a virus because it links to itself."},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        // A null text means that no file is written, which is how missing.desktop stays missing.
        if (!c.text.isNull())
            WriteBytes(path, c.text);
        TLinkFile record;
        // Proves that a failed Load wipes what the record held before and does not leave a
        // mixture.
        record.ReferencePath = QStringLiteral("/stale");
        FunStatContext.Reset(fsPerfect);
        record.Load(path);
        EXPECT_EQ(FunStatContext.Description, c.failure) << c.name.toStdString();
        EXPECT_EQ(FunStatContext.Parameter1, path);
        EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("TLinkFile::Load"));
        EXPECT_EQ(record, TLinkFile()) << c.name.toStdString();
    }
}

TEST_F(LinkFileTest, PathsAreMadeAbsolute) {
    EXPECT_EQ(GetFullLongPathName(QString()), QString());
    // Dots are resolved in the text alone, as these folders need not exist, and the slash at the
    // end is kept.
    EXPECT_EQ(GetFullLongPathName(QStringLiteral("/a/./b/../c/")), QStringLiteral("/a/c/"));
    // A drive letter means nothing here: "x:" is an ordinary relative name below the current
    // folder.
    EXPECT_EQ(GetFullLongPathName(QStringLiteral("x:")), QDir::currentPath() + "/x:");
    EXPECT_TRUE(IsLinkFile(QStringLiteral("/a/B.DeskTop")));
    EXPECT_FALSE(IsLinkFile(QStringLiteral("/a/b.lnk")));
    EXPECT_EQ(GetLinkExtension(QStringLiteral("/usr/bin/prog")), QStringLiteral(".desktop"));
}

// The start-with-the-system entry through its four states.
TEST_F(LinkFileTest, MakeLinkByStatusCreatesKeepsRewritesAndDeletes) {
    SKIP_WITHOUT_VALIDATOR();
    TFakeErrorPresenter errors;
    const QString autostart = Path(QStringLiteral("autostart"));
    QDir().mkpath(autostart);
    // The entry is named after the program's file, so a program moved to another folder under the
    // same name still finds its old entry.
    const QString entry = autostart + QStringLiteral("/prog.desktop");
    const QString program = MakeProgram(QStringLiteral("first/prog"));

    MakeLinkByStatus(autostart, program, QString(), QString(), true, true); // absent: created
    EXPECT_EQ(ValidationErrors(entry), QString());
    TLinkFile record;
    record.Load(entry);
    EXPECT_EQ(record.ReferencePath, program);
    EXPECT_EQ(record.Arguments, QString());
    EXPECT_EQ(record.ShowCommand, 7);
    const QByteArray created = ReadBytes(entry);
    // Keys for the session: GNOME's switch for an autostart entry, and LXQt's request to wait for
    // the system tray.
    EXPECT_TRUE(created.contains("\nX-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(created.contains("\nX-LXQt-Need-Tray=true\n"));

    // Up to date: left alone, a hand-made working path included.
    const QByteArray edited =
        QByteArray(created).replace("Terminal=false", "Path=/tmp\nTerminal=false");
    WriteBytes(entry, edited);
    // The slash after the folder must make no difference. Byte equality shows that nothing was
    // rewritten, since a rewrite need not reproduce the edit exactly.
    MakeLinkByStatus(autostart + u'/', program, QString(), QString(), true, true);
    EXPECT_EQ(ReadBytes(entry), edited);

    // Moved: rewritten with the new place, the working path kept.
    const QString moved = MakeProgram(QStringLiteral("second/prog"));
    MakeLinkByStatus(autostart, moved, QString(), QString(), true, true);
    record.Load(entry);
    EXPECT_EQ(record.ReferencePath, moved);
    // No working path is passed in, so it can only come from the old entry, which therefore has to
    // be read before it is replaced.
    EXPECT_EQ(record.WorkingPath, QStringLiteral("/tmp"));
    EXPECT_EQ(ValidationErrors(entry), QString());

    // Off: deleted, and deleting again reports nothing.
    MakeLinkByStatus(autostart, moved, QString(), QString(), true, false);
    EXPECT_FALSE(QFile::exists(entry));
    MakeLinkByStatus(autostart, moved, QString(), QString(), true, false);
    EXPECT_TRUE(errors.shown.isEmpty());

    // An entry that cannot be read (emptied, broken) is replaced, or the program would never
    // start with the session again.
    for (const QByteArray& broken :
         {QByteArray(), QByteArray("[Desktop Entry]\nType=Application\nName=x\nExec=\"broken\n")}) {
        WriteBytes(entry, broken);
        MakeLinkByStatus(autostart, moved, QString(), QString(), true, true);
        record.Load(entry);
        EXPECT_EQ(record.ReferencePath, moved) << broken.constData();
        EXPECT_EQ(record.ShowCommand, 7);
    }
    // The failed reads of the broken entries are dealt with inside the call and reach neither the
    // user nor the context.
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_FALSE(FunStatContext.Failed());
}

// A link planted where an entry goes is replaced by the entry: the file it leads to (or the
// file a dangling one names) is never written, nor its permissions changed.
TEST_F(LinkFileTest, SaveReplacesALinkInsteadOfWritingThroughIt) {
    const QString victim = Path(QStringLiteral("victim"));
    WriteBytes(victim, "precious");
    // Without execute permission, so that a change of mode meant for the entry would show if it
    // went through the link.
    QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString dangling = Path(QStringLiteral("made by the link"));
    ASSERT_TRUE(QFile::link(victim, Path(QStringLiteral("a.desktop"))));
    ASSERT_TRUE(QFile::link(dangling, Path(QStringLiteral("b.desktop"))));
    for (const char* name : {"a.desktop", "b.desktop"}) {
        const QString link = Path(QString::fromLatin1(name));
        CopyFileAsLink(QStringLiteral("/bin/true"), link, true, QString(), false, false);
        EXPECT_FALSE(FunStatContext.Failed()) << name;
        // Checks the directory entry itself: a regular file must now stand where the link was.
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << name;
        EXPECT_TRUE(ReadBytes(link).contains("Exec=/bin/true\n")) << name;
    }
    EXPECT_EQ(ReadBytes(victim), "precious");
    // Qt reports the rights of the current user next to those of the owner. Here both are the same
    // person, so the User flags appear although only the Owner flags were set.
    EXPECT_EQ(QFile::permissions(victim), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(QFileInfo::exists(dangling));

    // Without overwrite, a dangling link is an existing file too: nothing is written.
    ASSERT_TRUE(QFile::link(dangling, Path(QStringLiteral("c.desktop"))));
    // QFile::exists follows links and says no for a dangling one, so that test alone would not
    // notice the file already in the way.
    CopyFileAsLink(QStringLiteral("/bin/true"), Path(QStringLiteral("c.desktop")), false,
                   QString(), false, false);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("c.desktop"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dangling));
}

// With the disk full a save fails and says so, and the entry keeps what it held; with space
// again the next save brings it up to date.
TEST_F(LinkFileTest, AFullDiskKeepsTheEntryAsItWas) {
    TFakeErrorPresenter errors;
    const QString autostart = Path(QStringLiteral("autostart"));
    QDir().mkpath(autostart);
    // Mounted over the autostart folder, which must exist by now. The programs lie outside it, so
    // they do not compete for its space.
    const TSmallFileSystem disk(autostart);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs needs root (mount)";
    const QString entry = autostart + QStringLiteral("/prog.desktop");
    const QString program = MakeProgram(QStringLiteral("first/prog"));
    const QString moved = MakeProgram(QStringLiteral("second/prog"));
    MakeLinkByStatus(autostart, program, QString(), QString(), true, true);
    const QByteArray written = ReadBytes(entry);
    ASSERT_TRUE(written.contains("Exec=" + program.toUtf8()));

    const QString filler = autostart + QStringLiteral("/filler");
    disk.Fill(filler);
    MakeLinkByStatus(autostart, moved, QString(), QString(), true, true);
    // Stops the test if nothing was reported, because first() must not be called on an empty list.
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown.first().failureMessage, QStringLiteral("Failed to create link."));
    // The message names the failed task, and the report carries the cause that TLinkFile left
    // behind.
    EXPECT_TRUE(errors.shown.first().report.contains(QStringLiteral("Failed to save link file.")));
    // Truncating the entry and writing in place would leave it empty or cut off here. The new text
    // must be complete before it takes the old one's place.
    EXPECT_EQ(ReadBytes(entry), written);

    QFile::remove(filler);
    MakeLinkByStatus(autostart, moved, QString(), QString(), true, true);
    // Still the one error from before: the second attempt added none.
    EXPECT_EQ(errors.shown.size(), 1);
    TLinkFile record;
    record.Load(entry);
    EXPECT_EQ(record.ReferencePath, moved);
}

// GLib takes the first word of Exec for a program to look up before it undoes "%%": a program
// in a folder with "%" in its name must still start from its entry.
TEST_F(LinkFileTest, AProgramInAPercentFolderStartsFromItsEntry) {
    SKIP_WITHOUT_VALIDATOR();
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio (package libglib2.0-bin) is not installed";
    const QString program = MakeProgram(QStringLiteral("100% sure/prog"));
    // The script leaves an empty file "ran" in its own folder as a sign that it was really
    // started.
    WriteBytes(program, "#!/bin/sh\n: >\"$(dirname \"$0\")/ran\"\n");
    const QString link = Path(QStringLiteral("percent.desktop"));
    CopyFileAsLink(program, link, true, QStringLiteral("50%"), true, false);
    EXPECT_EQ(ValidationErrors(link), QString()) << ReadBytes(link).toStdString();
    TLinkFile record;
    record.Load(link);
    // Whatever form the Exec line needs for GLib, loading must give back the plain program path
    // and, apart from it, the arguments.
    EXPECT_EQ(record.ReferencePath, program);
    EXPECT_EQ(record.Arguments, QStringLiteral("50%"));

    QProcess gio;
    // Brings gio's error output into the failure message below.
    gio.setProcessChannelMode(QProcess::MergedChannels);
    gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), link});
    ASSERT_TRUE(gio.waitForFinished(30000));
    EXPECT_EQ(gio.exitCode(), 0) << gio.readAll().constData() << ReadBytes(link).constData();
    const QString ran = Path(QStringLiteral("100% sure/ran"));
    // gio may return before the program has run, so the file is awaited for up to 100 times 50 ms,
    // five seconds in all.
    for (int i = 0; i < 100 && !QFile::exists(ran); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(ran));
}

TEST_F(LinkFileTest, CopyFileAsLinkTakesTheTargetsFolder) {
    const QString program = MakeProgram(QStringLiteral("app/prog"));
    // No working path is handed over in either call; both functions derive it from the path of the
    // program.
    CopyFileAsLink(program, Path(QStringLiteral("a.desktop")), true, QString(), true, false);
    CopyFileAsLinkWithParam(program, Path(QStringLiteral("b.desktop")),
                            QStringLiteral("/Uninstall"), true);
    TLinkFile a, b;
    a.Load(Path(QStringLiteral("a.desktop")));
    b.Load(Path(QStringLiteral("b.desktop")));
    EXPECT_EQ(a.WorkingPath, Path(QStringLiteral("app")));
    EXPECT_EQ(a.ShowCommand, 0);
    EXPECT_EQ(b.WorkingPath, Path(QStringLiteral("app")));
    EXPECT_EQ(b.Arguments, QStringLiteral("/Uninstall"));

    CopyFileAsLink(Path(QStringLiteral("a.desktop")), Path(QStringLiteral("c.desktop")), true,
                   QString(), false, true);
    // The refusal is raised in TLinkFile::Save and reaches the caller of CopyFileAsLink unchanged
    // through the context.
    EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("TLinkFile::Save"));
    EXPECT_EQ(FunStatContext.Description,
              QStringLiteral("This operating system does not support chained links."));
}
} // namespace
