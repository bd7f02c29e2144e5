#pragma once

#include <QString>

#include <memory>

// The lock that lets one copy of the program run at a time.
class TInstanceLock {
public:
    virtual ~TInstanceLock() = default;

    // True when another process holds the lock of this name. Otherwise this object takes it
    // and keeps it until Release or its end; false too when no lock can be made, so that the
    // program still runs.
    virtual bool IsHeldElsewhere(const QString& name) = 0;
    // Gives the lock back, so that a program started next can take it.
    virtual void Release() = 0;
};

// The system's lock: a file lock in the user's runtime folder that dies with the process.
std::unique_ptr<TInstanceLock> CreateInstanceLock();
