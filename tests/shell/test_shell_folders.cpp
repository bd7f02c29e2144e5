/*
 * Checks where the program keeps its things: autostart and menu entries, installed copies, the
 * desktop, settings and the help file. Each test first sets up a temporary home, because the
 * answers depend on the home and XDG folders in force at the moment of the call. The folder
 * getters also create what they return, end it with a slash, and give an empty string when that
 * fails. Settings and help further depend on whether the program's folder belongs to an
 * installation prefix.
 */
#include "HelpFile.h"
#include "OperatorPath.h"
#include "SettingsDirectory.h"
#include "ShellFolders.h"
#include "TemporaryHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
TEST(ShellFolders, FollowTheXdgFoldersAndAreCreated) {
    const TTemporaryHome home;
    const QString desktop = home.Path() + QStringLiteral("/Schreibtisch mit Ä");
    QFile dirs(home.ConfigHome() + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The file is UTF-8, where the two bytes \xc3\x84 are "Ä". $HOME has to be expanded by the
    // reader.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch mit \xc3\x84\"\n");
    dirs.close();

    // The getters run while this table is being filled, so user-dirs.dirs must be finished before
    // it.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {GetStartupPath(), home.ConfigHome() + QStringLiteral("/autostart/")},
        {GetProgramsMenuPath(), home.DataHome() + QStringLiteral("/applications/")},
        {GetProgramFilesPath(), home.Path() + QStringLiteral("/.local/opt/")},
        {GetDesktopDirectoryPath(), desktop + u'/'},
        {GetSystemDirectoryPath(sfStartup), home.ConfigHome() + QStringLiteral("/autostart/")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.path, c.expected);
        // The test made none of these folders explicitly; asking for the path has to be enough.
        EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.expected.toStdString();
    }
    EXPECT_EQ(GetSystemDirectoryPath(12345), QString());
}

// The XDG base directory rules call for absolute paths; a relative value counts as not set, and
// the defaults below the home apply.
TEST(ShellFolders, RelativeXdgFoldersAreIgnored) {
    const TTemporaryHome home;
    const QString start = home.Path() + QStringLiteral("/start");
    ASSERT_TRUE(QDir().mkpath(start));
    const QString previous = QDir::currentPath();
    // An empty current folder, so that a relative path used by mistake would leave a visible trace
    // in it.
    ASSERT_TRUE(QDir::setCurrent(start));
    {
        // These set the variables for the enclosing block only, so the home's own values are back
        // afterwards.
        const TScopedVariable data("XDG_DATA_HOME", "relative/share");
        const TScopedVariable config("XDG_CONFIG_HOME", "relative/config");
        const struct {
            QString path;
            QString expected;
        } cases[] = {
            {GetOperatorPath(), home.DataHome() + QStringLiteral("/Tapestrymix/")},
            {GetProgramsMenuPath(), home.DataHome() + QStringLiteral("/applications/")},
            {GetStartupPath(), home.ConfigHome() + QStringLiteral("/autostart/")},
            {SettingsDirectoryFor(QString()), home.ConfigHome() + QStringLiteral("/Tapestrymix/")},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.path, c.expected);
    }
    EXPECT_TRUE(QDir(start).isEmpty()) << "nothing below the folder the program started in";
    // The current folder belongs to the whole process, and this one disappears with the temporary
    // home.
    QDir::setCurrent(previous);
}

TEST(ShellFolders, AFolderThatCannotBeMadeGivesNothing) {
    const TTemporaryHome home;
    QFile blocker(home.ConfigHome() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // An empty result tells the caller that there is no folder, where a path would suggest one
    // that can be used.
    EXPECT_EQ(GetStartupPath(), QString());
}
} // namespace

namespace {
TEST(SettingsDirectory, BesideAWritableProgramElseInTheConfigHome) {
    const TTemporaryHome home;
    const QString portable = home.Path() + QStringLiteral("/portable/");
    const QString prefix = home.Path() + QStringLiteral("/prefix/");
    QDir().mkpath(portable);
    QDir().mkpath(prefix + QStringLiteral("bin"));
    QDir().mkpath(prefix + QStringLiteral("share/applications"));
    // The menu entry beside bin marks an installation prefix. Its presence is enough, as the file
    // stays empty.
    QFile entry(prefix + QStringLiteral("share/applications/org.tapestrymix.Tapestrymix.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    const QString config = home.ConfigHome() + QStringLiteral("/Tapestrymix/");
    const struct {
        QString program;
        QString settings;
    } cases[] = {
        {portable, portable},                      // self-installed, portable, the build tree
        {prefix + QStringLiteral("bin/"), config}, // cmake --install, the package
        {QString(), config},
    };
    // The prefix's bin folder is writable here too, so it is the menu entry and not a lack of
    // rights that sends its settings to the config home.
    for (const auto& c : cases)
        EXPECT_EQ(SettingsDirectoryFor(c.program), c.settings) << c.program.toStdString();
    EXPECT_TRUE(QFileInfo(config).isDir());
    if (geteuid() != 0) { // root writes everywhere
        // The same folder that kept its own settings above loses write permission and must now
        // fall back to the config home.
        QFile::setPermissions(portable, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(SettingsDirectoryFor(portable), config);
    }
}
} // namespace

namespace {
// The help file is found by the same mark: from prefix/bin/ the answer is
// prefix/share/doc/tapestrymix/Help.html, otherwise Help.html next to the program.
TEST(HelpFile, BesideTheProgramUnlessInstalledIntoAPrefix) {
    const TTemporaryHome home;
    const QString prefix = home.Path() + QStringLiteral("/prefix/");
    QDir().mkpath(prefix + QStringLiteral("bin"));
    QDir().mkpath(prefix + QStringLiteral("share/applications"));
    QFile entry(prefix + QStringLiteral("share/applications/org.tapestrymix.Tapestrymix.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    // Also called bin, which shows that the folder's name alone does not make a prefix.
    const QString build = home.Path() + QStringLiteral("/build/bin/");
    const QString installed = home.Path() + QStringLiteral("/.local/opt/Tapestrymix-1.1.2/");
    QDir().mkpath(build);
    QDir().mkpath(installed);
    const struct {
        QString program;
        QString help;
    } cases[] = {
        {prefix + QStringLiteral("bin/"),
         prefix + QStringLiteral("share/doc/tapestrymix/Help.html")},
        {build, build + QStringLiteral("Help.html")}, // a bin folder with no menu entry beside
        {installed, installed + QStringLiteral("Help.html")}, // the self-installer's copy
    };
    // No Help.html exists in any of these places: the path is worked out without looking for the
    // file.
    for (const auto& c : cases)
        EXPECT_EQ(HelpFileFor(c.program), c.help) << c.program.toStdString();
}
} // namespace
