#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "expr/formula.h"

namespace kurvelon {
namespace {

constexpr double PI = std::numbers::pi;

Labels T() { return Labels(LabelCode::T, 0, 1); }
Labels K(double v) { return Labels(LabelCode::Const, v, 1); }
Labels Op(LabelCode code) { return Labels(code, 0, 1); }

// t ^ 2 - 2
TokenList SquareMinusTwo() { return {T(), Op(LabelCode::Power), K(2), Op(LabelCode::Minus), K(2)}; }

class ZeroFinding : public ::testing::Test {
protected:
    SampledFunction map;
    // Error of the last result passed through Found; a run that bypasses Found leaves it as it
    // was.
    ZeroError error = ZeroError::None;

    // The zero of a run, keeping its error for the checks that follow.
    std::optional<Point> Found(const ZeroResult& r) {
        error = r.error;
        return r.zero;
    }

    void Use(TokenList f) { map.SetList(std::move(f), std::string("f")); }
    std::vector<double> Times() const {
        std::vector<double> t;
        for (const Point& p : map.ZeroSequence()) t.push_back(p.t);
        return t;
    }
    void ExpectTimes(const std::vector<double>& want, double tol) const {
        const auto got = Times();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "iterate " << k;
    }
};

TEST_F(ZeroFinding, NewtonSquareRootOfTwo) {
    Use(SquareMinusTwo());
    const auto r = Found(map.Newton(1.0, 4, 100));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(error, ZeroError::None);
    ExpectTimes({1, 1.5, 1.416667, 1.414216, 1.414214, 1.414214}, 5e-7);
    EXPECT_EQ(*r, map.ZeroSequence().back());
    EXPECT_EQ(cformat("%.16g", r->t), "1.414213562373095");
    EXPECT_EQ(cformat("%.16g", r->y), "4.440892098500626e-16");
    // Every iterate is recorded with its f value.
    for (const Point& p : map.ZeroSequence()) EXPECT_DOUBLE_EQ(p.y, p.t * p.t - 2);
}

TEST_F(ZeroFinding, CancelledSearchLeavesThePreviousSequence) {
    Use({T(), Op(LabelCode::Minus), K(1)});
    ASSERT_TRUE(map.Newton(3.0, 4, 100).zero);
    const std::vector<double> before = Times();
    const TokenList never = {T(), Op(LabelCode::Plus), K(1)};  // t -> t + 1 settles only far out
    struct Case {
        const char* name;
        std::function<ZeroResult(const ZeroProgress&)> run;
    } cases[] = {
        {"fix point", [&](const ZeroProgress& p) { return map.FixPoint(0.0, never, 4, kMaxIterations, p); }},
        // (t - 1) ^ 0.5 is not a number at t = 0: neither end is ever replaced.
        {"bisection",
         [&](const ZeroProgress& p) {
             map.SetList({Op(LabelCode::LeftBracket), T(), Op(LabelCode::Minus), K(1), Op(LabelCode::RightBracket),
                          Op(LabelCode::Power), K(0.5)},
                         "g");
             return map.Bisection(0.0, 4.0, 14, kMaxIterations, p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        int last = -1;
        const ZeroResult r = c.run([&](int iteration) {
            last = iteration;
            return ++asked < 3;
        });
        EXPECT_EQ(r.error, ZeroError::Cancelled);
        EXPECT_FALSE(r.zero);
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(last, 3 * kZeroProgressEvery);
        EXPECT_EQ(Times(), before);
        // Allowed to go on, the same search runs to its end as without a callback.
        const ZeroResult full = c.run([](int) { return true; });
        const std::size_t kept = map.ZeroSequence().size();
        const ZeroResult plain = c.run({});
        EXPECT_EQ(full.error, plain.error);
        EXPECT_NE(full.error, ZeroError::Cancelled);
        EXPECT_EQ(kept, map.ZeroSequence().size());
        Use({T(), Op(LabelCode::Minus), K(1)});
        ASSERT_TRUE(map.Newton(3.0, 4, 100).zero);
    }
}

TEST_F(ZeroFinding, IterationLimitWinsOverConvergence) {
    Use(SquareMinusTwo());
    // The fifth step is the second pass of the tolerance test: with five
    // steps allowed the limit is still what ends the run.
    struct Case {
        int niter;
        ZeroError error;
        std::size_t points;
    };
    const Case cases[] = {{5, ZeroError::IterationLimit, 6},
                          {6, ZeroError::None, 6},
                          {4, ZeroError::IterationLimit, 5},
                          {1, ZeroError::IterationLimit, 2}};
    for (const Case& c : cases) {
        error = ZeroError::None;
        const auto r = Found(map.Newton(1.0, 4, c.niter));
        EXPECT_EQ(r.has_value(), c.error == ZeroError::None) << c.niter;
        EXPECT_EQ(error, c.error) << c.niter;
        EXPECT_EQ(map.ZeroSequence().size(), c.points) << c.niter;
    }
}

TEST_F(ZeroFinding, NewtonFlatStartFailsAtOnce) {
    Use(SquareMinusTwo());
    EXPECT_FALSE(Found(map.Newton(0.0, 4, 100)).has_value());
    EXPECT_EQ(error, ZeroError::DerivativeTooSmall);
    ASSERT_EQ(map.ZeroSequence().size(), 1u);
    EXPECT_EQ(map.ZeroSequence()[0], Point(0, -2));
}

TEST_F(ZeroFinding, NoIterationsAllowed) {
    Use(SquareMinusTwo());
    const TokenList g = {K(2), Op(LabelCode::Divide), T()};
    for (int niter : {0, -3}) {
        error = ZeroError::None;
        EXPECT_FALSE(Found(map.Newton(1.0, 4, niter)).has_value());
        EXPECT_EQ(error, ZeroError::IterationLimit);
        EXPECT_EQ(Times(), std::vector<double>{1.0});
        error = ZeroError::None;
        EXPECT_FALSE(Found(map.Bisection(0.0, 3.0, 4, niter)).has_value());
        EXPECT_EQ(error, ZeroError::IterationLimit);
        EXPECT_EQ(Times(), (std::vector<double>{0.0, 3.0}));
        error = ZeroError::None;
        EXPECT_FALSE(Found(map.FixPoint(1.0, g, 4, niter)).has_value());
        EXPECT_EQ(error, ZeroError::IterationLimit);
        EXPECT_EQ(Times(), std::vector<double>{1.0});
    }
}

TEST_F(ZeroFinding, NoFunctionIsCodeThreeWithAnEmptySequence) {
    const TokenList g = {T()};
    struct Run {
        const char* what;
        ZeroResult (*run)(SampledFunction&, const TokenList&);
    };
    const Run runs[] = {
        {"newton", [](SampledFunction& m, const TokenList&) { return m.Newton(1, 4, 100); }},
        {"bisection", [](SampledFunction& m, const TokenList&) { return m.Bisection(0, 3, 4, 100); }},
        {"fix point", [](SampledFunction& m, const TokenList& l) { return m.FixPoint(1, l, 4, 100); }},
    };
    for (const Run& r : runs) {
        // The steps of an earlier search go too.
        Use({T()});
        ASSERT_TRUE(map.Newton(1, 4, 100).zero);
        ASSERT_FALSE(map.ZeroSequence().empty());
        Use({});
        error = ZeroError::None;
        EXPECT_FALSE(Found(r.run(map, g)).has_value()) << r.what;
        EXPECT_EQ(error, ZeroError::NoFunction) << r.what;
        EXPECT_TRUE(map.ZeroSequence().empty()) << r.what;
    }
    // A point list is not evaluated either.
    PointList pts;
    pts.push_back(Point(0, -1));
    pts.push_back(Point(1, 1));
    map.DefineFunc(pts);
    error = ZeroError::None;
    EXPECT_FALSE(Found(map.Newton(0.5, 4, 100)).has_value());
    EXPECT_EQ(error, ZeroError::NoFunction);
}

TEST_F(ZeroFinding, NewtonOnAWave) {
    WaveValues w;
    w.type = WaveType::Triangular;
    map.SetWave(w);
    const auto r = Found(map.Newton(0.2, 4, 100));
    ASSERT_TRUE(r.has_value());
    ExpectTimes({0.2, 0.5, 0.5, 0.5}, 1e-15);
    EXPECT_NEAR(r->y, 0.0, 1e-15);
}

TEST_F(ZeroFinding, NewtonDivergence) {
    // 1e-5 t + 1e96: the first step jumps to about -1e101.
    Use({K(1e-5), Op(LabelCode::Times), T(), Op(LabelCode::Plus), K(1e96)});
    EXPECT_FALSE(Found(map.Newton(0.0, 4, 100)).has_value());
    EXPECT_EQ(error, ZeroError::Diverging);
    ASSERT_EQ(map.ZeroSequence().size(), 2u);
    EXPECT_LE(map.ZeroSequence()[1].t, -1e100);
    // On the last permitted step the limit is reported instead.
    error = ZeroError::None;
    EXPECT_FALSE(Found(map.Newton(0.0, 4, 1)).has_value());
    EXPECT_EQ(error, ZeroError::IterationLimit);
}

TEST_F(ZeroFinding, NewtonStopsOnNotANumber) {
    // t ^ 0.5 + 1 has no zero; the first step lands at -3, where the power
    // has no real value.
    Use({T(), Op(LabelCode::Power), K(0.5), Op(LabelCode::Plus), K(1)});
    EXPECT_FALSE(Found(map.Newton(1.0, 4, 100)).has_value());
    EXPECT_EQ(error, ZeroError::Diverging);
    ASSERT_EQ(map.ZeroSequence().size(), 2u);
    EXPECT_EQ(map.ZeroSequence()[1].t, -3.0);
    EXPECT_TRUE(std::isnan(map.ZeroSequence()[1].y));
}

TEST_F(ZeroFinding, NewtonStopsOnTheUndefinedMarker) {
    // ln t from 3: the first step lands at -0.296, where ln has no value;
    // stepping on from the marker's own slope would walk by -1 a step.
    Use({Op(LabelCode::Ln), T()});
    EXPECT_FALSE(Found(map.Newton(3.0, 4, 100)).has_value());
    EXPECT_EQ(error, ZeroError::Diverging);
    ASSERT_EQ(map.ZeroSequence().size(), 2u);
    EXPECT_EQ(map.ZeroSequence()[1].y, -UNDEFINED_LIMIT);
}

TEST_F(ZeroFinding, BisectionHalvesTowardsTheSignChange) {
    Use({T(), Op(LabelCode::Minus), K(1)});
    const auto r = Found(map.Bisection(0.0, 3.0, 4, 100));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(error, ZeroError::None);
    const auto t = Times();
    ASSERT_GE(t.size(), 6u);
    const std::vector<double> first = {0, 3, 1.5, 0.75, 1.125, 0.9375};
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(t[k], first[k]) << "iterate " << k;
    EXPECT_NEAR(r->t, 1.0, 1e-4);
    EXPECT_EQ(*r, map.ZeroSequence().back());
    EXPECT_EQ(r->y, r->t - 1);
    // The ends at the stop are within the tolerance of each other: the
    // last two widths are 3/2^n, the first of them above 0.00005.
    const std::size_t steps = t.size() - 2;
    EXPECT_LE(3.0 / std::pow(2.0, steps), 0.00005 * 1.0001);
    EXPECT_GT(3.0 / std::pow(2.0, steps - 2), 0.00005 * 0.9999);
}

TEST_F(ZeroFinding, BisectionOnAPoleOrJumpIsNoZero) {
    const struct {
        const char* what;
        TokenList f;
        double t1, t2, where;
    } cases[] = {
        {"tan(t) has a pole at pi/2",
         {Op(LabelCode::Tan), Op(LabelCode::LeftBracket), T(), Op(LabelCode::RightBracket)},
         1.0,
         2.0,
         PI / 2},
        {"1/(t-0.5) jumps at 0.5",
         {K(1), Op(LabelCode::Divide), Op(LabelCode::LeftBracket), T(), Op(LabelCode::Minus), K(0.5),
          Op(LabelCode::RightBracket)},
         0.0,
         3.0,
         0.5},
    };
    for (const auto& c : cases) {
        Use(c.f);
        const ZeroResult r = map.Bisection(c.t1, c.t2, 4, 100);
        EXPECT_FALSE(r.zero.has_value()) << c.what;
        EXPECT_EQ(r.error, ZeroError::SignChange) << c.what;
        EXPECT_NEAR(r.at.t, c.where, 1e-3) << c.what;
        EXPECT_EQ(r.at, map.ZeroSequence().back()) << c.what;
    }
    // A zero where f also shrinks is still found, however steep.
    Use({Op(LabelCode::LeftBracket), T(), Op(LabelCode::Minus), K(1), Op(LabelCode::RightBracket), Op(LabelCode::Times),
         K(1e6)});
    EXPECT_TRUE(map.Bisection(-3.0, 3.0, 4, 100).zero.has_value());
}

// The verdict comes from how |f| at the two ends develops as the bracket
// shrinks, so a start next to the zero, a steep but continuous change and a
// function that is undefined at one start are all judged by what f does
// where the search closes in.
TEST_F(ZeroFinding, BisectionVerdictFromTheShapeOfTheSearch) {
    constexpr bool kZero = true, kJump = false;
    const struct {
        const char* formula;  // empty: the square wave
        double t1, t2;
        int accuracy;
        bool zero;
        double where;
    } cases[] = {
        {"t-1", 1.000001, 0, 4, kZero, 1},
        {"t-1", 0.999999, 3, 4, kZero, 1},
        {"t-1", 1.000001, 0, 14, kZero, 1},
        {"t+0.1", -0.1999999999999993, -0.0999999999999996, 4, kZero, -0.1},
        {"t*0.1^t", -0.1, 8.9e-16, 4, kZero, 0},
        {"arctan(1000000*(t-1.2345))", 1, 2, 4, kZero, 1.2345},
        {"arctan(1000000*(t-1.2345))", 1, 2, 8, kZero, 1.2345},
        {"arctan(1000000*(t-1.2345))", 1, 2, 3, kZero, 1.2345},
        {"(t-1.3)^3", 0, 3, 6, kZero, 1.3},
        {"1000000*(t-1)", -3, 3, 4, kZero, 1},
        {"tan(t)", 1, 2, 4, kJump, PI / 2},
        {"1/(t-1)", 0, 3, 4, kJump, 1},
        {"1/(t-1)", 0, 3, 10, kJump, 1},
        {"", 0.25, 0.75, 4, kJump, 0.5},
        // f is undefined at -1, where arcsin meets the edge of its domain, and
        // tends to 1.18 from the right.
        {"arctan t+pi+(arcsin t* 0.75)", -1, -0.35, 4, kJump, -1},
        // Sloping sides on either side of a jump of 1.
        {"t-1.3+0.5*(t-1.3)/((t-1.3)^2)^0.5", 0, 3, 6, kJump, 1.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (*c.formula ? c.formula : "square wave") << " from " << c.t1 << " to "
                                          << c.t2 << " at accuracy " << c.accuracy);
        if (*c.formula) {
            const TypedFormula f = LexFormula(c.formula);
            ASSERT_TRUE(f.ok) << f.error;
            Use(f.tokens);
        } else {
            map.SetWave(WaveValues{});
        }
        const ZeroResult r = map.Bisection(c.t1, c.t2, c.accuracy, 100);
        const Point last = map.ZeroSequence().back();
        if (c.zero) {
            EXPECT_EQ(r.error, ZeroError::None);
            EXPECT_EQ(r.zero, std::optional<Point>(last));
        } else {
            EXPECT_FALSE(r.zero.has_value());
            EXPECT_EQ(r.error, ZeroError::SignChange);
            EXPECT_EQ(r.at, last);
        }
        EXPECT_NEAR(last.t, c.where, 2 * std::pow(10.0, -c.accuracy) * std::max(1.0, std::fabs(c.where)));
    }
}

TEST_F(ZeroFinding, BisectionWithoutUsableMidpointsHitsTheLimit) {
    // f is not a number everywhere between the ends: nothing is added.
    Use({T(), Op(LabelCode::Power), K(0.5), Op(LabelCode::Minus), K(1)});  // ends at -3 and -1
    EXPECT_FALSE(Found(map.Bisection(-3.0, -1.0, 4, 25)).has_value());
    EXPECT_EQ(error, ZeroError::IterationLimit);
    EXPECT_EQ(map.ZeroSequence().size(), 2u);
}

TEST_F(ZeroFinding, FixPointRuns) {
    struct Case {
        const char* what;
        TokenList f, g;
        double start;
        int niter;
        ZeroError error;
        std::size_t points;
        double last_t;
        double tol;
    };
    const Case cases[] = {
        {"2/t alternates",
         SquareMinusTwo(),
         {K(2), Op(LabelCode::Divide), T()},
         1.0,
         10,
         ZeroError::IterationLimit,
         11,
         1.0,
         0.0},
        {"(t+2/t)/2 converges",
         SquareMinusTwo(),
         {Op(LabelCode::LeftBracket), T(), Op(LabelCode::Plus), K(2), Op(LabelCode::Divide), T(),
          Op(LabelCode::RightBracket), Op(LabelCode::Divide), K(2)},
         1.0,
         100,
         ZeroError::None,
         0,
         std::sqrt(2.0),
         1e-9},
        {"t/2 converges to no zero of t-5",
         {T(), Op(LabelCode::Minus), K(5)},
         {T(), Op(LabelCode::Divide), K(2)},
         1.0,
         100,
         ZeroError::Inconsistent,
         32,
         std::ldexp(1.0, -31),
         0.0},
        {"t*1e60 diverges",
         {T(), Op(LabelCode::Minus), K(5)},
         {T(), Op(LabelCode::Times), K(1e60)},
         1.0,
         100,
         ZeroError::Diverging,
         3,
         1e120,
         1e106},
        {"g without a real value",
         {T(), Op(LabelCode::Minus), K(5)},
         {T(), Op(LabelCode::Power), K(0.5), Op(LabelCode::Minus), K(2)},
         1.0,
         100,
         ZeroError::Diverging,
         3,
         NAN,
         0.0},
        {"f without a real value at the fixed point",
         {T(), Op(LabelCode::Power), K(0.5)},
         {T(), Op(LabelCode::Divide), K(2), Op(LabelCode::Minus), K(1)},
         0.0,
         100,
         ZeroError::Inconsistent,
         0,
         -2.0,
         1e-4},
        // 1.5 + arctan(1e10 (t - 1.000005)) / pi: the first step and the third
        // pass the test, the second does not; the run stops after the third.
        {"passes need not be consecutive",
         {T(), Op(LabelCode::Minus), K(2)},
         {K(1.5), Op(LabelCode::Plus), K(1 / PI), Op(LabelCode::Times), Op(LabelCode::ArcTan),
          Op(LabelCode::LeftBracket), K(1e10), Op(LabelCode::Times), Op(LabelCode::LeftBracket), T(),
          Op(LabelCode::Minus), K(1.000005), Op(LabelCode::RightBracket), Op(LabelCode::RightBracket)},
         1.0,
         100,
         ZeroError::None,
         4,
         2.0,
         1e-9},
    };
    for (const Case& c : cases) {
        Use(c.f);
        error = ZeroError::None;
        const auto r = Found(map.FixPoint(c.start, c.g, 4, c.niter));
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(r.has_value(), c.error == ZeroError::None) << c.what;
        if (c.points) {
            EXPECT_EQ(map.ZeroSequence().size(), c.points) << c.what;
        }
        ASSERT_FALSE(map.ZeroSequence().empty());
        const Point last = map.ZeroSequence().back();
        if (std::isnan(c.last_t)) {
            EXPECT_TRUE(std::isnan(last.t)) << c.what;
        } else {
            EXPECT_NEAR(last.t, c.last_t, c.tol) << c.what;
        }
        if (r) {
            EXPECT_EQ(*r, last) << c.what;
        }
        // f is recorded at every iterate, g is not.
        EXPECT_EQ(map.ZeroSequence()[0].t, c.start) << c.what;
    }
}

TEST_F(ZeroFinding, FixPointAlternationRecordsBothValues) {
    Use(SquareMinusTwo());
    map.FixPoint(1.0, {K(2), Op(LabelCode::Divide), T()}, 4, 6);
    ExpectTimes({1, 2, 1, 2, 1, 2, 1}, 0.0);
    EXPECT_EQ(map.ZeroSequence()[1].y, 2.0);
    EXPECT_EQ(map.ZeroSequence()[2].y, -1.0);
}

TEST_F(ZeroFinding, EachRunStartsAFreshSequence) {
    Use(SquareMinusTwo());
    map.Newton(1.0, 4, 100);
    ASSERT_EQ(map.ZeroSequence().size(), 6u);
    map.Newton(0.0, 4, 100);
    EXPECT_EQ(map.ZeroSequence().size(), 1u);
}

}  // namespace
}  // namespace kurvelon
