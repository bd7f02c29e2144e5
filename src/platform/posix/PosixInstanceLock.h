#pragma once

#include "InstanceLock.h"

#include <QByteArray>

// An exclusive flock on "Mutex_ProgramInstance_<name>" in $XDG_RUNTIME_DIR (or a folder of the
// user's under /tmp). Without a safe folder there is no lock, and the program runs. The descriptor
// is close-on-exec, so programs started meanwhile do not inherit the lock, and the kernel drops it
// when the process dies.
class TPosixInstanceLock final : public TInstanceLock {
public:
    // folder: where the lock file goes; empty: the user's runtime folder.
    explicit TPosixInstanceLock(QByteArray folder = {});
    ~TPosixInstanceLock() override;

    bool IsHeldElsewhere(const QString& name) override;
    void Release() override;

    // runtimeDirectory when it is an absolute path to a folder ($XDG_RUNTIME_DIR), else
    // temporaryFolder/Tapestrymix-<uid>, made 0700 when missing and taken only when it is a
    // real folder of this user's with no access for group or others; empty when it is not.
    static QByteArray UserLockFolder(const QByteArray& runtimeDirectory,
                                     const QByteArray& temporaryFolder);

private:
    QByteArray m_folder;
    int m_fd = -1;
};
