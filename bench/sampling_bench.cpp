// Sampling a keypad function, sin ( 2 * t ) + t ^ 2, at 1500 times against the
// same function and derivative written directly in C++ (the anchor). The
// ratio is the cost of the token evaluation per sample; nothing fails on
// timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/timing.h"
#include "engine/fmap.h"

namespace {

using kurvelon::bench::SecondsPerCall;

using namespace kurvelon;
using Clock = std::chrono::steady_clock;

TokenList SinTwoTPlusTSquared() {
    return {
        Labels(LabelCode::Sin, 0, 3),   Labels(LabelCode::LeftBracket, 0, 1), Labels(LabelCode::Const, 2, 1),
        Labels(LabelCode::Times, 0, 1), Labels(LabelCode::T, 0, 1),      Labels(LabelCode::RightBracket, 0, 1),
        Labels(LabelCode::Plus, 0, 1),  Labels(LabelCode::T, 0, 1),      Labels(LabelCode::Power, 0, 1),
        Labels(LabelCode::Const, 2, 1),
    };
}

void BM_SampleKeypadFunction(benchmark::State& state) {
    // [-7.5, 7.5) at 0.01: 1500 samples.
    Fmap map({.min_t = -7.5, .max_t = 7.5, .t_inc = 0.01});
    map.SetList(SinTwoTPlusTSquared(), std::string("sin(2*t)+t^2"));
    if (map.npoints != 1500) {
        state.SkipWithError("expected 1500 samples");
        return;
    }
    for (int k = 0; k < map.npoints; ++k) {
        const double t = map.tValues[k];
        if (std::fabs(map.yValues[k] - (std::sin(2 * t) + t * t)) > 1e-9 * (1 + t * t)) {
            state.SkipWithError("the keypad function does not evaluate to sin(2t)+t^2");
            return;
        }
    }

    const auto start = Clock::now();
    for (auto _ : state) {
        map.CalcFunc();
        benchmark::DoNotOptimize(map.yValues.data());
        benchmark::ClobberMemory();
    }
    const double per_call =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());

    std::vector<double> t(1500), y(1500), dy(1500);
    const double direct = SecondsPerCall([&] {
        for (int k = 0; k < 1500; ++k) {
            t[k] = k * 0.01 - 7.5;
            y[k] = std::sin(2 * t[k]) + t[k] * t[k];
            dy[k] = 2 * std::cos(2 * t[k]) + 2 * t[k];
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::DoNotOptimize(dy.data());
        benchmark::ClobberMemory();
    });
    state.counters["samples"] = map.npoints;
    state.counters["over_direct_code"] = per_call / direct;
    state.counters["ns_per_sample"] = per_call / map.npoints * 1e9;
}
BENCHMARK(BM_SampleKeypadFunction)->Unit(benchmark::kMicrosecond);

}  // namespace
