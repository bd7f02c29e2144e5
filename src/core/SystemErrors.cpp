#include "SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace {
// Not failures: 0; ENOMEM stands for "not enough storage", EINTR for "request aborted".
bool IsHarmless(int code) { return code == 0 || code == ENOMEM || code == EINTR; }
} // namespace

bool LastErrorFailed() { return !IsHarmless(errno); }

// EEXIST is "already exists", expected when opening a file that may be there.
bool LastErrorFailedOnOpen() { return LastErrorFailed() && errno != EEXIST; }

// A directory search ends cleanly with 0, ENOENT ("file not found") or ENODATA, which the
// directory readers here use for "no more files".
bool SearchEnded(int code) { return code == 0 || code == ENOENT || code == ENODATA; }

QString SystemErrorDescription(quint32 code) {
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code)));
}
