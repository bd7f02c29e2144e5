/*
 * Passes the instance calls to one lock: the replacement if set, otherwise the system's.
 */
#include "SingleInstance.h"

#include "InstanceLock.h"

#include <cerrno>

namespace {
TInstanceLock* g_lock = nullptr;

TInstanceLock& Lock() {
    static const std::unique_ptr<TInstanceLock> system = CreateInstanceLock();
    return g_lock ? *g_lock : *system;
}
} // namespace

bool IsProgramRunning(const QString& name) {
    errno = 0;
    return Lock().IsHeldElsewhere(name);
}

void ReleaseProgramInstance() {
    Lock().Release();
}

void SetInstanceLock(TInstanceLock* lock) {
    // Not owned: the caller keeps the lock alive while it is set.
    g_lock = lock;
}
