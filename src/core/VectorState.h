#pragma once

// A hot loop built twice, for the x86-64 baseline and for processors with AVX2 and FMA; the
// loader picks one at start.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) &&                             \
    !defined(__SANITIZE_ADDRESS__)
#define TAPESTRYMIX_WIDE_VECTORS __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define TAPESTRYMIX_WIDE_VECTORS
#endif

// Clears the upper halves of the AVX registers before a long loop of SSE code. Libraries the
// program calls (Qt's image routines among them) may leave them in use, and on some processors
// every SSE instruction then pays for it: a resampling pass ran four times slower.
inline void ClearUpperVectorState() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        __asm__ __volatile__("vzeroupper");
#endif
}
