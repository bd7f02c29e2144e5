#pragma once

#include <cstddef>
#include <new>

// Memory for the large arrays a scan fills in one go. From 2 MiB on it comes in whole aligned
// blocks of 2 MiB that the kernel may back with huge pages, so that filling it costs one page
// fault per block instead of 512; smaller requests, and those that ask for no huge pages (where
// most of the memory may never be touched), are plain allocations.
void* AllocateLarge(std::size_t bytes, bool hugePages = true);
void FreeLarge(void* memory) noexcept;

// The same for standard containers.
template <class T> struct TLargeAllocator {
    using value_type = T;
    TLargeAllocator() = default;
    template <class U> TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void* memory = AllocateLarge(n * sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { FreeLarge(memory); }
    template <class U> bool operator==(const TLargeAllocator<U>&) const noexcept { return true; }
};
