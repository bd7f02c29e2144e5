#include "SystemErrors.h"

#include <cerrno>
#include <cstring>

// The errno values stand for the system's own codes: ENOMEM for "not enough storage", EINTR
// for "request aborted", EEXIST for "already exists", ENOENT for "file not found", ENODATA
// for "no more files" and ECANCELED for "cancelled by the user".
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

bool SearchEnded(int code) {
    return code == 0 || code == ENOENT || code == ENODATA;
}

bool ComCallFailed(int result) {
    return result < 0 && result != -ECANCELED;
}

QString SystemErrorDescription(quint32 code) {
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code)));
}
