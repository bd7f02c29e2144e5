#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// A 64 KiB tmpfs mounted on a folder for as long as it lives, so that a test can fill the disk
// for real. Mounting needs root: Mounted() is false otherwise, and the test skips.
class TSmallFileSystem {
public:
    explicit TSmallFileSystem(const QString& folder) : m_folder(folder) {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                       QStringLiteral("-o"), QStringLiteral("size=64k,mode=0755"),
                                       QStringLiteral("tmpfs"), folder}) == 0;
    }
    ~TSmallFileSystem() {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    bool Mounted() const { return m_mounted; }
    // Writes a file at path until no byte more fits.
    void Fill(const QString& path) const {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (file.write(block) > 0) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};
