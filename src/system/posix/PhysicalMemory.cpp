/*
 * Multiplies page count by page size in 64 bits, and trims the heap where glibc offers it.
 */
#include "PhysicalMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <unistd.h>

qint64 PhysicalMemorySize() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

void ReturnFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}
