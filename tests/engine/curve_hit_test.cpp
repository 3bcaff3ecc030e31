#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sampled_function.h"
#include "engine/interpolate.h"

namespace kurvelon {
namespace {

// The main window's hit test with only `curve` shown: 1 when the click is on
// it (APoint moved onto it, gradient set), else 0.
int HitOnly(const SampledFunction& map, Point& p, Curve curve, DerivativeMethod method, double& gradient) {
    const Curve shown[] = {curve};
    return map.NearestCurve(p, shown, method, gradient) == curve ? 1 : 0;
}

TEST(InterpLine, StraightLineThroughTwoPoints) {
    struct Case {
        double x1, y1, x2, y2, x, y;
    };
    const Case cases[] = {
        {0, 1, 2, -1, 0.5, 0.5}, {0, 1, 2, -1, 2, -1}, {0, 1, 2, -1, 4, -3},  // beyond the second point
        {1, 10, 3, 10, 7, 10},                                                // flat
        {-1, 0, 1, 4, -3, -4},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(InterpLine(c.x1, c.y1, c.x2, c.y2, c.x), c.y);
}

TEST(InterpolateArray, FindsTheSampleBeforeT) {
    struct Case {
        std::vector<double> t, y;
        double tval;
        int found;
        double value, gradient;
    };
    const std::vector<double> t3 = {0, 1, 2}, y3 = {0, 10, 20};
    const Case cases[] = {
        {t3, y3, 0.5, 1, 5, 10},
        {t3, y3, 1.5, 1, 15, 10},
        {t3, y3, 2.5, 1, 20, 10},  // after the last sample: held flat
        {t3, y3, 2.999, 1, 20, 10},
        {t3, y3, 3.0, 0, 0, 0},    // one full step after the last
        {t3, y3, 1.0, 1, 10, 10},  // a sample's own time reads its sample
        {t3, y3, 0.0, 1, 0, 10},
        {t3, y3, 2.0, 1, 20, 10},  // the last sample, slope of the last pair
        {t3, y3, -0.1, 0, 0, 0},
        {{0, 1, 3}, {0, 1, 5}, 1.0, 1, 1, 2},  // the slope of the pair it starts
        {{0, 1, 3}, {0, 1, 5}, 2.0, 1, 3, 2},  // the step of its own pair
        {{0, 1, 3}, {0, 1, 5}, 4.9, 1, 5, 2},  // the last step is 2
        {{0, 1, 3}, {0, 1, 5}, 5.0, 0, 0, 0},
        {{0, 1}, {3, 1}, 0.25, 1, 2.5, -2},
        {{0}, {3}, 0.5, 0, 0, 0},  // one sample has no step
        {{}, {}, 0.5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto found = InterpolateArray(c.t, c.y, c.tval);
        EXPECT_EQ(found.has_value(), c.found != 0) << c.tval;
        if (found) {
            EXPECT_DOUBLE_EQ(found->value, c.value) << c.tval;
            EXPECT_DOUBLE_EQ(found->gradient, c.gradient) << c.tval;
        }
    }
}

// A point list t = 0, 1, 2 with y = 0, 10, 20, shown on a y axis from -1 to 1.
class HitTest : public ::testing::Test {
protected:
    SampledFunction map;
    double gradient = 0;
    void SetUp() override {
        PointList pts;
        for (int k = 0; k < 3; ++k) pts.push_back(Point(k, 10.0 * k));
        map.DefineFunc(pts);
        map.SetYRange({-1, 1});
    }
};

TEST_F(HitTest, SampledCurves) {
    // Curves no rule makes from these samples, chosen to tell the cases apart.
    map.ReplaceSamplesForTest({0, 1, 2}, {0, 10, 20}, {4, 4, 6}, {0, 1, 2});
    struct Case {
        const char* what;
        double x, y;
        Curve curve;
        int hit;
        double snapped, gradient;
    };
    const Case cases[] = {
        {"0.09 above the function", 0.5, 5.09, Curve::Function, 1, 5, 10},
        {"0.09 below", 0.5, 4.91, Curve::Function, 1, 5, 10},
        {"0.11 above", 0.5, 5.11, Curve::Function, 0, 0, 0},
        {"after the last sample", 2.5, 20.05, Curve::Function, 1, 20, 10},
        {"outside the samples", 3.0, 20.0, Curve::Function, 0, 0, 0},
        {"at a sample time", 1.0, 10.05, Curve::Function, 1, 10, 10},
        {"at the first sample", 0.0, -0.05, Curve::Function, 1, 0, 10},
        {"at the last sample", 2.0, 20.0, Curve::Function, 1, 20, 10},
        {"at a sample, missed", 1.0, 10.11, Curve::Function, 0, 0, 0},
        {"derivative", 1.5, 5.0, Curve::Derivative, 1, 5, 2},
        {"integral", 1.5, 1.55, Curve::Integral, 1, 1.5, 1},
        {"integral missed", 1.5, 1.7, Curve::Integral, 0, 0, 0},
        {"no such curve", 0.5, 5.0, static_cast<Curve>(3), 0, 0, 0},
    };
    for (const Case& c : cases) {
        Point p(c.x, c.y);
        gradient = -99;
        EXPECT_EQ(HitOnly(map, p, c.curve, DerivativeMethod::Forward, gradient), c.hit) << c.what;
        EXPECT_EQ(p.t, c.x) << c.what;
        if (c.hit) {
            EXPECT_DOUBLE_EQ(p.y, c.snapped) << c.what;
            EXPECT_DOUBLE_EQ(gradient, c.gradient) << c.what;
        } else {
            EXPECT_EQ(p.y, c.y) << c.what;
        }
    }
}

TEST_F(HitTest, CoincidingLimitsNeverHit) {
    for (double top : {-1.0, -1.0 + 5e-10, -1.0 - 0.9e-9}) {
        map.SetYRange({map.Limits().min_y, top});
        Point p(0.5, 5.0);  // exactly on the curve
        EXPECT_EQ(HitOnly(map, p, Curve::Function, DerivativeMethod::Forward, gradient), 0) << top;
        EXPECT_EQ(p.y, 5.0);
    }
    map.SetYRange({map.Limits().min_y, -1.0 + 2e-9});
    Point p(0.5, 5.0);
    EXPECT_EQ(HitOnly(map, p, Curve::Function, DerivativeMethod::Forward, gradient), 1);
}

TEST_F(HitTest, CurvesNotYetComputed) {
    Point p(0.5, 4.0);
    EXPECT_EQ(HitOnly(map, p, Curve::Derivative, DerivativeMethod::Forward, gradient), 0);
    EXPECT_EQ(HitOnly(map, p, Curve::Integral, DerivativeMethod::Forward, gradient), 0);
    // A curve computed for fewer samples is read as far as it goes.
    map.ReplaceSamplesForTest({0, 1, 2}, {0, 10, 20}, {0, 4});
    EXPECT_EQ(HitOnly(map, p, Curve::Derivative, DerivativeMethod::Forward, gradient), 0);  // 2 against 4
    p = Point(0.5, 2.0);
    EXPECT_EQ(HitOnly(map, p, Curve::Derivative, DerivativeMethod::Forward, gradient), 1);
    p = Point(1.5, 4.0);
    EXPECT_EQ(HitOnly(map, p, Curve::Derivative, DerivativeMethod::Forward, gradient), 1);
    EXPECT_EQ(gradient, 4.0);

    SampledFunction empty;
    p = Point(0.5, 0.0);
    EXPECT_EQ(HitOnly(empty, p, Curve::Function, DerivativeMethod::Forward, gradient), 0);
}

TEST(HitTestExact, SquareWaveIsReadExactlyBetweenSamples) {
    SampledFunction map;
    map.SetWave(WaveValues{});
    ASSERT_EQ(map.Limits().min_y, -1);
    ASSERT_EQ(map.Limits().max_y, 1);
    double gradient = 0;
    // Between the samples at 0.5 (high) and 0.6 (low) the wave is low,
    // while the straight line between them passes 0.
    Point p(0.55, -0.95);
    ASSERT_EQ(HitOnly(map, p, Curve::Function, DerivativeMethod::Exact, gradient), 1);
    EXPECT_EQ(p.y, -1.0);
    EXPECT_NEAR(gradient, -20.0, 1e-9);  // the secant of the two samples
    Point q(0.55, 0.02);
    EXPECT_EQ(HitOnly(map, q, Curve::Function, DerivativeMethod::Exact, gradient), 0);
}

TEST(HitTestExact, ExactDerivativeOnlyForTheExactMethod) {
    SampledFunction map;
    WaveValues w;
    w.type = WaveType::Triangular;
    map.SetWave(w);
    map.CalcDerivative(DerivativeMethod::Exact);
    ASSERT_EQ(map.Limits().min_y, -2);
    ASSERT_EQ(map.Limits().max_y, 2);
    double gradient = 0;
    // Between -0.1 (slope +2) and the peak at 0 (slope -2) the sampled slope
    // curve passes 0; the wave's slope there is +2.
    Point p(-0.05, 1.95);
    ASSERT_EQ(HitOnly(map, p, Curve::Derivative, DerivativeMethod::Exact, gradient), 1);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_NEAR(gradient, -40.0, 1e-6);
    Point q(-0.05, 1.95);
    EXPECT_EQ(HitOnly(map, q, Curve::Derivative, DerivativeMethod::Forward, gradient), 0);
    EXPECT_EQ(q.y, 1.95);
}

TEST(HitTestExact, KeypadFunctionIsReadExactly) {
    SampledFunction map;
    map.SetTRange({0, 1});
    map.SetInterval(0.1);
    map.SetList({Labels(LabelCode::T, 0, 1), Labels(LabelCode::Power, 0, 1), Labels(LabelCode::Const, 2, 1)},
                std::string("t^2"));
    ASSERT_EQ(map.NumSamples(), 10);
    double gradient = 0;
    Point p(0.25, 0.07);
    ASSERT_EQ(HitOnly(map, p, Curve::Function, DerivativeMethod::Exact, gradient), 1);
    EXPECT_EQ(p.y, 0.0625);  // not the interpolated 0.065
    EXPECT_NEAR(gradient, 0.5, 1e-12);
}

// A keypad function sampled on a 0.5 grid: each curve is found at every
// sample's own t and half-way between samples, from above and from below.
TEST(HitTestGrid, EverySampleAndEveryHalfWay) {
    SampledFunction map;
    map.SetInterval(0.5);
    // t ^ 2 on -5 ... 5: samples at -5, -4.5, ..., 4.5.
    map.SetList({Labels(LabelCode::T, 0, 1), Labels(LabelCode::Power, 0, 1), Labels(LabelCode::Const, 2, 1)},
                std::string("t^2"));
    ASSERT_EQ(map.NumSamples(), 20);
    map.CalcDerivative(DerivativeMethod::Forward);
    map.CalcIntegral(IntegralMethod::Trapezoidal, -5.0);
    map.SetYRange({-60, 60});
    const struct {
        Curve curve;
        std::span<const double> values;
    } curves[] = {{Curve::Function, map.Values()},
                  {Curve::Derivative, map.DerivativeValues()},
                  {Curve::Integral, map.IntegralValues()}};
    for (int k = 0; k < map.NumSamples(); ++k) {
        for (const double offset : {0.0, 0.25}) {
            const double t = map.Times()[k] + offset;
            for (const auto& c : curves) {
                SCOPED_TRACE(::testing::Message() << "t " << t << " curve " << static_cast<int>(c.curve));
                // The sampled reading: the sample itself, or the mean of the
                // pair around the half-way point (held flat after the last).
                const bool last = k + 1 == map.NumSamples();
                const double on = offset == 0.0 || last ? c.values[k] : (c.values[k] + c.values[k + 1]) / 2;
                const double want = c.curve == Curve::Function ? t * t : on;
                // The function's own slope; the others' that of the pair
                // the reading used.
                const std::size_t from = last ? k - 1 : k;
                const double slope = c.curve == Curve::Function ? 2 * t : (c.values[from + 1] - c.values[from]) / 0.5;
                for (const double miss : {1.0, -1.0}) {
                    double gradient = -99;
                    Point p(t, want + miss);
                    ASSERT_EQ(HitOnly(map, p, c.curve, DerivativeMethod::Forward, gradient), 1);
                    EXPECT_NEAR(p.y, want, 1e-12);
                    EXPECT_NEAR(gradient, slope, 1e-9);
                }
            }
        }
    }
}

TEST(HitTestExact, PointListIsAlwaysInterpolated) {
    SampledFunction map;
    WaveValues w;
    map.SetWave(w);
    PointList pts;
    pts.push_back(Point(0, 0));
    pts.push_back(Point(1, 1));
    map.DefineFunc(pts);
    double gradient = 0;
    Point p(0.5, 0.52);
    ASSERT_EQ(HitOnly(map, p, Curve::Function, DerivativeMethod::Exact, gradient), 1);
    EXPECT_EQ(p.y, 0.5);
    EXPECT_EQ(gradient, 1.0);
}

}  // namespace
}  // namespace kurvelon
