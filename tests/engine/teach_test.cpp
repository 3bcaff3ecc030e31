// The facts the teaching views show: convergence of the zero finders, the
// transform length explained, the error of a difference derivative, and the
// hit test over several shown curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/aliasing.h"
#include "engine/convergence.h"
#include "engine/differror.h"
#include "engine/errorstudy.h"
#include "engine/fftinfo.h"
#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "expr/formula.h"

namespace kurvelon {
namespace {

SampledFunction MapOf(const std::string& formula, double min_t = -5, double max_t = 5, double t_inc = 0.1) {
    SampledFunction map;
    map.SetTRange({min_t, max_t});
    map.SetInterval(t_inc);
    TypedFormula f = LexFormula(formula);
    EXPECT_TRUE(f.ok) << formula;
    map.SetList(f.tokens, f.display);
    return map;
}

TEST(Convergence, StepsAndOrdersOfNewton) {
    SampledFunction map = MapOf("t^2-2");
    ASSERT_TRUE(map.Newton(1, 4, 100).zero);
    const Convergence c = AnalyseConvergence(map.ZeroSequence());
    ASSERT_EQ(c.rows.size(), 6u);
    EXPECT_FALSE(c.rows[0].step);
    EXPECT_DOUBLE_EQ(*c.rows[1].step, 0.5);
    EXPECT_NEAR(*c.rows[2].step, 1.0 / 12, 1e-15);
    // p needs a step before and after: none for the first two and the last.
    EXPECT_FALSE(c.rows[1].order);
    EXPECT_FALSE(c.rows[5].order);
    for (int k = 2; k <= 4; ++k) EXPECT_NEAR(*c.rows[k].order, 2.0, 0.05) << k;
    ASSERT_TRUE(c.order);
    EXPECT_NEAR(*c.order, 2.0, 0.01);
    // Newton's constant for t^2 - 2: e_(k+1) / e_k^2 -> 1 / (2 sqrt 2).
    EXPECT_NEAR(*c.rate, 1 / (2 * std::sqrt(2.0)), 0.01);
}

TEST(Convergence, LinearRunsAndStepsLostInRounding) {
    // The fix point 1 + 1/t converges to the golden ratio with rate 1/phi^2.
    SampledFunction map = MapOf("t^2-t-1");
    TypedFormula g = LexFormula("1+1/t");
    ASSERT_TRUE(map.FixPoint(1, g.tokens, 10, 100).zero);
    const Convergence c = AnalyseConvergence(map.ZeroSequence());
    ASSERT_TRUE(c.order);
    EXPECT_NEAR(*c.order, 1.0, 0.01);
    const double phi = 0.5 + std::sqrt(1.25);
    EXPECT_NEAR(*c.rate, 1 / (phi * phi), 0.01);

    // Steps at the level of rounding say nothing: the orders that would use
    // them are left out, and a run of them leaves the order undetermined.
    PointList seq;
    for (double t : {1.0, 1.5, 1.4166666666666667, 1.4142156862745099, 1.4142135623746899, 1.4142135623730951,
                     1.4142135623730949, 1.4142135623730951})
        seq.push_back(Point(t, 0));
    const Convergence r = AnalyseConvergence(seq);
    EXPECT_FALSE(r.rows[5].order);
    EXPECT_FALSE(r.rows[6].order);
    EXPECT_NEAR(*r.order, 2.0, 0.05);
    PointList flat;
    for (double t : {1.0, 1.0, 1.0, 1.0}) flat.push_back(Point(t, 0));
    EXPECT_FALSE(AnalyseConvergence(flat).order);
}

TEST(Convergence, ALinearRunSettlesToOrderOneWithTheMeanOfItsLastRatios) {
    // At accuracy 2 the run of 1 + 1/t stops after nine iterates; its last
    // p_k is 0.996 and e_(k+1) / e_k^p of that step 0.369, while the steps
    // shrink by 0.381 and 0.382 (|g'| at the golden ratio is 0.382).
    SampledFunction map = MapOf("t^2-t-1");
    TypedFormula g = LexFormula("1+1/t");
    ASSERT_TRUE(map.FixPoint(1, g.tokens, 2, 100).zero);
    const Convergence c = AnalyseConvergence(map.ZeroSequence());
    ASSERT_EQ(c.rows.size(), 9u);
    EXPECT_FALSE(c.rows[1].ratio);
    EXPECT_DOUBLE_EQ(*c.rows[2].ratio, 0.5);
    EXPECT_NEAR(*c.rows[8].ratio, *c.rows[8].step / *c.rows[7].step, 1e-15);
    ASSERT_TRUE(c.order && c.rate);
    EXPECT_EQ(*c.order, 1.0);
    EXPECT_EQ(cformat("%.3g", *c.rate), "0.382");

    // Bisection halves its bracket: rate 0.5 exactly.
    SampledFunction b = MapOf("t^2-2");
    ASSERT_TRUE(b.Bisection(0, 3, 8, 100).zero);
    const Convergence halving = AnalyseConvergence(b.ZeroSequence());
    EXPECT_EQ(*halving.order, 1.0);
    EXPECT_DOUBLE_EQ(*halving.rate, 0.5);
}

// The study's rows whose h lies within [lo, hi].
std::vector<StudyRow> RowsWithin(const ErrorStudy& s, double lo, double hi) {
    std::vector<StudyRow> out;
    for (const StudyRow& r : s.rows)
        if (r.h >= lo && r.h <= hi) out.push_back(r);
    return out;
}

TEST(ErrorStudy, DifferenceSlopesOneAndTwoThenTheRoundingFloor) {
    const SampledFunction map = MapOf("sin(t)");
    const auto s = StudyDerivativeError(map, 0.5);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->exact, std::cos(0.5), 1e-15);
    ASSERT_EQ(s->rows.size(), 30u);
    EXPECT_DOUBLE_EQ(s->rows.front().h, 2.5);  // the range / 4
    EXPECT_NEAR(s->rows.back().h, 1e-11, 1e-24);
    EXPECT_FALSE(s->rows.front().slope[0]);
    const auto forward = RowsWithin(*s, 1e-5, 0.03);
    const auto central = RowsWithin(*s, 3e-5, 0.03);
    ASSERT_GE(central.size(), 6u);
    for (const StudyRow& r : forward) EXPECT_NEAR(*r.slope[0], 1.0, 0.05) << r.h;
    for (const StudyRow& r : central) EXPECT_NEAR(*r.slope[1], 2.0, 0.05) << r.h;
    // Below the best step rounding takes over: the smallest steps err by
    // far more than the best, where the truncation error would keep falling.
    for (int m = 0; m < 2; ++m) {
        double best = INFINITY;
        for (const StudyRow& r : s->rows) best = std::min(best, *r.error[m]);
        EXPECT_GT(*s->rows.back().error[m], 100 * best) << m;
        EXPECT_LT(best, m == 0 ? 1e-7 : 1e-10) << m;
    }
    EXPECT_FALSE(StudyDerivativeError(SampledFunction{}, 0.5));
}

TEST(ErrorStudy, IntegralSlopesTwoAndFourThenTheRoundingFloor) {
    const SampledFunction map = MapOf("sin(t)");
    const auto s = StudyIntegralError(map, 0.0, 0.5);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->exact, 1 - std::cos(0.5), 1e-16);
    // An even number of intervals across 0 ... 0.5, each count once.
    for (std::size_t i = 0; i < s->rows.size(); ++i) {
        const double n = 0.5 / s->rows[i].h;
        EXPECT_NEAR(n, 2 * std::round(n / 2), 1e-6 * n) << i;
        if (i > 0) {
            EXPECT_LT(s->rows[i].h, s->rows[i - 1].h);
        }
    }
    for (const StudyRow& r : RowsWithin(*s, 1e-5, 0.13)) EXPECT_NEAR(*r.slope[0], 2.0, 0.01) << r.h;
    for (const StudyRow& r : RowsWithin(*s, 0.004, 0.13)) EXPECT_NEAR(*r.slope[1], 4.0, 0.02) << r.h;
    // Simpson's truncation error at the smallest step would be below 1e-30;
    // what is left is rounding.
    const StudyRow& last = s->rows.back();
    const double truncation = *s->rows.front().error[1] * std::pow(last.h / s->rows.front().h, 4);
    EXPECT_LT(truncation, 1e-28);
    EXPECT_GT(*last.error[1], 1e-18);
    EXPECT_GT(*last.error[0], 1e-17);
    // The integral to the initial t itself is no study.
    EXPECT_FALSE(StudyIntegralError(map, 0.5, 0.5));
}

