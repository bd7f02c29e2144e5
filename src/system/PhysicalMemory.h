#pragma once

#include <QtGlobal>

// The machine's memory in bytes; 0 when the system does not tell.
qint64 PhysicalMemorySize();
// Hands memory freed meanwhile back to the system where the allocator would keep it: after a
// large scan, whose scratch would otherwise stay resident.
void ReturnFreeMemory();
