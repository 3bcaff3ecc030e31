// Evaluation of keypad functions: the compiled program against the same
// value/derivative pairs written by hand, for sin(2*t)+t^2 and for a formula
// of about 200 tokens, at 1500 times as the sampling takes them (a block at a
// time) and one time at a time; the fix point over 10^6 iterations against a
// hand-written loop keeping every iterate; and a typed formula ten times
// longer (typed, compiled and evaluated at two times, as the keypad's OK
// does) against a shorter one.
//
// Each pair of measurements is taken in interleaved rounds, and the minimum
// of each is kept: the machine may be busy with other work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "engine/sampled_function.h"
#include "expr/compiled.h"
#include "expr/formula.h"

namespace {

using kurvelon::bench::SecondsPerCall;
using namespace kurvelon;

constexpr int kRounds = 9;
constexpr int kSamples = 1500;

struct Pair {
    double ours = 1e300;
    double anchor = 1e300;
};

template <class Ours, class Anchor>
Pair MinOfRounds(Ours&& ours, Anchor&& anchor, double seconds = 0.03) {
    Pair best;
    for (int r = 0; r < kRounds; ++r) {
        best.ours = std::min(best.ours, SecondsPerCall(ours, seconds));
        best.anchor = std::min(best.anchor, SecondsPerCall(anchor, seconds));
    }
    return best;
}

void Report(benchmark::State& state, const Pair& p, double per) {
    state.counters["ns_per_sample"] = p.ours / per * 1e9;
    state.counters["hand_ns_per_sample"] = p.anchor / per * 1e9;
    state.counters["ratio"] = p.ours / p.anchor;
}

std::vector<double> SampleTimes() {
    std::vector<double> t(kSamples);
    for (int k = 0; k < kSamples; ++k) t[k] = SampledFunction::SampleTime(-7.5, 0.01, k);
    return t;
}

// The anchors: the same value/derivative pairs written out by hand in
// doubles, as the best direct code computes them: sine and cosine of one
// argument from one sincos call, powers as products, no test for undefined
// values (none arise at these times).
FnDeriv SinTwoTPlusTSquared(double t) {
    double s, c;
    ::sincos(2 * t, &s, &c);
    return FnDeriv(s + t * t, 2 * c + 2 * t, 0);
}

// Six groups of c*sin(a*t)+t^2/b+cos(t*d)*t+arctan(t/e), then +ln(t^2+1)*t^3.
constexpr double kA[] = {2, 3, 0.5, 1.25, 4, 0.75};
constexpr double kB[] = {3, 7, 11, 2.5, 9, 4};
constexpr double kC[] = {1.5, -0.5, 2.25, 0.125, -3, 0.7};
constexpr double kD[] = {0.7, 1.3, 2.1, 0.3, 5, 1.9};
constexpr double kE[] = {5, 2, 8, 0.5, 3, 6};

std::string LongFormulaText() {
    std::string text;
    for (int k = 0; k < 6; ++k) {
        auto num = [](double v) {
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return v < 0 ? "(0" + s + ")" : s;  // no unary minus: 0-x
        };
        if (k) text += "+";
        text += num(kC[k]) + "*sin(" + num(kA[k]) + "*t)+t^2/" + num(kB[k]) + "+cos(t*" + num(kD[k]) + ")*t+arctan(t/" +
                num(kE[k]) + ")";
    }
    return text + "+ln(t^2+1)*t^3";
}

FnDeriv LongFormula(double t) {
    const double t2 = t * t;
    double u = 0, du = 0;
    for (int k = 0; k < 6; ++k) {
        double sa, ca, sd, cd;
        ::sincos(kA[k] * t, &sa, &ca);
        ::sincos(t * kD[k], &sd, &cd);
        const double q = t / kE[k];
        u += kC[k] * sa + t2 / kB[k] + cd * t + std::atan(q);
        du += kC[k] * kA[k] * ca + 2 * t / kB[k] + (cd - kD[k] * sd * t) + 1 / kE[k] / (q * q + 1);
    }
    const double l = std::log(t2 + 1), t3 = t2 * t;
    return FnDeriv(u + l * t3, du + 2 * t / (t2 + 1) * t3 + l * 3 * t2, 0);
}

template <class Hand>
void AgainstHandWritten(benchmark::State& state, const std::string& text, Hand hand, bool block) {
    const TypedFormula f = LexFormula(text);
    const CompiledFunc compiled = CompileFunc(f.tokens);
    const std::vector<double> t = SampleTimes();
    std::vector<double> u(kSamples), du(kSamples);
    // The anchor must compute the same function.
    compiled.Evaluate(t.data(), t.size(), u.data(), du.data());
    for (int k = 0; k < kSamples; ++k) {
        const FnDeriv want = hand(t[k]);
        if (std::fabs(u[k] - want.u) > 1e-9 * (1 + std::fabs(want.u)) ||
            std::fabs(du[k] - want.du) > 1e-9 * (1 + std::fabs(want.du))) {
            state.SkipWithError("the hand-written pairs are not the formula");
            return;
        }
    }
    Pair p;
    for (auto _ : state) {
        p = MinOfRounds(
            [&] {
                if (block) {
                    compiled.Evaluate(t.data(), t.size(), u.data(), du.data());
                } else {
                    for (int k = 0; k < kSamples; ++k) {
                        const FnDeriv r = compiled.Evaluate(t[k]);
                        u[k] = r.u;
                        du[k] = r.du;
                    }
                }
                benchmark::DoNotOptimize(u.data());
                benchmark::DoNotOptimize(du.data());
                benchmark::ClobberMemory();
            },
            [&] {
                for (int k = 0; k < kSamples; ++k) {
                    const FnDeriv r = hand(t[k]);
                    u[k] = r.u;
                    du[k] = r.du;
                }
                benchmark::DoNotOptimize(u.data());
                benchmark::DoNotOptimize(du.data());
                benchmark::ClobberMemory();
            });
    }
    state.counters["tokens"] = static_cast<double>(f.tokens.size());
    Report(state, p, kSamples);
}

void BM_CompiledAgainstHandWrittenPairs(benchmark::State& state) {
    AgainstHandWritten(
        state, "sin(2*t)+t^2", [](double t) { return SinTwoTPlusTSquared(t); }, state.range(0));
}
BENCHMARK(BM_CompiledAgainstHandWrittenPairs)
    ->ArgName("block")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_CompiledLongFormulaAgainstHandWrittenPairs(benchmark::State& state) {
    AgainstHandWritten(
        state, LongFormulaText(), [](double t) { return LongFormula(t); }, state.range(0));
}
BENCHMARK(BM_CompiledLongFormulaAgainstHandWrittenPairs)
    ->ArgName("block")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The fix point of the logistic map 3.9 t (1 - t), which never settles, for
// f(t) = t^2 - 0.5: the search runs to its limit of 10^6 iterations, keeping
// every iterate. The anchor does the same steps on doubles: the iterate, f at
// it, the relative change tested against the tolerance, every point kept.
void BM_FixPointAgainstHandWrittenLoop(benchmark::State& state) {
    SampledFunction map;
    map.SetList(LexFormula("t^2-0.5").tokens, std::string("t^2-0.5"));
    const TokenList fix = LexFormula("3.9*t-3.9*t^2").tokens;
    constexpr int kIter = kMaxIterations;
    const ZeroResult probe = map.FixPoint(0.3, fix, 10, kIter);
    if (probe.error != ZeroError::IterationLimit || map.ZeroSequence().size() != kIter + 1) {
        state.SkipWithError("the fix-point search did not run to its limit");
        return;
    }
    std::vector<Point> kept;
    Pair p;
    for (auto _ : state) {
        p = MinOfRounds([&] { benchmark::DoNotOptimize(map.FixPoint(0.3, fix, 10, kIter)); },
                        [&] {
                            kept.clear();  // keeps its memory, as the map's sequence does
                            double t = 0.3;
                            kept.push_back(Point(t, t * t - 0.5));
                            int converged = 0;
                            for (int i = 0; i < kIter; ++i) {
                                const double next = 3.9 * t - 3.9 * (t * t);
                                kept.push_back(Point(next, next * next - 0.5));
                                converged += std::fabs((next - t) / next) <= 0.5e-10;
                                t = next;
                            }
                            benchmark::DoNotOptimize(converged);
                            benchmark::DoNotOptimize(kept.data());
                        },
                        0.2);
    }
    state.counters["ms"] = p.ours * 1e3;
    state.counters["hand_ms"] = p.anchor * 1e3;
    state.counters["ratio"] = p.ours / p.anchor;
}
BENCHMARK(BM_FixPointAgainstHandWrittenLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string Formula(int tokens) {
    // "sin(2*t)+t^2" is 10 tokens; joined by '+'.
    std::string text = "sin(2*t)+t^2";
    // Each round adds 11 tokens, the joining '+' included, and stops before passing the limit:
    // 8000 gives 7996 and 80000 gives 79991. A limit below 21 returns the 10-token text alone.
    for (int n = 10; n + 11 <= tokens; n += 11) text += "+sin(2*t)+t^2";
    return text;
}

double TypeAndEvaluate(const std::string& text) {
    return SecondsPerCall(
        [&] {
            const TypedFormula f = LexFormula(text);
            const CompiledFunc compiled = CompileFunc(f.tokens);
            benchmark::DoNotOptimize(compiled.Evaluate(0.5));
            benchmark::DoNotOptimize(compiled.Evaluate(1.5));
        },
        0.2);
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
