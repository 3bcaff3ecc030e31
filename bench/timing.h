// Timing helper shared by the benchmarks.
#pragma once
#include <chrono>

namespace kurvelon::bench {

// Mean seconds per call of f, over at least min_seconds of calls.
template <class F>
double SecondsPerCall(F&& f, double min_seconds = 0.05) {
    using Clock = std::chrono::steady_clock;
    long calls = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
        f();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < min_seconds);
    return elapsed / calls;
}

}  // namespace kurvelon::bench