// The slopes the window's legend states: the median local slope above the
// rounding floor, for the four methods on smooth functions; none for a
// method exact but for rounding.
TEST(ErrorStudy, MeasuredSlopesOfTheFourMethods) {
    struct Case {
        const char* formula;
        double t;
        double forward, central, trapezoidal, simpson;  // NAN: no slope
    };
    const Case cases[] = {
        {"sin(t)", 0.5, 1, 2, 2, 4},
        {"exp(t)", 1.5, 1, 2, 2, 4},
        {"1/(1+t^2)", -0.7, 1, 2, 2, 4},
        // f'' = 0: the forward difference is exact but for rounding; so are
        // the trapezoidal rule for a line and Simpson's rule for a cubic.
        {"3*t+1", 0.5, NAN, NAN, NAN, NAN},
        {"t^3", 0.5, 1, 2, 2, NAN},
    };
    for (const Case& c : cases) {
        const SampledFunction map = MapOf(c.formula);
        const auto d = StudyDerivativeError(map, c.t);
        const auto i = StudyIntegralError(map, 0.0, c.t);
        ASSERT_TRUE(d && i) << c.formula;
        const std::optional<double> got[] = {MeasuredSlope(*d, 0), MeasuredSlope(*d, 1), MeasuredSlope(*i, 0),
                                             MeasuredSlope(*i, 1)};
        const double want[] = {c.forward, c.central, c.trapezoidal, c.simpson};
        for (int m = 0; m < 4; ++m) {
            if (std::isnan(want[m])) {
                EXPECT_FALSE(got[m]) << c.formula << " method " << m << " " << got[m].value_or(0);
            } else {
                ASSERT_TRUE(got[m]) << c.formula << " method " << m;
                EXPECT_NEAR(*got[m], want[m], 0.05 * want[m]) << c.formula << " method " << m;
            }
        }
        // The floor is the smallest error, below the largest step's by far.
        const auto floor = FloorRow(*d, 1);
        ASSERT_TRUE(floor);
        for (const StudyRow& r : d->rows) EXPECT_LE(*d->rows[*floor].error[1], *r.error[1]);
    }
}

