#include "SystemErrors.h"

#include <cerrno>
#include <cstring>

// The errno values stand for the system's own codes: ENOMEM for "not enough storage", EINTR
// for "request aborted" and EEXIST for "already exists".
namespace {
bool IsHarmless(int code) {
    return code == 0 || code == ENOMEM || code == EINTR;
}
} // namespace

bool LastErrorFailed() {
    return !IsHarmless(errno);
}

bool LastErrorFailedOnOpen() {
    return LastErrorFailed() && errno != EEXIST;
}

QString SystemErrorDescription(quint32 code) {
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code)));
}
