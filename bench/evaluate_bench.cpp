// Evaluation of keypad functions: the compiled program against the same
// value/derivative pairs written by hand, and a typed formula ten times
// longer (typed, compiled and evaluated at two times, as the keypad's OK
// does) against a shorter one.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/timing.h"
#include "expr/compiled.h"
#include "expr/formula.h"

namespace {

using kurvelon::bench::SecondsPerCall;
using namespace kurvelon;

// Times both versions over the same 1500 values of t, -7.5 to 7.49 in steps of 0.01. DoNotOptimize
// keeps the compiler from dropping the unused results.
void BM_CompiledAgainstHandWrittenPairs(benchmark::State& state) {
    const TypedFormula f = LexFormula("sin(2*t)+t^2");
    const CompiledFunc compiled = CompileFunc(f.tokens);
    double ours = 0;
    double anchor = 0;
    for (auto _ : state) {
        ours = SecondsPerCall([&] {
            for (int k = 0; k < 1500; ++k) benchmark::DoNotOptimize(compiled.Evaluate(k * 0.01 - 7.5));
        }, 0.2);
        anchor = SecondsPerCall([&] {
            for (int k = 0; k < 1500; ++k) {
                // The second argument is the derivative: 1 for t itself, 0 for the constants
                // below.
                const FnDeriv t(k * 0.01 - 7.5, 1, 0);
                benchmark::DoNotOptimize(Sin(FnDeriv(2, 0, 1) * t) + (t ^ FnDeriv(2, 0, 2)));
            }
        }, 0.2);
    }
    // Each timing covers 1500 evaluations, so 30 microseconds a call would show as 20 ns per
    // sample.
    state.counters["ns_per_sample"] = ours / 1500 * 1e9;
    state.counters["hand_ns_per_sample"] = anchor / 1500 * 1e9;
    state.counters["ratio"] = ours / anchor;
}
BENCHMARK(BM_CompiledAgainstHandWrittenPairs)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string Formula(int tokens) {
    // "sin(2*t)+t^2" is 10 tokens; joined by '+'.
    std::string text = "sin(2*t)+t^2";
    // Each round adds 11 tokens, the joining '+' included, and stops before passing the limit:
    // 8000 gives 7996 and 80000 gives 79991. A limit below 21 returns the 10-token text alone.
    for (int n = 10; n + 11 <= tokens; n += 11) text += "+sin(2*t)+t^2";
    return text;
}

double TypeAndEvaluate(const std::string& text) {
    // Lexing and compiling stand inside the timed call, so their growth with length counts too.
    return SecondsPerCall([&] {
        const TypedFormula f = LexFormula(text);
        const CompiledFunc compiled = CompileFunc(f.tokens);
        benchmark::DoNotOptimize(compiled.Evaluate(0.5));
        benchmark::DoNotOptimize(compiled.Evaluate(1.5));
    }, 0.2);
}

void BM_TypedFormulaTenTimesLonger(benchmark::State& state) {
    const std::string shorter = Formula(8000);
    const std::string longer = Formula(80000);
    double t_short = 0;
    double t_long = 0;
    for (auto _ : state) {
        t_short = TypeAndEvaluate(shorter);
        t_long = TypeAndEvaluate(longer);
    }
    // Lexed again outside the timing, to report the real token counts rather than the requested
    // ones.
    state.counters["tokens_short"] = static_cast<double>(LexFormula(shorter).tokens.size());
    state.counters["tokens_long"] = static_cast<double>(LexFormula(longer).tokens.size());
    state.counters["short_ms"] = t_short * 1e3;
    state.counters["long_ms"] = t_long * 1e3;
    // Work linear in the length gives a ratio near 10, quadratic work one near 100.
    state.counters["ratio"] = t_long / t_short;
}
BENCHMARK(BM_TypedFormulaTenTimesLonger)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
