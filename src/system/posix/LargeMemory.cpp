/*
 * Takes memory from malloc() or aligned_alloc(); free() accepts both, so FreeLarge() need not know
 * which it was.
 */
#include "LargeMemory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;
} // namespace

void* AllocateLarge(std::size_t bytes, bool hugePages) {
    if (bytes < HugePage || !hugePages)
        return std::malloc(bytes == 0 ? 1 : bytes);
    if (bytes > static_cast<std::size_t>(-1) - HugePage)
        return nullptr;
    // Rounded up to whole blocks, 3 MiB to 4 MiB; the check above keeps the sum from wrapping.
    const std::size_t size = (bytes + HugePage - 1) / HugePage * HugePage;
    void* memory = std::aligned_alloc(HugePage, size);
#ifdef MADV_HUGEPAGE
    // Only advice: without transparent huge pages the memory is ordinary.
    if (memory)
        ::madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void FreeLarge(void* memory) noexcept {
    std::free(memory);
}
