/*
 * Opens a regular file for appending and holds its descriptor in m_handle, where a negative value
 * means that there is none. The constructor stores the descriptor after the last check has passed,
 * and the other methods test it first, so on a file that did not open they just report failure.
 */
#include "AppendFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int Fd(qintptr handle) {
    return static_cast<int>(handle);
}
} // namespace

TAppendFile::TAppendFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // A link planted where the file should be would make the program write through it; a FIFO
    // would hold open() until a reader comes.
    const int fd =
        ::open(name.constData(),
               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        return;
    struct stat info {};
    int code = 0;
    if (::fstat(fd, &info) != 0)
        code = errno;
    else if (!S_ISREG(info.st_mode))
        code = EINVAL;
    if (code != 0) {
        ::close(fd);
        // close() may overwrite errno, so the reason is put back after it.
        errno = code;
        return;
    }
    // O_NONBLOCK was wanted for the open alone; writes are to block as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_handle = fd;
}

TAppendFile::~TAppendFile() {
    if (m_handle >= 0)
        ::close(Fd(m_handle));
}

qint64 TAppendFile::Size() const {
    struct stat info {};
    if (m_handle < 0 || ::fstat(Fd(m_handle), &info) != 0)
        return -1;
    return static_cast<qint64>(info.st_size);
}

bool TAppendFile::Truncate() {
    return m_handle >= 0 && ::ftruncate(Fd(m_handle), 0) == 0;
}

bool TAppendFile::WriteAll(const QByteArray& data) {
    if (m_handle < 0)
        return false;
    const char* p = data.constData();
    qsizetype left = data.size();
    // write() may take less than it is given: when 4 of 10 bytes went out, the next round starts
    // at the fifth with 6 left.
    while (left > 0) {
        const ssize_t n = ::write(Fd(m_handle), p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

bool TAppendFile::Close() {
    if (m_handle < 0)
        return false;
    const int fd = Fd(m_handle);
    // Given up before close() and whatever that returns: the number may soon belong to another
    // file, which the destructor must not close.
    m_handle = -1;
    return ::close(fd) == 0;
}
