/*
 * Small helpers for tests that write files, read them back and check desktop entries with the
 * external validator.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

// The marker keeps a file that cannot be opened apart from an empty one in comparisons.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// desktop-file-validate's verdict: empty when the entry passes, else what it printed.
inline QString ValidationErrors(const QString& path) {
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    // This is also false when the tool could not be started.
    if (!validate.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString output = QString::fromUtf8(validate.readAll());
    // Exit code 0 is not enough: output containing "error:" fails the entry too, while other
    // output passes.
    return validate.exitCode() == 0 && !output.contains(QStringLiteral("error:"))
               ? QString()
               : output + QStringLiteral("(exit ") + QString::number(validate.exitCode()) + u')';
}

// A macro, because GTEST_SKIP returns from the function it stands in, which has to be the test
// body.
#define SKIP_WITHOUT_VALIDATOR()                                                                   \
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())         \
    GTEST_SKIP() << "desktop-file-validate (package desktop-file-utils) is not installed"
