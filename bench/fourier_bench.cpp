// Cost of the transform against a naive O(N^2) transform of the same samples,
// and the cost of a length whose half has a prime factor beyond the factor
// table (N = 1501, M = 751) against a smooth one (N = 1500, M = 750), both on the
// mixed-radix path (longer lists go through FFTW).
// Results are ratios measured in the same run; nothing fails on timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

#include "bench/timing.h"
#include "engine/sampled_function.h"

namespace {

using kurvelon::bench::SecondsPerCall;

using kurvelon::SampledFunction;
using Clock = std::chrono::steady_clock;

// n samples 0.01 apart, given as a point list: the transform does the same
// work whatever defined the samples.
SampledFunction SampledMap(int n) {
    std::vector<double> t(n), y(n);
    for (int k = 0; k < n; ++k) {
        t[k] = k * 0.01 - 7.5;
        y[k] = std::sin(2 * t[k]) + 0.3 * std::cos(17 * t[k]) + t[k] * t[k] / 50;
    }
    SampledFunction map({.t_inc = 0.01});
    map.DefineFunc(std::move(t), std::move(y));
    return map;
}

// The anchor: X_k = (1/L) sum x_n e^{-2 pi i k n / L} term by term, with the
// roots of unity tabulated beforehand so only the sums are timed.
struct NaiveDft {
    std::vector<double> x;
    std::vector<std::complex<double>> roots;
    std::vector<std::complex<double>> out;
    explicit NaiveDft(std::span<const double> samples) : x(samples.begin(), samples.end()) {
        const int L = 2 * ((static_cast<int>(x.size()) + 1) / 2);
        roots.resize(L);
        for (int m = 0; m < L; ++m) roots[m] = std::polar(1.0, -2 * std::numbers::pi * m / L);
        out.resize(L / 2 + 1);
    }
    void Run() {
        const int n = static_cast<int>(x.size());
        const int L = static_cast<int>(roots.size());
        for (int k = 0; k <= L / 2; ++k) {
            std::complex<double> sum = 0;
            int index = 0;
            for (int j = 0; j < n; ++j) {
                sum += x[j] * roots[index];
                index += k;
                if (index >= L) index -= L;
            }
            out[k] = sum / static_cast<double>(L);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
};

void BM_CalcFourier(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SampledFunction map = SampledMap(n);
    auto transform = [&map] {
        benchmark::DoNotOptimize(map.CalcFourier());
        benchmark::DoNotOptimize(map.Fourier().data());
        benchmark::ClobberMemory();
    };
    transform();
    if (map.FourierCount() != (n + 1) / 2 + 1) {
        state.SkipWithError("unexpected number of transform values");
        return;
    }

    const auto start = Clock::now();
    for (auto _ : state) transform();
    const double per_call =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());

    NaiveDft naive(map.Values());
    const double naive_per_call = SecondsPerCall([&naive] { naive.Run(); });
    state.counters["M"] = (n + 1) / 2;
    state.counters["naive_over_this"] = naive_per_call / per_call;
}
BENCHMARK(BM_CalcFourier)->Arg(1500)->Arg(1501)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Both lengths timed back to back, so the ratio does not depend on the machine.
void BM_FourierPrimeLengthCost(benchmark::State& state) {
    SampledFunction smooth = SampledMap(1500);  // M = 750 = 2 * 3 * 5^3
    SampledFunction prime = SampledMap(1501);   // M = 751, a prime beyond the table
    double ratio = 0;
    for (auto _ : state) {
        const double t_smooth = SecondsPerCall([&smooth] {
            benchmark::DoNotOptimize(smooth.CalcFourier());
            benchmark::DoNotOptimize(smooth.Fourier().data());
        });
        const double t_prime = SecondsPerCall([&prime] {
            benchmark::DoNotOptimize(prime.CalcFourier());
            benchmark::DoNotOptimize(prime.Fourier().data());
        });
        ratio = t_prime / t_smooth;
    }
    state.counters["cost_1501_over_1500"] = ratio;
    // Operation count model: M times the sum of the prime factors of M.
    state.counters["model_ratio"] = (751.0 * 751.0) / (750.0 * (2 + 3 + 5 + 5 + 5));
    state.SetLabel("N=1501 (M=751 prime) vs N=1500 (M=750=2*3*5^3)");
}
BENCHMARK(BM_FourierPrimeLengthCost)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
