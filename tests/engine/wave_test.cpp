/*
 * Checks wave evaluation in two stages. The EvaluateWave tests pass wave parameters and a time
 * straight to a default-constructed map and examine value, slope and number flag. The SetWave
 * tests store a wave in the map and then read back its samples, exact slopes, limits and undefined
 * count. Both stages build their input with the Wave helper, whose defaults give levels of -1 and
 * 1 over a period of 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/sampled_function.h"

namespace kurvelon {
namespace {

constexpr double U = 1e100;
constexpr double PI = std::numbers::pi;

WaveValues Wave(WaveType type, double amplitude = 1.0, double period = 2.0, double phase = 0.0, double offset = 0.0) {
    WaveValues w;
    w.type = type;
    w.amplitude = amplitude;
    w.period = period;
    w.phase = phase;
    w.offset = offset;
    return w;
}

TEST(EvaluateWave, ValuesAndSlopes) {
    struct Case {
        const char* what;
        WaveValues w;
        double t, value, slope;
    };
    const WaveValues sq = Wave(WaveType::Square);
    const WaveValues tri = Wave(WaveType::Triangular);
    // With period 2, a square is high within a quarter period (0.5) of its centre, and each edge
    // keeps the level held just before it. A phase moves the centre by phase * period / (2 * pi),
    // so pi shifts it by 1. A triangle's slope is 4 * amplitude / period in size, and both its
    // peak and its trough report the falling slope.
    const Case cases[] = {
        {"square centre", sq, 0.0, 1, 0},
        {"square falling edge", sq, 0.5, 1, -U},
        {"square rising edge", sq, -0.5, -1, U},
        {"square half a period on", sq, 1.0, -1, 0},
        {"square low", sq, 0.7, -1, 0},
        {"square half a period back", sq, -1.0, -1, 0},
        {"square rising edge next cycle", sq, 1.5, -1, U},
        {"square next centre", sq, 2.0, 1, 0},
        {"square falling edge next cycle", sq, 2.5, 1, -U},
        {"square negative t", sq, -2.3, 1, 0},
        {"square offset 3 high", Wave(WaveType::Square, 1, 2, 0, 3), 0.0, 4, 0},
        {"square offset 3 rising edge", Wave(WaveType::Square, 1, 2, 0, 3), -0.5, 2, U},
        {"square offset 3 low", Wave(WaveType::Square, 1, 2, 0, 3), 1.0, 2, 0},
        {"square phase pi centre", Wave(WaveType::Square, 1, 2, PI), 1.0, 1, 0},
        {"square phase pi old centre", Wave(WaveType::Square, 1, 2, PI), 0.0, -1, 0},
        {"square phase pi falling edge", Wave(WaveType::Square, 1, 2, PI), 1.5, 1, -U},
        {"square amplitude 2.5", Wave(WaveType::Square, 2.5, 2), 0.1, 2.5, 0},
        {"triangle peak", tri, 0.0, 1, -2},
        {"triangle falling", tri, 0.5, 0, -2},
        {"triangle trough", tri, 1.0, -1, -2},
        {"triangle rising", tri, -0.5, 0, 2},
        {"triangle no edge slope at quarter", tri, 0.25, 0.5, -2},
        {"triangle no edge slope at -quarter", tri, -0.25, 0.5, 2},
        {"triangle trough from below", tri, -1.0, -1, -2},
        {"triangle offset, period 4, amplitude 2", Wave(WaveType::Triangular, 2, 4, 0, 1), 1.0, 1, -2},
        {"triangle phase pi peak", Wave(WaveType::Triangular, 1, 2, PI), 1.0, 1, -2},
    };
    const SampledFunction map;
    for (const Case& c : cases) {
        const FnDeriv r = map.EvaluateWave(c.w, c.t);
        EXPECT_NEAR(r.u, c.value, 1e-12) << c.what;
        // Near 1e100 neighbouring doubles lie much further apart than 1e-12, so an edge slope is
        // compared exactly.
        if (std::fabs(c.slope) == U) {
            EXPECT_EQ(r.du, c.slope) << c.what;
        } else {
            EXPECT_NEAR(r.du, c.slope, 1e-12) << c.what;
        }
        EXPECT_EQ(r.anumber, 1) << c.what;
    }
}

TEST(EvaluateWave, HugeTimeOrTinyPeriodStaysOnALevel) {
    const SampledFunction map;
    // At 1e12 adjacent doubles are already about 0.00012 apart, more than the period of 0.0001.
    // The position within a period is then lost to rounding, so either level is accepted but
    // nothing in between.
    const double times[] = {1e12, -1e12, 3.3e15, 1e300};
    for (double t : times) {
        const FnDeriv r = map.EvaluateWave(Wave(WaveType::Square, 1, 0.0001), t);
        EXPECT_TRUE(r.u == 1.0 || r.u == -1.0) << t << " gives " << r.u;
    }
    // Far beyond the range of an int, whole periods still drop out exactly.
    const FnDeriv r = map.EvaluateWave(Wave(WaveType::Square, 1, 2), 4e10 + 0.7);
    // 4e10 is 2e10 whole periods; the remaining 0.7 lies past the falling edge at 0.5, hence low.
    EXPECT_EQ(r.u, -1.0);
    EXPECT_EQ(map.EvaluateWave(Wave(WaveType::Square, 1, 2), 4e10).u, 1.0);
}

TEST(EvaluateWave, NoPositionInAPeriodIsNotANumber) {
    const SampledFunction map;
    EXPECT_TRUE(std::isnan(map.EvaluateWave(Wave(WaveType::Square, 1, 0), 1.0).u));
    EXPECT_TRUE(std::isnan(map.EvaluateWave(Wave(WaveType::Triangular), INFINITY).u));
    EXPECT_TRUE(std::isnan(map.EvaluateWave(Wave(WaveType::Square), NAN).u));
}

TEST(SetWave, SamplesTheWaveAndDropsTheKeypadFunction) {
    SampledFunction map;
    // A token function goes in first so that the checks below can show SetWave removing it, name
    // included.
    map.SetList({Labels(LabelCode::T, 0, 1)}, std::string("t"));
    map.SetWave(Wave(WaveType::Triangular, 3, 2, 0, 1));
    EXPECT_TRUE(map.Tokens().empty());
    EXPECT_FALSE(map.Name().has_value());
    ASSERT_TRUE(map.Wave().has_value());
    EXPECT_EQ(map.Wave()->amplitude, 3.0);
    EXPECT_EQ(map.Wave()->offset, 1.0);
    ASSERT_EQ(map.NumSamples(), 100);
    // The samples are 0.1 apart with t = 0 at index 50. Offset 1 plus or minus amplitude 3 gives 4
    // and -2, and the slope is -4 * 3 / 2 = -6.
    EXPECT_NEAR(map.Values()[50], 4.0, 1e-12);  // t = 0, the peak
    EXPECT_NEAR(map.ExactSlopes()[50], -6.0, 1e-12);
    EXPECT_NEAR(map.Values()[40], -2.0, 1e-12);  // t = -1, the trough
    EXPECT_NEAR(map.Limits().min_y, -2.0, 1e-12);
    EXPECT_NEAR(map.Limits().max_y, 4.0, 1e-12);
    EXPECT_EQ(map.Limits().min_y, map.SampledY().min);
    EXPECT_EQ(map.Limits().max_y, map.SampledY().max);
    EXPECT_EQ(map.HasUndefined(), 0);
    EXPECT_NEAR(map.Findy(0.5), 1.0, 1e-12);
}

TEST(SetWave, EdgeSlopesAreNotUndefinedValues) {
    SampledFunction map;
    map.SetWave(Wave(WaveType::Square));
    // The samples include edges with slopes of size 1e100, yet these neither count as undefined
    // nor widen the y limits.
    EXPECT_EQ(map.HasUndefined(), 0);
    EXPECT_EQ(map.Limits().min_y, -1.0);
    EXPECT_EQ(map.Limits().max_y, 1.0);
    // t = -4.5 is sample 5, a rising edge.
    EXPECT_EQ(map.Values()[5], -1.0);
    EXPECT_EQ(map.ExactSlopes()[5], U);
}

}  // namespace
}  // namespace kurvelon
