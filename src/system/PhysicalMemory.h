#pragma once

#include <QtGlobal>

// The machine's memory in bytes; 0 when the system does not tell.
qint64 PhysicalMemorySize();
