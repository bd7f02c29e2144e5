#pragma once

#include "VectorState.h"

#include <system_error>
#include <thread>

// Runs work(first, end) over the rows [0, rowCount) in two bands, the top one on a second thread,
// when there is enough to share; the machines this runs on often have just two cores. Falls back
// to one thread when no thread can be started.
template <class Work> void ForRowBands(int rowCount, long long pixelCount, Work&& work) {
    constexpr long long MinimumSharedPixels = 1 << 18;
    ClearUpperVectorState(); // a new thread starts clear
    const int half = rowCount / 2;
    if (half == 0 || pixelCount < MinimumSharedPixels) {
        work(0, rowCount);
        return;
    }
    std::thread worker;
    try {
        worker = std::thread([&] { work(0, half); });
    } catch (const std::system_error&) {
        work(0, rowCount);
        return;
    }
    work(half, rowCount);
    worker.join();
}
