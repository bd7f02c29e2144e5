#pragma once

#include "VectorState.h"

#include <system_error>
#include <thread>

// Runs onSecondThread() on a second thread while here() runs on this one, and returns when both
// are done; one after the other on this thread when no thread can be started.
template <class Second, class Here> void RunAlongside(Second&& onSecondThread, Here&& here) {
    std::thread worker;
    try {
        worker = std::thread([&] { onSecondThread(); });
    } catch (const std::system_error&) {
        onSecondThread();
    }
    here();
    if (worker.joinable())
        worker.join();
}

// Runs work(first, end) over the rows [0, rowCount) in two bands, the top one on a second thread,
// when there is enough to share; the machines this runs on often have just two cores.
template <class Work> void ForRowBands(int rowCount, long long pixelCount, Work&& work) {
    constexpr long long MinimumSharedPixels = 1 << 18;
    ClearUpperVectorState(); // a new thread starts clear
    const int half = rowCount / 2;
    if (half == 0 || pixelCount < MinimumSharedPixels) {
        work(0, rowCount);
        return;
    }
    RunAlongside([&] { work(0, half); }, [&] { work(half, rowCount); });
}
