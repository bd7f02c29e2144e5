#pragma once

#include <QString>

// True when another process holds the instance lock for this name; otherwise this process
// takes the lock and keeps it for its whole life. False too when no lock can be made.
bool IsProgramRunning(const QString& name);
