#pragma once

#include <QString>

class TInstanceLock;

// True when another process holds the instance lock for this name; otherwise this process
// takes the lock and keeps it until ReleaseProgramInstance or its end. False too when no lock
// can be made.
bool IsProgramRunning(const QString& name);
// Gives the instance lock back: the installer does so before it starts the installed program.
void ReleaseProgramInstance();
// The lock the two calls above use; null puts the system's back. For tests.
void SetInstanceLock(TInstanceLock* lock);
