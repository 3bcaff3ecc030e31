/*
 * Checks where a SampledFunction gets its samples and what state each source leaves behind.
 * CalcFunc evaluates the current keypad list or wave over the time range, while DefineFunc takes
 * ready points or columns and makes them current. SetList samples at once, so the tests either set
 * range and interval before the list or call CalcFunc after changing them. Lists, waves and points
 * share the same limits and flags, which is why many tests switch from one source to another on a
 * single object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sampled_function.h"
#include "testing/maps.h"

namespace kurvelon {
namespace {

// The value stored where a function is undefined, as 1/t is at t = 0. It is kept among the samples
// but must stay out of the y ranges.
constexpr double U = 1e100;

// Keys of a keypad function.
Labels T() { return Labels(LabelCode::T, 0, 1); }
// The constant is the one key here with a value of its own; the other two helpers pass 0 in that
// place.
Labels K(double v) { return Labels(LabelCode::Const, v, 1); }
Labels Op(LabelCode code) { return Labels(code, 0, 1); }

PointList Points(const std::vector<Point>& pts) {
    PointList a;
    for (const Point& p : pts) a.push_back(p);
    return a;
}

TEST(SampledFunction, ConstructorStoresEachRangeInItsOwnField) {
    // Twelve different numbers, so that two swapped fields would show.
    const SampledFunction m(Ranges{.min_t = 1,
                                   .max_t = 2,
                                   .t_inc = 3,
                                   .min_y = 4,
                                   .max_y = 5,
                                   .min_f = 6,
                                   .max_f = 7,
                                   .f_inc = 8,
                                   .min_amp = 9,
                                   .max_amp = 10,
                                   .min_phs = 11,
                                   .max_phs = 12});
    EXPECT_EQ(m.Limits().min_t, 1);
    EXPECT_EQ(m.Limits().max_t, 2);
    EXPECT_EQ(m.Limits().t_inc, 3);
    EXPECT_EQ(m.Limits().min_y, 4);
    EXPECT_EQ(m.Limits().max_y, 5);
    EXPECT_EQ(m.Limits().min_f, 6);
    EXPECT_EQ(m.Limits().max_f, 7);
    EXPECT_EQ(m.Limits().f_inc, 8);
    EXPECT_EQ(m.Limits().min_amp, 9);
    EXPECT_EQ(m.Limits().max_amp, 10);
    EXPECT_EQ(m.Limits().min_phs, 11);
    EXPECT_EQ(m.Limits().max_phs, 12);
    EXPECT_EQ(m.NumSamples(), 0);
    EXPECT_EQ(m.FourierCount(), 0);
    // One comparison covers three flags: the sum is 0 only if all of them are, as long as none is
    // negative.
    EXPECT_EQ(m.Irregular() + m.HasUndefined() + m.IsPointList(), 0);
    EXPECT_EQ(m.SampledY().min, 0);
    EXPECT_EQ(m.SampledY().max, 0);
    EXPECT_TRUE(m.Times().empty() && m.Values().empty() && m.ExactSlopes().empty());
    EXPECT_TRUE(m.DerivativeValues().empty() && m.IntegralValues().empty());
    EXPECT_FALSE(m.Name().has_value());
    EXPECT_FALSE(m.Wave().has_value());
    EXPECT_TRUE(m.Tokens().empty());
    EXPECT_TRUE(m.ZeroSequence().empty());
    EXPECT_EQ(m.FunctionDefined(), 0);
    // Without a list or a wave the result is 0, not the undefined value U.
    EXPECT_EQ(m.Findy(1.0), 0.0);
}

TEST(CalcFunc, SampleCountAndTimes) {
    struct Case {
        double min_t, max_t, t_inc;
        int npoints;
    };
    // The count is (max_t - min_t) / t_inc + 0.5, truncated: 2 to 2.06 by 0.1 gives 0.6 + 0.5 =
    // 1.1, so 1. A quotient that is infinite, not a number, negative or far too large gives 0
    // samples instead of a huge allocation; a million is still accepted.
    const Case cases[] = {
        {-5, 5, 0.1, 100},     {0, 1, 0.3, 3},     // 3.83 truncates
        {0, 1, 0.25, 4},                           // 4.5 truncates: 1 is not sampled
        {0, 1, 0.4, 3},                            // 2.5 + 0.5
        {2, 2.06, 0.1, 1},                         // a fraction of an interval still gives one sample
        {0, 1, 3, 0},                              // 0.33 + 0.5 truncates to 0
        {0, 1, 0, 0},                              // infinite count
        {0, 0, 0, 0},                              // not a number
        {0, 1, -0.1, 0},                           // negative count
        {1, 0, 0.1, 0},        {0, 1e9, 1e-3, 0},  // far beyond any window's sampling
        {0, 1, 1e-6, 1000000},
    };
    for (const Case& c : cases) {
        SampledFunction m;
        m.SetTRange({c.min_t, c.max_t});
        m.SetInterval(c.t_inc);
        m.CalcFunc();
        ASSERT_EQ(m.NumSamples(), c.npoints) << c.min_t << ".." << c.max_t << " by " << c.t_inc;
        ASSERT_EQ(m.Times().size(), static_cast<std::size_t>(c.npoints));
        ASSERT_EQ(m.Values().size(), static_cast<std::size_t>(c.npoints));
        ASSERT_EQ(m.ExactSlopes().size(), static_cast<std::size_t>(c.npoints));
        // Only the million-sample case exceeds 100; its times are checked by their number alone.
        if (c.npoints > 100) continue;
        for (int k = 0; k < c.npoints; ++k) {
            // From k each time, never accumulated.
            EXPECT_EQ(m.Times()[k], k * c.t_inc + c.min_t);
            // The end of the range is not sampled: 0 to 1 by 0.25 stops at 0.75.
            EXPECT_LT(m.Times()[k], c.max_t);
        }
    }
}

TEST(CalcFunc, DefaultsGiveHundredSamplesEndingNearFourPointNine) {
    SampledFunction m;
    m.CalcFunc();
    ASSERT_EQ(m.NumSamples(), 100);
    EXPECT_EQ(m.Times()[0], -5.0);
    EXPECT_NEAR(m.Times()[99], 4.9, 1e-12);
    // Accumulating t += 0.1 would drift away from these.
    EXPECT_EQ(m.Times()[37], 37 * 0.1 - 5);
    // With no function every value and derivative is 0.
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(m.Values()[k], 0.0);
        ASSERT_EQ(m.ExactSlopes()[k], 0.0);
    }
    // The y range comes from the samples, so a map without a function collapses it to 0 ... 0.
    EXPECT_EQ(m.Limits().min_y, 0.0);
    EXPECT_EQ(m.Limits().max_y, 0.0);
    EXPECT_EQ(m.SampledY().min, 0.0);
    EXPECT_EQ(m.SampledY().max, 0.0);
    EXPECT_EQ(m.HasUndefined(), 0);
}

TEST(CalcFunc, KeepsDerivativeAndIntegralArrays) {
    SampledFunction m;
    m.SetList({T()}, std::string("t"));
    m.CalcDerivative(DerivativeMethod::Forward);
    m.CalcIntegral(IntegralMethod::Trapezoidal, 0.0);
    // Copied out before the next sampling, so the comparison does not depend on storage the map
    // may reuse.
    const std::vector<double> d = Vec(m.DerivativeValues()), i = Vec(m.IntegralValues());
    m.SetTRange({0, 1});
    m.CalcFunc();
    // The derived arrays now have 100 entries against 10 samples. Code that indexes them together
    // must first run CalcDerivative and CalcIntegral again.
    ASSERT_EQ(m.NumSamples(), 10);
    EXPECT_EQ(Vec(m.DerivativeValues()), d);  // still the 100 of the sampling before
    EXPECT_EQ(Vec(m.IntegralValues()), i);
}

TEST(CalcFunc, KeypadFunctionValuesAndExactDerivatives) {
    SampledFunction m;
    m.SetTRange({0, 3});
    m.SetInterval(1);
    m.SetList({T(), Op(LabelCode::Power), K(2)}, std::string("t^2"));
    ASSERT_EQ(m.NumSamples(), 3);
    // The times are 0, 1 and 2; 3 is the excluded end, so the largest value is 4 and not 9.
    EXPECT_EQ(Vec(m.Values()), (std::vector<double>{0, 1, 4}));
    EXPECT_EQ(Vec(m.ExactSlopes()), (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(m.Limits().min_y, 0);
    EXPECT_EQ(m.Limits().max_y, 4);
    EXPECT_EQ(m.Name(), std::string("t^2"));
    // Findy evaluates the function itself. Interpolating between the samples 1 and 4 would give
    // 2.5.
    EXPECT_EQ(m.Findy(1.5), 2.25);
}

TEST(CalcFunc, UndefinedSampleIsKeptButLeftOutOfTheRange) {
    SampledFunction m;
    m.SetTRange({-2, 2});
    m.SetInterval(1);
    m.SetList({K(1), Op(LabelCode::Divide), T()}, std::string("1/t"));
    ASSERT_EQ(m.NumSamples(), 4);
    // The times are -2, -1, 0 and 1. The sample at 0 keeps its place as U, so times and values
    // still match index by index.
    EXPECT_EQ(Vec(m.Values()), (std::vector<double>{-0.5, -1, U, 1}));
    EXPECT_EQ(m.HasUndefined(), 1);
    EXPECT_EQ(m.Limits().min_y, -1);
    EXPECT_EQ(m.Limits().max_y, 1);
    EXPECT_EQ(m.SampledY().min, -1);
    EXPECT_EQ(m.SampledY().max, 1);
    EXPECT_EQ(m.Findy(0), U);

    // Only an undefined sample: the range is left inverted.
    m.SetTRange({0, 0.5});
    m.CalcFunc();
    ASSERT_EQ(m.NumSamples(), 1);
    EXPECT_EQ(m.HasUndefined(), 1);
    // No defined value narrows the range, so min_y ends above max_y. Code that scales by their
    // difference has to expect this.
    EXPECT_EQ(m.Limits().min_y, U);
    EXPECT_EQ(m.Limits().max_y, -U);

    // The next sampling starts from a clean flag.
    m.SetTRange({1, 3});
    m.CalcFunc();
    EXPECT_EQ(m.HasUndefined(), 0);
}

TEST(CalcFunc, KeypadListTakesPrecedenceOverAKeptWave) {
    SampledFunction m;
    WaveValues w;
    m.SetWave(w);
    m.SetList({T()}, std::string("t"));
    ASSERT_TRUE(m.Wave().has_value());
    EXPECT_EQ(m.Findy(0.3), 0.3);
    EXPECT_EQ(m.Values()[0], -5.0);
    // An empty list lets the kept wave through again.
    m.SetList({}, std::string());
    EXPECT_EQ(m.Findy(0.0), 1.0);
    // Index 50 is t = 50 * 0.1 - 5 = 0, so the sample agrees with Findy(0): setting the empty list
    // has sampled the wave again.
    EXPECT_EQ(m.Values()[50], 1.0);
    EXPECT_EQ(m.FunctionDefined(), 1);
}

TEST(DefineFunc, RegularAndIrregularSpacing) {
    struct Case {
        std::vector<double> times;
        int irregular;
    };
    // A step is compared with the one before it. In the drifting case the steps are 1, 1.00008,
    // 1.00016 and 1.00024: neighbours differ by 0.00008, which is tolerated, though the last
    // differs from the first by 0.00024, which would not be. With one or two times there is no
    // pair of steps to compare.
    const Case cases[] = {
        {{0, 1, 2, 3}, 0},
        {{0, 1, 2.0002, 3}, 1},                  // step changes by 0.0002
        {{0, 1, 2.00002, 3}, 0},                 // within the absolute tolerance
        {{0, 1, 3, 5, 7}, 1},                    // only the second step differs
        {{0, 0.5, 1.0, 1.50009}, 0},             // below the tolerance
        {{0, 1, 2.00008, 3.00024, 4.00048}, 0},  // step to step, not with the first
        {{0, 1}, 0},
        {{5}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Point> pts;
        for (std::size_t k = 0; k < c.times.size(); ++k) pts.emplace_back(c.times[k], 2.0 * k);
        SampledFunction m;
        m.DefineFunc(Points({{0, 0}, {1, 0}, {2.5, 0}}));  // irregular before
        // The flag is set beforehand, so a regular case passes only if DefineFunc resets it.
        ASSERT_EQ(m.Irregular(), 1);
        m.DefineFunc(Points(pts));
        EXPECT_EQ(m.Irregular(), c.irregular) << c.times.size() << " times ending " << c.times.back();
        EXPECT_EQ(Vec(m.Times()), c.times);
        EXPECT_EQ(m.Limits().min_t, c.times.front());
        EXPECT_EQ(m.Limits().max_t, c.times.back());
    }
}

TEST(DefineFunc, MakesThePointListCurrent) {
    SampledFunction m;
    m.SetList({T()}, std::string("t"));
    WaveValues w;
    m.SetWave(w);
    // List, name and wave are now all present, since SetList keeps the wave; the empty results
    // below therefore show DefineFunc dropping them.
    m.SetList({T()}, std::string("t"));
    // U and NAN both count as undefined. They are stored as given, and the y range comes from 3,
    // -7 and 2.
    m.DefineFunc(Points({{1, 3}, {2, U}, {3, -7}, {4, NAN}, {5, 2}}));
    EXPECT_EQ(m.NumSamples(), 5);
    EXPECT_EQ(m.IsPointList(), 1);
    EXPECT_EQ(m.HasUndefined(), 1);
    EXPECT_TRUE(m.Tokens().empty());
    EXPECT_FALSE(m.Name().has_value());
    EXPECT_FALSE(m.Wave().has_value());
    EXPECT_TRUE(m.ExactSlopes().empty());
    // The interval is not derived from the points, which lie 1 apart; it keeps its default and
    // serves the next list.
    EXPECT_EQ(m.Limits().t_inc, 0.1);
    EXPECT_EQ(m.Limits().min_t, 1);
    EXPECT_EQ(m.Limits().max_t, 5);
    EXPECT_EQ(m.Limits().min_y, -7);
    EXPECT_EQ(m.Limits().max_y, 3);
    EXPECT_EQ(m.SampledY().min, -7);
    EXPECT_EQ(m.SampledY().max, 3);
    EXPECT_EQ(m.Values()[1], U);
    EXPECT_TRUE(std::isnan(m.Values()[3]));
    EXPECT_EQ(m.FunctionDefined(), 1);
    // A point list is not evaluated.
    EXPECT_EQ(m.Findy(3), 0.0);

    // A keypad function afterwards is no longer a point list; it is sampled
    // over the range the points left behind.
    m.SetList({T()}, std::string("t"));
    EXPECT_EQ(m.IsPointList(), 0);
    // The points left the range 1 ... 5, so 4 / 0.1 + 0.5 truncates to 40 samples.
    EXPECT_EQ(m.NumSamples(), 40);
    EXPECT_EQ(m.Values()[0], 1.0);
}

TEST(DefineFunc, EmptyArrayChangesNothing) {
    SampledFunction m;
    m.DefineFunc(Points({{0, 1}, {1, 2}, {3, 4}}));
    m.DefineFunc(PointList());
    EXPECT_EQ(m.NumSamples(), 3);
    EXPECT_EQ(m.Irregular(), 1);
    EXPECT_EQ(m.Limits().min_t, 0);
    EXPECT_EQ(m.Limits().max_t, 3);
    EXPECT_EQ(m.Limits().max_y, 4);

    // On an unused map the call must not switch to an empty point list either; the default range
    // stays.
    SampledFunction fresh;
    fresh.DefineFunc(PointList());
    EXPECT_EQ(fresh.IsPointList(), 0);
    EXPECT_EQ(fresh.FunctionDefined(), 0);
    EXPECT_EQ(fresh.Limits().min_t, -5);
}

// Columns become the map's arrays as they are (no copy: the same storage)
// and leave the map as the points would; columns that do not match change
// nothing.
TEST(DefineFunc, ColumnsActAsThePointsDo) {
    // The undefined values and the uneven step of 1.5 make both overloads set the same flags.
    const std::vector<Point> pts = {{1, 3}, {2, U}, {3.5, -7}, {4, NAN}, {5, 2}};
    SampledFunction from_points, from_columns;
    from_points.SetList({T()}, std::string("t"));
    from_columns.SetList({T()}, std::string("t"));
    from_points.DefineFunc(Points(pts));
    std::vector<double> t, y;
    for (const Point& p : pts) {
        t.push_back(p.t);
        y.push_back(p.y);
    }
    // Taken before the move, while t still owns the buffer; the same address afterwards shows that
    // no copy was made.
    const double* storage = t.data();
    from_columns.DefineFunc(std::move(t), std::move(y));
    EXPECT_EQ(from_columns.Times().data(), storage);
    EXPECT_EQ(Vec(from_columns.Times()), Vec(from_points.Times()));
    // The values are not compared as whole vectors, because NAN is unequal to itself and the
    // comparison would fail.
    ASSERT_EQ(from_columns.Values().size(), 5u);
    EXPECT_TRUE(std::isnan(from_columns.Values()[3]));
    for (SampledFunction* m : {&from_points, &from_columns}) {
        EXPECT_EQ(m->NumSamples(), 5);
        EXPECT_TRUE(m->IsPointList() && m->HasUndefined() && m->Irregular());
        EXPECT_TRUE(m->Tokens().empty() && m->ExactSlopes().empty() && !m->Name());
        EXPECT_EQ(m->Limits().min_t, 1);
        EXPECT_EQ(m->Limits().max_t, 5);
        EXPECT_EQ(m->Limits().min_y, -7);
        EXPECT_EQ(m->SampledY().max, 3);
    }
    // One value for two times, then no columns at all: both calls are refused as a whole.
    from_columns.DefineFunc({0.0, 1.0}, {1.0});
    from_columns.DefineFunc({}, {});
    EXPECT_EQ(from_columns.NumSamples(), 5);
    EXPECT_EQ(from_columns.Limits().max_t, 5);
}

TEST(DefineFunc, AcceptsAMillionPoints) {
    const int n = 1'000'000;
    PointList a;
    a.reserve(n);
    for (int k = 0; k < n; ++k) a.push_back(Point(k * 0.001, std::sin(k * 0.001)));
    SampledFunction m;
    m.DefineFunc(a);
    ASSERT_EQ(m.NumSamples(), n);
    EXPECT_EQ(m.Limits().max_t, (n - 1) * 0.001);
    // Rounding in k * 0.001 shifts the steps by far less than the spacing tolerance.
    EXPECT_EQ(m.Irregular(), 0);
    // A sample lies within 0.0005 of a peak, where the sine is short of 1 by about 1.25e-7, inside
    // the tolerance.
    EXPECT_NEAR(m.Limits().max_y, 1.0, 1e-6);
    EXPECT_NEAR(m.Limits().min_y, -1.0, 1e-6);
}

TEST(FunctionDefined, FollowsTheCurrentFunction) {
    SampledFunction m;
    EXPECT_EQ(m.FunctionDefined(), 0);
    // An empty list counts as no function.
    m.SetList({}, std::string());
    EXPECT_EQ(m.FunctionDefined(), 0);
    m.SetList({T()}, std::string("t"));
    EXPECT_EQ(m.FunctionDefined(), 1);
    m.DefineFunc(Points({{0, 0}, {1, 1}}));
    EXPECT_EQ(m.FunctionDefined(), 1);
    m.SetList({}, std::string());  // neither list nor wave, and no longer a point list
    EXPECT_EQ(m.FunctionDefined(), 0);
    WaveValues w;
    m.SetWave(w);
    EXPECT_EQ(m.FunctionDefined(), 1);
}

TEST(SampledFunction, EvaluateCurrentLeavesThePairAloneWithoutAFunction) {
    SampledFunction m;
    // Three distinct nonzero numbers show that the pair is not even zeroed. Callers must check the
    // result before they read it.
    FnDeriv pair(7, 8, 9);
    EXPECT_FALSE(m.EvaluateCurrent(1.0, pair));
    EXPECT_EQ(pair, FnDeriv(7, 8, 9));
    m.SetList({T(), Op(LabelCode::Times), T()}, std::string("t*t"));
    EXPECT_TRUE(m.EvaluateCurrent(3.0, pair));
    // t*t at 3 is 9, and the product rule gives 1 * 3 + 3 * 1 = 6.
    EXPECT_EQ(pair.u, 9.0);
    EXPECT_EQ(pair.du, 6.0);
}

}  // namespace
}  // namespace kurvelon
