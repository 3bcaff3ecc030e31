/*
 * Checks the numerical derivative and integral on two levels. FindDerivative and FindIntegral are
 * called directly with short arrays whose results can be worked out by hand. SampledFunction is
 * then sampled from a formula, a wave or a point list before CalcDerivative and CalcIntegral fill
 * its curves. Those tests also watch the y axis, which the new curves may widen but not narrow,
 * and the sampled y range, which they must leave alone.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/sampled_function.h"
#include "testing/maps.h"

namespace kurvelon {
namespace {

// A y this large marks an undefined point; the axis test below uses it.
constexpr double U = 1e100;

PointList Points(const std::vector<Point>& pts) {
    PointList a;
    for (const Point& p : pts) a.push_back(p);
    return a;
}

// The ASSERT leaves only this helper, so a wrong length cannot run the loop past the end of got,
// and the caller goes on with its next case.
void ExpectValues(std::span<const double> got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " [" << i << "]";
}

TEST(FindDerivative, DifferenceMethods) {
    struct Case {
        const char* what;
        std::vector<double> t, y;
        DerivativeMethod method;
        std::vector<double> d;
    };
    // Forward has no pair after the last sample and repeats the slope before it: 1, 3, 5, 5.
    // Central is one-sided at both ends and spans two steps between, as (9-1)/2 = 4. With times 0,
    // 1, 3 it takes the mean step 1.5 throughout: 1/1.5, 5/3, 4/1.5. One sample or another method
    // gives zeros, one for each sample.
    const Case cases[] = {
        {"t^2 forward", {0, 1, 2, 3}, {0, 1, 4, 9}, DerivativeMethod::Forward, {1, 3, 5, 5}},
        {"t^2 central", {0, 1, 2, 3}, {0, 1, 4, 9}, DerivativeMethod::Central, {1, 2, 4, 5}},
        {"forward uses each step", {0, 1, 3}, {0, 1, 5}, DerivativeMethod::Forward, {1, 2, 2}},
        {"central uses the mean step", {0, 1, 3}, {0, 1, 5}, DerivativeMethod::Central, {2.0 / 3, 5.0 / 3, 8.0 / 3}},
        {"two samples forward", {0, 2}, {1, 5}, DerivativeMethod::Forward, {2, 2}},
        {"two samples central", {0, 2}, {1, 5}, DerivativeMethod::Central, {2, 2}},
        {"one sample forward", {3}, {7}, DerivativeMethod::Forward, {0}},
        {"one sample central", {3}, {7}, DerivativeMethod::Central, {0}},
        {"no samples", {}, {}, DerivativeMethod::Forward, {}},
        {"not a difference method", {0, 1, 2}, {0, 1, 4}, DerivativeMethod::Exact, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The values come first and the times second, the other way round than in the table.
        ExpectValues(FindDerivative(c.y, c.t, c.method), c.d, c.what);
    }
}

TEST(FindIntegral, RulesAndStartTimes) {
    struct Case {
        const char* what;
        std::vector<double> t, y;
        double start;
        IntegralMethod method;
        std::vector<double> i;
    };
    const std::vector<double> t4 = {0, 1, 2, 3};
    const std::vector<double> one = {1, 1, 1, 1};
    const std::vector<double> t5 = {0, 1, 2, 3, 4};
    const std::vector<double> sq5 = {0, 1, 4, 9, 16};
    // Each value adds a parabola over two steps to the value two samples back, so odd and even
    // samples form separate chains. I1 starts the odd one with a trapezoid, I3 = I1 + (1+16+9)/3,
    // and I4 = I2 + (4+36+16)/3 = 64/3.
    const double I1 = 0.5, I2 = 8.0 / 3, I3 = 0.5 + 26.0 / 3, I4 = 64.0 / 3;  // Simpson of t^2 before the shift
    // A running integral is built from the first sample, then its value at start is subtracted
    // from every entry. For f = 1 from 1.5 that turns 0, 1, 2, 3 into -1.5, -0.5, 0.5, 1.5. With
    // times 0, 1, 3 and f = 2 the running values are 0, 2, 6, and the value at 2 is interpolated
    // as 4. A start beyond the end subtracts the last value.
    const Case cases[] = {
        {"trapezoid from 0", t4, one, 0.0, IntegralMethod::Trapezoidal, {0, 1, 2, 3}},
        {"trapezoid from 1.5", t4, one, 1.5, IntegralMethod::Trapezoidal, {-1.5, -0.5, 0.5, 1.5}},
        {"trapezoid from the last sample", t4, one, 3.0, IntegralMethod::Trapezoidal, {-3, -2, -1, 0}},
        {"trapezoid beyond the end", t4, one, 10.0, IntegralMethod::Trapezoidal, {-3, -2, -1, 0}},
        {"trapezoid before the start extrapolates", t4, one, -1.0, IntegralMethod::Trapezoidal, {1, 2, 3, 4}},
        {"trapezoid uneven steps", {0, 1, 3}, {2, 2, 2}, 2.0, IntegralMethod::Trapezoidal, {-4, -2, 2}},
        {"trapezoid one sample", {5}, {3}, 0.0, IntegralMethod::Trapezoidal, {0}},
        {"simpson from 2", t5, sq5, 2.0, IntegralMethod::Simpson, {-I2, I1 - I2, 0, 6.5, 56.0 / 3}},
        {"simpson from the first sample",
         t5,
         sq5,
         0.0,
         IntegralMethod::Simpson,
         {-(2 * I1 - I2), I1 - (2 * I1 - I2), I2 - (2 * I1 - I2), I3 - (2 * I1 - I2), I4 - (2 * I1 - I2)}},
        {"simpson between the first two samples",
         t5,
         sq5,
         0.5,
         IntegralMethod::Simpson,
         {-(I1 - 0.5 * (I2 - I1)), 0.5 * (I2 - I1), I2 - (I1 - 0.5 * (I2 - I1)), I3 - (I1 - 0.5 * (I2 - I1)),
          I4 - (I1 - 0.5 * (I2 - I1))}},
        {"simpson beyond the end", t5, sq5, 10.0, IntegralMethod::Simpson, {-I4, I1 - I4, I2 - I4, I3 - I4, 0}},
        {"simpson two samples", {0, 1}, {1, 3}, 0.0, IntegralMethod::Simpson, {-2, 0}},
        {"simpson one sample", {5}, {3}, 0.0, IntegralMethod::Simpson, {0}},
        {"no samples", {}, {}, 0.0, IntegralMethod::Simpson, {}},
        {"not an integration rule", t4, one, 0.0, static_cast<IntegralMethod>(2), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectValues(FindIntegral(c.y, c.t, c.start, c.method), c.i, c.what);
    }
}

TEST(FindIntegral, SimpsonUsesTheMeanStep) {
    // Uneven times: Simpson's rule sees only the mean step 1.5.
    const double t[] = {0, 1, 3};
    const double y[] = {1, 1, 1};
    // The running values are 0, 1.5 * (1+1)/2 = 1.5 and 1.5/3 * (1+4+1) = 3. The start lies beyond
    // the end, so 3 is subtracted.
    const auto i = FindIntegral(y, t, 10.0, IntegralMethod::Simpson);
    ExpectValues(i, {-3, -1.5, 0}, "uneven");

    // A start at a sample time is found at the next, later sample: with the
    // mean step 4/3 the value at 3 is I[2] = 8/3, not a line through I[1].
    const double t4[] = {0, 1, 3, 4};
    const double y4[] = {1, 1, 1, 1};
    // The running values are 0, 4/3, 8/3 and 4/3 + 8/3 = 4, less 8/3.
    const auto j = FindIntegral(y4, t4, 3.0, IntegralMethod::Simpson);
    ExpectValues(j, {-8.0 / 3, -4.0 / 3, 0, 4.0 / 3}, "start at an uneven sample");
}

TEST(CalcDerivative, NothingWithoutSamples) {
    // Curves of an earlier sampling, then a range with no samples.
    SampledFunction m;
    m.SetList({Labels(LabelCode::T, 0, 1)}, std::string("t"));
    m.CalcDerivative(DerivativeMethod::Forward);
    m.CalcIntegral(IntegralMethod::Trapezoidal, 0.0);
    // Kept as separate vectors, to compare with the map's own curves after the later calls.
    const std::vector<double> d = Vec(m.DerivativeValues()), i = Vec(m.IntegralValues());
    ASSERT_EQ(d.size(), 100u);
    // An empty range leaves no samples once CalcFunc has run, while the old curves are still
    // there.
    m.SetTRange({1, 1});
    m.CalcFunc();
    ASSERT_EQ(m.NumSamples(), 0);
    // Taken after the resampling, so that a difference could come only from the two calls below.
    const Ranges before = m.Limits();
    m.CalcDerivative(DerivativeMethod::Forward);
    m.CalcIntegral(IntegralMethod::Trapezoidal, 0.0);
    // Without samples both calls return with the old curves and the axis untouched; they do not
    // clear them.
    EXPECT_EQ(Vec(m.DerivativeValues()), d);
    EXPECT_EQ(Vec(m.IntegralValues()), i);
    EXPECT_EQ(m.Limits().min_y, before.min_y);
    EXPECT_EQ(m.Limits().max_y, before.max_y);
}

TEST(CalcDerivative, ExactCopiesTheSampledDerivatives) {
    SampledFunction m;
    WaveValues w;
    w.type = WaveType::Triangular;
    m.SetWave(w);
    m.CalcDerivative(DerivativeMethod::Exact);
    EXPECT_EQ(Vec(m.DerivativeValues()), Vec(m.ExactSlopes()));
    EXPECT_EQ(m.Limits().min_y, -2);  // slopes of -2 and +2 widen the axis
    EXPECT_EQ(m.Limits().max_y, 2);

    m.CalcDerivative(DerivativeMethod::Central);
    ASSERT_EQ(m.DerivativeValues().size(), 100u);
    // Sample 50 is t = -5 + 50 * 0.1 = 0. Its neighbours lie equally high on both sides of the
    // peak, so their difference vanishes but for rounding.
    EXPECT_NEAR(m.DerivativeValues()[50], 0.0, 1e-9);  // across the peak at t = 0
}

TEST(CalcDerivative, PointListHasNoExactValues) {
    SampledFunction m;
    m.DefineFunc(Points({{0, 0}, {1, 1}, {2, 4}}));
    m.CalcDerivative(DerivativeMethod::Exact);
    // Points carry no slopes of their own, so the exact method yields one zero for each sample
    // instead of falling back on differences.
    EXPECT_EQ(Vec(m.DerivativeValues()), (std::vector<double>{0, 0, 0}));
}

TEST(CalcDerivative, AxisIsOnlyWidened) {
    struct Case {
        const char* what;
        std::vector<Point> pts;
        bool integral;
        double min_y, max_y;
    };
    // The squares have forward slopes 1, 3, 5, 5, inside 0 to 9, but their integral runs 0, 0.5,
    // 3, 9.5 and lifts the top. The points 5, 0, 5 have slopes -5, 5, 5 and lower the bottom. The
    // slope towards the undefined point is huge and must not reach the axis.
    const Case cases[] = {
        {"derivative inside the range", {{0, 0}, {1, 1}, {2, 4}, {3, 9}}, false, 0, 9},
        {"integral above the range", {{0, 0}, {1, 1}, {2, 4}, {3, 9}}, true, 0, 9.5},
        {"derivative below the range", {{0, 5}, {1, 0}, {2, 5}}, false, -5, 5},
        {"undefined differences are ignored", {{0, 5}, {1, 0}, {2, 5}, {3, U}}, false, -5, 5},
    };
    for (const Case& c : cases) {
        // A new map for each case, because a widened axis would carry over into the next one.
        SampledFunction m;
        m.DefineFunc(Points(c.pts));
        // The range of the samples is held apart from the axis limits and must survive the
        // widening.
        const double calc_min = m.SampledY().min, calc_max = m.SampledY().max;
        if (c.integral)
            m.CalcIntegral(IntegralMethod::Trapezoidal, 0.0);
        else
            m.CalcDerivative(DerivativeMethod::Forward);
        EXPECT_EQ(m.Limits().min_y, c.min_y) << c.what;
        EXPECT_EQ(m.Limits().max_y, c.max_y) << c.what;
        EXPECT_EQ(m.SampledY().min, calc_min) << c.what;
        EXPECT_EQ(m.SampledY().max, calc_max) << c.what;
    }

    // A range the user made wider than the curves stays as it is.
    SampledFunction m;
    m.DefineFunc(Points({{0, 0}, {1, 1}, {2, 4}, {3, 9}}));
    m.SetYRange({-100, 100});
    m.CalcDerivative(DerivativeMethod::Central);
    m.CalcIntegral(IntegralMethod::Simpson, 1.0);
    EXPECT_EQ(m.Limits().min_y, -100);
    EXPECT_EQ(m.Limits().max_y, 100);
}

TEST(CalcIntegral, ZeroAtTheInitialTime) {
    SampledFunction m;
    m.DefineFunc(Points({{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    m.CalcIntegral(IntegralMethod::Trapezoidal, 1.5);
    ExpectValues(m.IntegralValues(), {-1.5, -0.5, 0.5, 1.5}, "f = 1 from 1.5");
    // The ends of the integral set both limits; the function's constant 1 lies between them.
    EXPECT_EQ(m.Limits().min_y, -1.5);
    EXPECT_EQ(m.Limits().max_y, 1.5);
    // A single-precision initial time arrives widened.
    m.CalcIntegral(IntegralMethod::Trapezoidal, static_cast<double>(0.1f));
    // Compared exactly: the widened 0.1f is about 0.1000000015, and rounding it to 0.1 on the way
    // would show here.
    EXPECT_EQ(m.IntegralValues()[0], -static_cast<double>(0.1f));
}

}  // namespace
}  // namespace kurvelon