// The fold of what lies above the Nyquist frequency: each case's function
// sampled at its interval, and the frequency its samples show.
TEST(Aliasing, ContentAboveTheNyquistFrequencyAndWhereItFolds) {
    EXPECT_DOUBLE_EQ(NyquistFrequency(0.1), 5.0);
    EXPECT_DOUBLE_EQ(NyquistFrequency(0.0), 0.0);
    EXPECT_NEAR(FoldedTo(9, 0.1), 1.0, 1e-12);
    EXPECT_NEAR(FoldedTo(13, 0.1), 3.0, 1e-12);
    EXPECT_NEAR(FoldedTo(6.5, 0.1), 3.5, 1e-12);
    struct Case {
        const char* formula;
        double t_inc, min_t, max_t;
        double frequency, folds_to;  // 0: nothing above the Nyquist frequency
    };
    const Case cases[] = {
        {"sin(2*pi*9*t)", 0.1, -5, 5, 9, 1},
        // A range of no whole number of periods, a phase: the same fold.
        {"cos(2*pi*9*t+1)", 0.1, -4.93, 5.3, 9, 1},
        {"sin(2*pi*13*t)", 0.1, 0, 10, 13, 3},
        // The stronger of two components above, the weaker below.
        {"0.3*sin(2*pi*2*t)+sin(2*pi*7*t)", 0.1, -5, 5, 7, 3},
        // Below the Nyquist frequency, however close: no fold.
        {"sin(2*pi*4.8*t)", 0.1, -5, 5, 0, 0},
        {"sin(2*pi*1*t)", 0.1, -5, 5, 0, 0},
        {"t^2", 0.1, -5, 5, 0, 0},
        {"exp(-t^2)", 0.1, -5, 5, 0, 0},
        // 9 Hz sampled every 0.01 is well below its Nyquist frequency of 50.
        {"sin(2*pi*9*t)", 0.01, -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const SampledFunction map = MapOf(c.formula, c.min_t, c.max_t, c.t_inc);
        const auto fold = FindFolding(map);
        if (c.frequency == 0) {
            EXPECT_FALSE(fold) << c.formula << " " << fold->frequency;
            continue;
        }
        ASSERT_TRUE(fold) << c.formula;
        EXPECT_NEAR(fold->frequency, c.frequency, 0.01 * c.frequency) << c.formula;
        EXPECT_NEAR(fold->folds_to, c.folds_to, 0.02) << c.formula;
    }
    // The weak companion of a strong low frequency counts from 1 % of it on.
    EXPECT_TRUE(FindFolding(MapOf("sin(2*pi*t)+0.02*sin(2*pi*8*t)")));
    EXPECT_FALSE(FindFolding(MapOf("sin(2*pi*t)+0.002*sin(2*pi*8*t)")));
    // Only a keypad function has a curve to sample faster; an undefined
    // sample leaves the check out.
    SampledFunction points;
    points.DefineFunc(std::vector<double>{0, 0.1, 0.2, 0.3}, std::vector<double>{0, 1, 0, 1});
    EXPECT_FALSE(FindFolding(points));
    EXPECT_FALSE(FindFolding(MapOf("sin(2*pi*9*t)+ln(t)")));
}

TEST(TransformFacts, TwoHundredAgainstTwoHundredAndSix) {
    const TransformFacts fast = ExplainTransform(200, 0.1);
    EXPECT_EQ(fast.m, 100);
    EXPECT_EQ(FactorText(fast.factors), "2^2*5^2");
    EXPECT_EQ(fast.work, 1400);
    EXPECT_NEAR(fast.n_log2_n, 200 * std::log2(200.0), 1e-9);
    EXPECT_DOUBLE_EQ(fast.frequency_step, 0.05);
    EXPECT_DOUBLE_EQ(fast.highest, 5.0);

    const TransformFacts slow = ExplainTransform(206, 0.1);
    EXPECT_EQ(slow.m, 103);
    ASSERT_EQ(slow.factors.size(), 1u);
    EXPECT_EQ(slow.factors[0].prime, 103);
    EXPECT_EQ(slow.factors[0].power, 1);
    EXPECT_EQ(slow.work, 103 * 103);
    EXPECT_NEAR(slow.frequency_step, 1 / 20.6, 1e-12);
    // 200 is within 10 % of 206 and costs 1400; nothing in reach is cheaper
    // than 192 (M = 96 = 2^5 * 3, 96 x 13).
    ASSERT_FALSE(slow.cheaper.empty());
    EXPECT_EQ(slow.cheaper[0].n_samples, 192);
    EXPECT_EQ(slow.cheaper[0].work, 96 * 13);
    bool has_200 = false;
    for (const LengthChoice& c : slow.cheaper) has_200 |= c.n_samples == 200 && c.work == 1400;
    EXPECT_TRUE(has_200);
    for (const LengthChoice& c : slow.cheaper) {
        EXPECT_GE(c.n_samples, 186);
        EXPECT_LE(c.n_samples, 226);
    }
    const auto lines = ExplainLines(slow);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "N = 206 samples, half-length M = 103 (prime)");

    // An odd length is padded: 7 samples transform as 8.
    const TransformFacts odd = ExplainTransform(7, 0.5);
    EXPECT_EQ(odd.m, 4);
    EXPECT_DOUBLE_EQ(odd.frequency_step, 1 / 4.0);
}

