/*
 * Opens and checks the descriptor itself before handing it to QFile, so that the file checked is
 * the very file read. Failures go through Refuse(), which keeps the reason and the code for
 * ErrorText() and ErrorCode().
 */
#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TRegularFile::TRegularFile(QString path) : m_path(std::move(path)) {}

bool TRegularFile::Refuse(const QString& reason, int code) {
    m_error = reason;
    m_code = code;
    return false;
}

bool TRegularFile::OpenForReading() {
    const QByteArray name = QFile::encodeName(m_path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return Refuse(QString::fromLocal8Bit(std::strerror(code)), code);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, since close() may change errno.
        const int code = errno;
        ::close(fd);
        return Refuse(QString::fromLocal8Bit(std::strerror(code)), code);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refuse(QStringLiteral("Not a regular file."), 0);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // With AutoCloseHandle QFile closes the descriptor once it has taken it; after a failed open
    // that is still to be done here.
    if (!QFile::open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refuse(errorString(), 0);
    }
    return true;
}
