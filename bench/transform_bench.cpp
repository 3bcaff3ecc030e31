// The transform of long point lists against FFTW called directly on the same
// samples (plan made beforehand, only the execution timed), at a smooth
// sampled length, a power of two, twice a prime and a million.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

#include "bench/timing.h"
#include "engine/transform.h"

namespace {

using kurvelon::bench::SecondsPerCall;

std::vector<double> Samples(int n) {
    std::vector<double> x(n);
    for (int k = 0; k < n; ++k) {
        const double t = k * 0.001;
        x[k] = std::sin(2 * t) + 0.3 * std::cos(17 * t);
    }
    return x;
}

void BM_TransformAgainstFftw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Samples(n);
    const int L = 2 * ((n + 1) / 2);
    double* in = fftw_alloc_real(L);
    fftw_complex* out = fftw_alloc_complex(L / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(L, in, out, FFTW_ESTIMATE);
    for (int k = 0; k < L; ++k) in[k] = k < n ? x[k] : 0.0;

    double ours = 0;
    double anchor = 0;
    for (auto _ : state) {
        ours = SecondsPerCall([&] { benchmark::DoNotOptimize(kurvelon::find_ft(x, 1.0, 0.001)); }, 0.2);
        anchor = SecondsPerCall(
            [&] {
                fftw_execute(plan);
                benchmark::DoNotOptimize(out);
                benchmark::ClobberMemory();
            },
            0.2);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
    state.counters["kurvelon_ms"] = ours * 1e3;
    state.counters["fftw_ms"] = anchor * 1e3;
    state.counters["ratio"] = ours / anchor;
}
BENCHMARK(BM_TransformAgainstFftw)
    ->Arg(1500)
    ->Arg(65536)
    ->Arg(2 * 99991)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