TEST(TransformFacts, PathAndFactors) {
    struct Case {
        int n;
        const char* path;
    } cases[] = {{8, "radix-2"},    {7, "radix-2"},        {200, "mixed-radix"}, {206, "mixed-radix"},
                 {1024, "radix-2"}, {1501, "mixed-radix"}, {1502, "FFTW"},       {4096, "FFTW"}};
    for (const Case& c : cases) EXPECT_STREQ(TransformPathFor(c.n), c.path) << c.n;
    EXPECT_EQ(FactorText(Factorise(1)), "1");
    EXPECT_EQ(FactorText(Factorise(82)), "2*41");
    EXPECT_EQ(FactorText(Factorise(720)), "2^4*3^2*5");
    EXPECT_EQ(TransformWork(74), 74 * 39);
}

TEST(TransformFacts, TheRoutineThatRunsAndItsCost) {
    // 1024 samples go to the radix-2 routine, cheaper than any length near.
    const TransformFacts r2 = ExplainTransform(1024, 0.01);
    EXPECT_STREQ(r2.path, "radix-2");
    EXPECT_EQ(r2.work, 512 * 9);
    EXPECT_TRUE(r2.cheaper.empty());  // not 972 (8262) nor 960 (8640)
    auto lines = ExplainLines(r2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "least work within +/-10 %: this length (no length near needs less)");
    EXPECT_EQ(lines[1], "work M x log2 M = 4608 against N log2 N = 10240, computed by the radix-2 transform");
    EXPECT_EQ(lines[3].rfind("frequency step 1/(N dt) = 0.0976562,", 0), 0u) << lines[3];

    // 1501: the longest the kernels take; M = 751 is prime, N odd.
    const TransformFacts odd = ExplainTransform(1501, 0.1);
    EXPECT_STREQ(odd.path, "mixed-radix");
    EXPECT_EQ(odd.m, 751);
    lines = ExplainLines(odd);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "N = 1501 samples, half-length M = 751 (prime), padded with one zero");
    EXPECT_EQ(lines[1].rfind("work M x (sum of prime factors) = 564001 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[3].rfind("frequency step 1/(2M dt) = 0.00665779,", 0), 0u) << lines[3];

    // The kernels' cost is not offered for lengths FFTW would take: 1536
    // (M = 2^8*3) is not a choice beside 1458 and 1440.
    ASSERT_EQ(odd.cheaper.size(), 3u);
    EXPECT_EQ(odd.cheaper[0].n_samples, 1458);
    EXPECT_EQ(odd.cheaper[1].n_samples, 1440);
    for (const LengthChoice& c : odd.cheaper) EXPECT_LE(c.n_samples, 1501) << c.n_samples;

    // Longer lengths are FFTW's: its cost, no factor work, no list.
    struct Case {
        int n;
        const char* cost;
        const char* step;
    } fftw[] = {{1502, "FFTW's cost about N log2 N = 15850", "frequency step 1/(N dt) = 0.00665779,"},
                {199982, "FFTW's cost about N log2 N = 3521585", "frequency step 1/(N dt) = 5.00045e-05,"}};
    for (const Case& c : fftw) {
        const TransformFacts f = ExplainTransform(c.n, 0.1);
        EXPECT_STREQ(f.path, "FFTW");
        EXPECT_TRUE(f.cheaper.empty());
        lines = ExplainLines(f);
        ASSERT_EQ(lines.size(), 3u) << c.n;
        EXPECT_EQ(lines[0], "N = " + std::to_string(c.n) + " samples, above 1501: computed by the FFTW transform");
        EXPECT_EQ(lines[1], c.cost);
        EXPECT_EQ(lines[2].rfind(c.step, 0), 0u) << lines[2];
        for (const std::string& l : lines) {
            EXPECT_EQ(l.find("work"), std::string::npos) << l;
            EXPECT_EQ(l.find("least"), std::string::npos) << l;
        }
    }
}

TEST(DifferenceError, ForwardErrsByTheStepCentralByItsSquare) {
    // f = t^3, f' = 3t^2. Forward: 3t h + h^2; central (interior): h^2.
    SampledFunction map = MapOf("t^3", 0, 1, 0.1);
    const auto fwd = FindDifferenceError(map, DerivativeMethod::Forward);
    ASSERT_TRUE(fwd);
    EXPECT_EQ(fwd->order, 1);
    ASSERT_EQ(fwd->values.size(), 10u);
    EXPECT_NEAR(fwd->values[5], 3 * 0.5 * 0.1 + 0.01, 1e-12);
    const auto ctr = FindDifferenceError(map, DerivativeMethod::Central);
    ASSERT_TRUE(ctr);
    EXPECT_EQ(ctr->order, 2);
    for (int i = 1; i < 9; ++i) EXPECT_NEAR(ctr->values[i], 0.01, 1e-12) << i;
    // The one-sided ends are shown but not counted in the largest error.
    EXPECT_NEAR(ctr->largest, 0.01, 1e-12);
    EXPECT_GT(std::fabs(ctr->values[9]), 0.1);
    // With the exact derivative selected the forward difference is shown.
    EXPECT_EQ(FindDifferenceError(map, DerivativeMethod::Exact)->method, DerivativeMethod::Forward);
    // No exact derivative without a keypad function.
    SampledFunction wave;
    wave.SetWave(WaveValues{});
    EXPECT_FALSE(FindDifferenceError(wave, DerivativeMethod::Forward));
}

TEST(NearestCurve, TheNearestShownCurveTakesTheClick) {
    // t^2 with forward differences: at t = 0.55 f is 0.3025, the derivative
    // 1.2; both lie within 5 % of the y axis of each other.
    SampledFunction map = MapOf("t^2");
    map.CalcDerivative(DerivativeMethod::Forward);
    const double height = map.Limits().max_y - map.Limits().min_y;
    ASSERT_LT((1.2 - 0.3025) / height, 0.05);
    const Curve both[] = {Curve::Function, Curve::Derivative};
    struct Case {
        double y;
        std::optional<Curve> hit;
        double snapped;
    } cases[] = {
        {1.2, Curve::Derivative, 1.2},  {1.0, Curve::Derivative, 1.2},
        {0.5, Curve::Function, 0.3025}, {0.74, Curve::Function, 0.3025},
        {0.76, Curve::Derivative, 1.2}, {0.3025 - 0.06 * height, std::nullopt, 0.3025 - 0.06 * height},
    };
    for (const Case& c : cases) {
        Point p(0.55, c.y);
        double gradient = -99;
        EXPECT_EQ(map.NearestCurve(p, both, DerivativeMethod::Forward, gradient), c.hit) << c.y;
        EXPECT_NEAR(p.y, c.snapped, 1e-9) << c.y;
        // The slope there: f's exact one (2t), or that of the derivative's
        // samples (2t + dt, so 2).
        if (c.hit) {
            EXPECT_NEAR(gradient, *c.hit == Curve::Function ? 1.1 : 2.0, 1e-6) << c.y;
        }
    }
    // Only the shown curves count.
    const Curve only_f[] = {Curve::Function};
    Point p(0.55, 1.2);
    double gradient = 0;
    EXPECT_EQ(map.NearestCurve(p, only_f, DerivativeMethod::Forward, gradient), Curve::Function);
}

// The square-wave exercise: with pi rounded to 3.1415927 only t = 0 has an
// undefined sample; with the exact pi, sin(pi*t) at every whole t is at
// rounding level and each of them is a gap.
TEST(SquareWaveExercise, TheRoundedPiLeavesTheGapAtZeroOnly) {
    auto gaps = [](const std::string& pi) {
        const SampledFunction map = MapOf("sin(" + pi + "*t)/(sin(" + pi + "*t)^2)^0.5", -2, 2, 0.01);
        std::vector<double> at;
        for (std::size_t i = 0; i < map.Values().size(); ++i)
            if (IsUndefined(map.Values()[i])) at.push_back(map.Times()[i]);
        return at;
    };
    EXPECT_EQ(gaps("3.1415927"), std::vector<double>({0.0}));
    const std::vector<double> exact = gaps("pi");
    ASSERT_EQ(exact.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(exact[k], k - 2.0, 1e-12);
}

TEST(NearestCurve, TheTangentOfAKeypadFunctionHasItsExactSlope) {
    // cos(2 pi 0.3 t + 0.4) at t = 3.088: the chord of the samples 3.0 and
    // 3.1 has slope 0.25, the function's slope is 0.117.
    SampledFunction map = MapOf("cos(2*pi*0.3*t+0.4)");
    const double w = 2 * std::numbers::pi * 0.3;
    // pi is the double itself: every sample is the true cosine to rounding.
    ASSERT_EQ(map.Name(), FuncText("cos(2*pi*0.3*t+0.4)"));
    ASSERT_EQ(map.Times().size(), map.Values().size());
    ASSERT_GT(map.Times().size(), 50u);
    for (std::size_t i = 0; i < map.Times().size(); ++i)
        EXPECT_NEAR(map.Values()[i], std::cos(w * map.Times()[i] + 0.4), 1e-15) << map.Times()[i];
    const Curve f_only[] = {Curve::Function};
    Point p(3.088, std::cos(w * 3.088 + 0.4));
    double gradient = 0;
    ASSERT_EQ(map.NearestCurve(p, f_only, DerivativeMethod::Exact, gradient), Curve::Function);
    EXPECT_NEAR(gradient, -w * std::sin(w * 3.088 + 0.4), 1e-9);
    EXPECT_NEAR(gradient, 0.117, 0.001);
    // The derivative curve keeps the slope of its samples.
    map.CalcDerivative(DerivativeMethod::Exact);
    const Curve d_only[] = {Curve::Derivative};
    Point q(3.088, -w * std::sin(w * 3.088 + 0.4));
    ASSERT_EQ(map.NearestCurve(q, d_only, DerivativeMethod::Exact, gradient), Curve::Derivative);
    EXPECT_NEAR(gradient, (map.DerivativeValues()[81] - map.DerivativeValues()[80]) / 0.1, 1e-6);
}

}  // namespace
}  // namespace kurvelon
