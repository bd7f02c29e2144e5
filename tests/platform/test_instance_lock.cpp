#include "posix/PosixInstanceLock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    first.Release();
    EXPECT_FALSE(second.IsHeldElsewhere(QStringLiteral("Tapestrymix"))) << "given back";
    EXPECT_TRUE(first.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Mutex_ProgramInstance_Tapestrymix"))));
}

TEST_F(InstanceLockTest, ProgramsStartedMeanwhileDoNotKeepIt) {
    TPosixInstanceLock lock(Folder());
    ASSERT_FALSE(lock.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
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
    TPosixInstanceLock lock(Folder() + "/missing");
    EXPECT_FALSE(lock.IsHeldElsewhere(QStringLiteral("Tapestrymix")));
    lock.Release();
}
} // namespace
