// The facts the teaching views show: convergence of the zero finders, the
// transform length explained, the error of a difference derivative, and the
// hit test over several shown curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/convergence.h"
#include "engine/differror.h"
#include "engine/fftinfo.h"
#include "engine/fmap.h"
#include "expr/formula.h"

namespace kurvelon {
namespace {

Fmap MapOf(const std::string& formula, double min_t = -5, double max_t = 5, double t_inc = 0.1) {
    Fmap map;
    map.min_t = min_t;
    map.max_t = max_t;
    map.t_inc = t_inc;
    TypedFormula f = LexFormula(formula);
    EXPECT_TRUE(f.ok) << formula;
    map.SetList(f.tokens, f.display);
    return map;
}

TEST(Convergence, StepsAndOrdersOfNewton) {
    Fmap map = MapOf("t^2-2");
    ASSERT_TRUE(map.Newton(1, 4, 100).zero);
    const Convergence c = AnalyseConvergence(map.ZeroSequence);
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
    Fmap map = MapOf("t^2-t-1");
    TypedFormula g = LexFormula("1+1/t");
    ASSERT_TRUE(map.FixPoint(1, g.tokens, 10, 100).zero);
    const Convergence c = AnalyseConvergence(map.ZeroSequence);
    ASSERT_TRUE(c.order);
    EXPECT_NEAR(*c.order, 1.0, 0.01);
    const double phi = 0.5 + std::sqrt(1.25);
    EXPECT_NEAR(*c.rate, 1 / (phi * phi), 0.01);

    // Steps at the level of rounding say nothing: the orders that would use
    // them are left out, and a run of them leaves the order undetermined.
    TPointArray seq;
    for (double t : {1.0, 1.5, 1.4166666666666667, 1.4142156862745099, 1.4142135623746899,
                     1.4142135623730951, 1.4142135623730949, 1.4142135623730951})
        seq.add(TPoint(t, 0));
    const Convergence r = AnalyseConvergence(seq);
    EXPECT_FALSE(r.rows[5].order);
    EXPECT_FALSE(r.rows[6].order);
    EXPECT_NEAR(*r.order, 2.0, 0.05);
    TPointArray flat;
    for (double t : {1.0, 1.0, 1.0, 1.0}) flat.add(TPoint(t, 0));
    EXPECT_FALSE(AnalyseConvergence(flat).order);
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
    } cases[] = {{8, "radix-2"}, {7, "radix-2"}, {200, "mixed-radix"}, {206, "mixed-radix"},
                 {1024, "radix-2"}, {1501, "mixed-radix"}, {1502, "FFTW"}, {4096, "FFTW"}};
    for (const Case& c : cases) EXPECT_STREQ(TransformPathFor(c.n), c.path) << c.n;
    EXPECT_EQ(FactorText(Factorise(1)), "1");
    EXPECT_EQ(FactorText(Factorise(82)), "2*41");
    EXPECT_EQ(FactorText(Factorise(720)), "2^4*3^2*5");
    EXPECT_EQ(TransformWork(74), 74 * 39);
}

TEST(DifferenceError, ForwardErrsByTheStepCentralByItsSquare) {
    // f = t^3, f' = 3t^2. Forward: 3t h + h^2; central (interior): h^2.
    Fmap map = MapOf("t^3", 0, 1, 0.1);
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
    Fmap wave;
    wave.SetWave(WaveValues{});
    EXPECT_FALSE(FindDifferenceError(wave, DerivativeMethod::Forward));
}

TEST(NearestCurve, TheNearestShownCurveTakesTheClick) {
    // t^2 with forward differences: at t = 0.55 f is 0.3025, the derivative
    // 1.2; both lie within 5 % of the y axis of each other.
    Fmap map = MapOf("t^2");
    map.CalcDerivative(DerivativeMethod::Forward);
    const double height = map.max_y - map.min_y;
    ASSERT_LT((1.2 - 0.3025) / height, 0.05);
    const Curve both[] = {Curve::Function, Curve::Derivative};
    struct Case {
        double y;
        std::optional<Curve> hit;
        double snapped;
    } cases[] = {
        {1.2, Curve::Derivative, 1.2},
        {1.0, Curve::Derivative, 1.2},
        {0.5, Curve::Function, 0.3025},
        {0.74, Curve::Function, 0.3025},
        {0.76, Curve::Derivative, 1.2},
        {0.3025 - 0.06 * height, std::nullopt, 0.3025 - 0.06 * height},
    };
    for (const Case& c : cases) {
        TPoint p(0.55, c.y);
        double gradient = -99;
        EXPECT_EQ(map.NearestCurve(p, both, DerivativeMethod::Forward, gradient), c.hit) << c.y;
        EXPECT_NEAR(p.Y, c.snapped, 1e-9) << c.y;
        // The slope there: f's exact one (2t), or that of the derivative's
        // samples (2t + dt, so 2).
        if (c.hit) {
            EXPECT_NEAR(gradient, *c.hit == Curve::Function ? 1.1 : 2.0, 1e-6) << c.y;
        }
    }
    // Only the shown curves count.
    const Curve only_f[] = {Curve::Function};
    TPoint p(0.55, 1.2);
    double gradient = 0;
    EXPECT_EQ(map.NearestCurve(p, only_f, DerivativeMethod::Forward, gradient), Curve::Function);
}

// The square-wave exercise: with pi rounded to 3.1415927 only t = 0 has an
// undefined sample; with the exact pi, sin(pi*t) at every whole t is at
// rounding level and each of them is a gap.
TEST(SquareWaveExercise, TheRoundedPiLeavesTheGapAtZeroOnly) {
    auto gaps = [](const std::string& pi) {
        const Fmap map = MapOf("sin(" + pi + "*t)/(sin(" + pi + "*t)^2)^0.5", -2, 2, 0.01);
        std::vector<double> at;
        for (std::size_t i = 0; i < map.yValues.size(); ++i)
            if (IsUndefined(map.yValues[i])) at.push_back(map.tValues[i]);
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
    Fmap map = MapOf("cos(2*pi*0.3*t+0.4)");
    const double w = 2 * std::numbers::pi * 0.3;
    // pi is the double itself: every sample is the true cosine to rounding.
    ASSERT_EQ(map.FuncName, FuncText("cos(2*pi*0.3*t+0.4)"));
    ASSERT_EQ(map.tValues.size(), map.yValues.size());
    ASSERT_GT(map.tValues.size(), 50u);
    for (std::size_t i = 0; i < map.tValues.size(); ++i)
        EXPECT_NEAR(map.yValues[i], std::cos(w * map.tValues[i] + 0.4), 1e-15) << map.tValues[i];
    const Curve f_only[] = {Curve::Function};
    TPoint p(3.088, std::cos(w * 3.088 + 0.4));
    double gradient = 0;
    ASSERT_EQ(map.NearestCurve(p, f_only, DerivativeMethod::Exact, gradient), Curve::Function);
    EXPECT_NEAR(gradient, -w * std::sin(w * 3.088 + 0.4), 1e-9);
    EXPECT_NEAR(gradient, 0.117, 0.001);
    // The derivative curve keeps the slope of its samples.
    map.CalcDerivative(DerivativeMethod::Exact);
    const Curve d_only[] = {Curve::Derivative};
    TPoint q(3.088, -w * std::sin(w * 3.088 + 0.4));
    ASSERT_EQ(map.NearestCurve(q, d_only, DerivativeMethod::Exact, gradient), Curve::Derivative);
    EXPECT_NEAR(gradient, (map.dValues[81] - map.dValues[80]) / 0.1, 1e-6);
}

}  // namespace
}  // namespace kurvelon
