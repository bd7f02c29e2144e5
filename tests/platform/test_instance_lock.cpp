/*
 * Runs TPosixInstanceLock against real files in a temporary folder that each test gets afresh. The
 * first fixture takes named locks with IsHeldElsewhere, which both tries to take the lock and
 * answers whether another holder has it, and gives them back with Release. The second fixture
 * checks which folder UserLockFolder picks from a runtime folder and a fallback base, and what it
 * leaves on disk.
 */
#include "posix/PosixInstanceLock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class InstanceLockTest : public ::testing::Test {
protected:
    QByteArray Folder() const { return QFile::encodeName(m_dir.path()); }

    QTemporaryDir m_dir;
};

// Each lock object opens the file on its own, as a second process would.
TEST_F(InstanceLockTest, OneHolderPerNameUntilReleased) {
    TPosixInstanceLock first(Folder()), second(Folder()), other(Folder());
    EXPECT_FALSE(first.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    EXPECT_FALSE(first.IsHeldElsewhere(QStringLiteral("Tapestrymix"))) << "already ours";
    EXPECT_TRUE(second.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    EXPECT_FALSE(other.IsHeldElsewhere(QStringLiteral("Other")));

    // Asking is also taking: the next query through second gets the freed lock, so the same query
    // through first then turns true.
    first.Release();
    EXPECT_FALSE(second.IsHeldElsewhere(QStringLiteral("Tapestrymix"))) << "given back";
    EXPECT_TRUE(first.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Mutex_ProgramInstance_Tapestrymix"))));
}

TEST_F(InstanceLockTest, ProgramsStartedMeanwhileDoNotKeepIt) {
    TPosixInstanceLock lock(Folder());
    ASSERT_FALSE(lock.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    // The child starts while the lock is held and outlives the release. A lock descriptor
    // inherited by it could keep the lock alive, and next would find it taken.
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    lock.Release();
    TPosixInstanceLock next(Folder());
    EXPECT_FALSE(next.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    child.kill();
    child.waitForFinished();
}

TEST_F(InstanceLockTest, NoLockFileMeansTheProgramRuns) {
    // No lock file can be made in a folder that does not exist. Release must then cope with having
    // nothing to give back.
    TPosixInstanceLock lock(Folder() + "/missing");
    EXPECT_FALSE(lock.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    lock.Release();
}
} // namespace

namespace {
class LockFolderTest : public ::testing::Test {
protected:
    QByteArray Base() const { return QFile::encodeName(m_dir.path()); }
    // For user id 1000 this gives Base()/Tapestrymix-1000.
    QByteArray Own() const { return Base() + "/Tapestrymix-" + QByteArray::number(::getuid()); }

    QTemporaryDir m_dir;
};

TEST_F(LockFolderTest, ARuntimeFolderOrAPrivateOneOfTheUsersOwn) {
    EXPECT_EQ(TPosixInstanceLock::UserLockFolder(Base(), "/nowhere"), Base());
    EXPECT_EQ(TPosixInstanceLock::UserLockFolder("relative", Base()), Own()) << "rules: ignored";
    EXPECT_EQ(TPosixInstanceLock::UserLockFolder(Base() + "/missing", Base()), Own());
    struct stat info {};
    // lstat does not follow links, so a link to a folder would fail the S_ISDIR check.
    ASSERT_EQ(::lstat(Own().constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(TPosixInstanceLock::UserLockFolder({}, Base()), Own()) << "made before: taken";
}

TEST_F(LockFolderTest, AFolderOthersMayEnterOrALinkIsRefused) {
    const QByteArray elsewhere = Base() + "/elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.constData(), 0700), 0);
    const std::function<void()> plants[] = {
        [&] { ASSERT_EQ(::mkdir(Own().constData(), 0755), 0); },
        [&] { ASSERT_EQ(::mkdir(Own().constData(), 0770), 0); },
        [&] { ASSERT_EQ(::symlink(elsewhere.constData(), Own().constData()), 0); },
        [&] { ASSERT_EQ(::close(::creat(Own().constData(), 0600)), 0); },
        [&] { // another user's: as root, given to nobody
            ASSERT_EQ(::mkdir(Own().constData(), 0700), 0);
            // Giving a folder away takes root; other users plant one with group access instead.
            if (::geteuid() == 0)
                ASSERT_EQ(::chown(Own().constData(), 65534, 65534), 0);
            else
                ASSERT_EQ(::chmod(Own().constData(), 0750), 0); // refused as well
        },
    };
    // The two removals after each check cover every kind planted: unlink takes the link and the
    // file, rmdir the folders, and the call that does not fit just fails.
    for (const auto& plant : plants) {
        plant();
        EXPECT_EQ(TPosixInstanceLock::UserLockFolder({}, Base()), QByteArray());
        ::unlink(Own().constData());
        ::rmdir(Own().constData());
    }
}

TEST_F(InstanceLockTest, ALinkPlantedAsTheLockFileIsNotFollowed) {
    // The victim is never created, so the link dangles. A creating open that followed it would
    // bring the file into being.
    const QString victim = m_dir.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(
        QFile::link(victim, m_dir.filePath(QStringLiteral("Mutex_ProgramInstance_Tapestrymix"))));
    TPosixInstanceLock lock(Folder());
    EXPECT_FALSE(lock.IsHeldElsewhere(QStringLiteral("Tapestrymix"))) << "the program runs";
    EXPECT_FALSE(QFile::exists(victim)) << "nothing made where the link points";
}
} // namespace
