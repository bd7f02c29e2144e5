/*
 * Compares the raw bytes of an error log on disk with entries built by hand. The fixture supplies
 * a fresh temporary directory for each test, and small helpers prepare and read back file
 * contents. The tests cover appending, the size limit, reported failures and targets that must
 * stay untouched.
 */
#include "ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
const QString Memo = QStringLiteral("DESCRIPTION\r\nFailed to load file.\r\n\r\nRAISE CONTEXT"
                                    "\r\n* Description: \"Fichier \u00e9crit\"");
const QByteArray Entry = QByteArray("**********") + Memo.toUtf8() + "\r\n**********\r\n";

// A file that can't be opened yields a marker text, so it is not mistaken for an empty log.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ErrorLogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Errors.log"));
};

TEST_F(ErrorLogTest, FirstEntryStartsTheNewFile) {
    ASSERT_TRUE(WriteErrorLog(path, Memo));
    EXPECT_EQ(ReadAll(path), Entry);
    EXPECT_TRUE(ReadAll(path).startsWith("**********DESCRIPTION\r\n"));

    ASSERT_TRUE(WriteErrorLog(path, Memo));
    EXPECT_EQ(ReadAll(path), Entry + Entry);
}

TEST_F(ErrorLogTest, LogOver10000BytesIsEmptiedFirst) {
    const struct {
        // The size is judged before the new entry goes in: 10000 old bytes are kept and the log
        // grows past that size, while 10001 are dropped.
        int size;
        bool kept;
    } cases[] = {{0, true}, {9999, true}, {10000, true}, {10001, false}, {50000, false}};
    for (const auto& c : cases) {
        const QByteArray old(c.size, 'x');
        WriteBytes(path, old);
        ASSERT_TRUE(WriteErrorLog(path, Memo)) << c.size;
        EXPECT_EQ(ReadAll(path), c.kept ? old + Entry : Entry) << c.size;
    }
}

TEST_F(ErrorLogTest, FailureIsReported) {
    EXPECT_FALSE(WriteErrorLog(dir.filePath(QStringLiteral("missing/Errors.log")), Memo));
    EXPECT_FALSE(WriteErrorLog(dir.path(), Memo)); // a directory
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ErrorLogTest, NeverWritesThroughALinkOrIntoAFifo) {
    const QString target = dir.filePath(QStringLiteral("victim"));
    WriteBytes(target, "precious");
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_FALSE(WriteErrorLog(path, Memo));
    EXPECT_EQ(ReadAll(target), "precious");

    const QString dangling = dir.filePath(QStringLiteral("dangling.log"));
    // Opening a dangling link with creation allowed would create its target, hence the check
    // afterwards that the target still does not exist.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("created-elsewhere")), dangling));
    EXPECT_FALSE(WriteErrorLog(dangling, Memo));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("created-elsewhere"))));

    const QString fifo = dir.filePath(QStringLiteral("fifo.log"));
    // A plain blocking open of a FIFO for writing waits for a reader. None exists here, so such an
    // open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(WriteErrorLog(fifo, Memo));
}

TEST(ErrorLogPath, LiesBesideTheProgram) {
    EXPECT_TRUE(GetErrorLogPath().endsWith(QStringLiteral("/Errors.log")));
}
} // namespace
