// Sampling a keypad function, sin ( 2 * t ) + t ^ 2, at 1500 times (the
// function map's whole sampling: times, values, derivatives, the range)
// against the same function and derivative written directly in C++ (the
// anchor). The ratio is the cost of the token evaluation per sample; nothing
// fails on timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/timing.h"
#include "engine/sampled_function.h"

namespace {

using kurvelon::bench::SecondsPerCall;

using namespace kurvelon;

TokenList SinTwoTPlusTSquared() {
    return {
        Labels(LabelCode::Sin, 0, 3),   Labels(LabelCode::LeftBracket, 0, 1), Labels(LabelCode::Const, 2, 1),
        Labels(LabelCode::Times, 0, 1), Labels(LabelCode::T, 0, 1),           Labels(LabelCode::RightBracket, 0, 1),
        Labels(LabelCode::Plus, 0, 1),  Labels(LabelCode::T, 0, 1),           Labels(LabelCode::Power, 0, 1),
        Labels(LabelCode::Const, 2, 1),
    };
}

void BM_SampleKeypadFunction(benchmark::State& state) {
    // [-7.5, 7.5) at 0.01: 1500 samples.
    SampledFunction map({.min_t = -7.5, .max_t = 7.5, .t_inc = 0.01});
    map.SetList(SinTwoTPlusTSquared(), std::string("sin(2*t)+t^2"));
    if (map.NumSamples() != 1500) {
        state.SkipWithError("expected 1500 samples");
        return;
    }
    for (int k = 0; k < map.NumSamples(); ++k) {
        const double t = map.Times()[k];
        if (std::fabs(map.Values()[k] - (std::sin(2 * t) + t * t)) > 1e-9 * (1 + t * t)) {
            state.SkipWithError("the keypad function does not evaluate to sin(2t)+t^2");
            return;
        }
    }

    // The anchor: the same samples, values and derivatives written directly
    // in C++, sine and cosine of 2t from one call.
    std::vector<double> t(1500), y(1500), dy(1500);
    auto direct = [&] {
        for (int k = 0; k < 1500; ++k) {
            t[k] = SampledFunction::SampleTime(-7.5, 0.01, k);
            double s, c;
            ::sincos(2 * t[k], &s, &c);
            y[k] = s + t[k] * t[k];
            dy[k] = 2 * c + 2 * t[k];
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::DoNotOptimize(dy.data());
        benchmark::ClobberMemory();
    };
    auto ours = [&] {
        map.CalcFunc();
        benchmark::DoNotOptimize(map.Values().data());
        benchmark::ClobberMemory();
    };
    // Interleaved rounds, the minimum of each: the machine may be busy.
    double per_call = 1e300, anchor = 1e300;
    for (auto _ : state) {
        for (int round = 0; round < 9; ++round) {
            per_call = std::min(per_call, SecondsPerCall(ours, 0.03));
            anchor = std::min(anchor, SecondsPerCall(direct, 0.03));
        }
    }
    state.counters["samples"] = map.NumSamples();
    state.counters["ns_per_sample"] = per_call / map.NumSamples() * 1e9;
    state.counters["direct_ns_per_sample"] = anchor / 1500 * 1e9;
    state.counters["ratio"] = per_call / anchor;
}
BENCHMARK(BM_SampleKeypadFunction)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
