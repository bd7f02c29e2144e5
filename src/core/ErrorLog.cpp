#include "ErrorLog.h"

#include "ProgramPath.h"
#include "SystemErrors.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr off_t MaxLogSize = 10000;

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : m_fd(fd) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// One write for the whole entry; a short or interrupted write goes on with the rest.
bool WriteAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}
} // namespace

QString GetErrorLogPath() {
    return GetProgramDirectory() + QStringLiteral("Errors.log");
}

bool WriteErrorLog(const QString& path, const QString& text) {
    try {
        const QByteArray entry =
            (QStringLiteral("**********") + text + QStringLiteral("\r\n**********\r\n")).toUtf8();
        const QByteArray name = QFile::encodeName(path);
        errno = 0;
        TFileDescriptor file(
            ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
        if (file.Get() < 0 || LastErrorFailedOnOpen())
            return false;
        struct stat info {};
        if (::fstat(file.Get(), &info) != 0)
            return false;
        if (info.st_size > MaxLogSize && ::ftruncate(file.Get(), 0) != 0)
            return false;
        const bool written = WriteAll(file.Get(), entry);
        const bool closed = file.Close();
        return written && closed && !LastErrorFailed();
    } catch (...) {
        return false;
    }
}
