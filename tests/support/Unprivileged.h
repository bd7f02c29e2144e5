#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// File permissions do not bind root, so a test of what they refuse runs as the user nobody.
// As root, RanAsUnprivileged runs the calling test again in a child process through setpriv,
// with TMPDIR a fresh folder that anyone may write into but nobody may delete others' files
// from (as /tmp), after prepare(folder) ran there as root; it checks that the child passed
// and returns true, and the caller returns. For any other user it returns false and the
// caller goes on with the test itself.
inline bool RanAsUnprivileged(const std::function<void(const QString& folder)>& prepare = {}) {
    if (::geteuid() != 0)
        return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    EXPECT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
    // A copy the child can run whatever the permissions of the build folder's parents.
    const QString program = folder.filePath(QStringLiteral("unprivileged-test"));
    EXPECT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    if (prepare)
        prepare(folder.path());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), program,
                 QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    EXPECT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.constData();
    return true;
}
