#pragma once

#include "InstanceLock.h"

#include <QByteArray>

// An exclusive flock on "Mutex_ProgramInstance_<name>" in $XDG_RUNTIME_DIR (or a folder of the
// user's under /tmp). The descriptor is close-on-exec, so programs started meanwhile do not
// inherit the lock, and the kernel drops it when the process dies.
class TPosixInstanceLock final : public TInstanceLock {
public:
    // folder: where the lock file goes; empty: the user's runtime folder.
    explicit TPosixInstanceLock(QByteArray folder = {});
    ~TPosixInstanceLock() override;

    bool IsHeldElsewhere(const QString& name) override;
    void Release() override;

private:
    QByteArray m_folder;
    int m_fd = -1;
};
