#include "ShellFolders.h"
#include "TemporaryHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
TEST(ShellFolders, FollowTheXdgFoldersAndAreCreated) {
    const TTemporaryHome home;
    const QString desktop = home.Path() + QStringLiteral("/Schreibtisch mit Ä");
    QFile dirs(home.ConfigHome() + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch mit \xc3\x84\"\n");
    dirs.close();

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
        EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.expected.toStdString();
    }
    EXPECT_EQ(GetSystemDirectoryPath(12345), QString());
}

TEST(ShellFolders, AFolderThatCannotBeMadeGivesNothing) {
    const TTemporaryHome home;
    QFile blocker(home.ConfigHome() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_EQ(GetStartupPath(), QString());
}
} // namespace
