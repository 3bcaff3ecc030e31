// The teaching views on a recording drawing context: the paths of the zero
// finders, the cobweb, the convergence report, the error curve and the
// sample dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/convergencereport.h"
#include "app/iterpath.h"
#include "app/teachcurves.h"
#include "engine/sampled_function.h"
#include "expr/formula.h"
#include "testing/recordingdc.h"

namespace kurvelon {
namespace {

using Segment = RecordingDC::Segment;
const Pen kPathPen{1, kPathColour};

SampledFunction MapOf(const std::string& formula) {
    SampledFunction map;
    TypedFormula f = LexFormula(formula);
    EXPECT_TRUE(f.ok) << formula;
    map.SetList(f.tokens, f.display);
    return map;
}

std::vector<Segment> PathSegments(const RecordingDC& dc) {
    std::vector<Segment> out;
    for (const Segment& s : dc.segments)
        if (s.pen == kPathPen) out.push_back(s);
    return out;
}

bool HasLabel(const RecordingDC& dc, const std::string& text) { return dc.FindText(text) != nullptr; }

// 100 pixels a unit both ways: t = 0 at x = 0, value 2 at y = 0.
PlotGeometry Unit() {
    PlotGeometry g;
    g.pt1 = 0;
    g.pt2 = 400;
    g.py1 = 0;
    g.py2 = 400;
    g.min_t = 0;
    g.max_t = 4;
    g.min_y = -2;
    g.max_y = 2;
    g.t_scale = g.y_scale = 100;
    return g;
}

TEST(ZeroPath, NewtonsStaircaseForTSquaredMinusTwo) {
    SampledFunction map = MapOf("t^2-2");
    ZeroSettings z;
    const ZeroResult r = map.Newton(1, 4, 100);
    ASSERT_TRUE(r.zero);
    IterationPath path = MakeIterationPath(ZeroMethod::Newton, map.ZeroSequence(), z, true);
    RecordingDC dc;
    PlotIterationPath(path, dc, Unit());
    const auto s = PathSegments(dc);
    // Up or down to f, then along the tangent to the axis (y = 200): six
    // iterates, so six verticals and five tangents.
    ASSERT_EQ(s.size(), 11u);
    const int want[][4] = {{100, 200, 100, 300},   // t = 1 down to f = -1
                           {100, 300, 150, 200},   // tangent to t = 1.5
                           {150, 200, 150, 175},   // up to f = 0.25
                           {150, 175, 142, 200}};  // tangent to t = 1.41667
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].x1, want[i][0]) << i;
        EXPECT_EQ(s[i].y1, want[i][1]) << i;
        EXPECT_EQ(s[i].x2, want[i][2]) << i;
        EXPECT_EQ(s[i].y2, want[i][3]) << i;
    }
    // Numbered just above the axis (its tick labels are below it); a number
    // that would overlap the last is left out.
    EXPECT_TRUE(HasLabel(dc, "1"));
    EXPECT_TRUE(HasLabel(dc, "2"));
    EXPECT_FALSE(HasLabel(dc, "3"));
    EXPECT_EQ(dc.FindText("1")->y, 202 - 16 - 1);  // one text line up

    // The iterate stepped to is ringed, and the readout names it.
    path.current = 1;
    RecordingDC marked;
    PlotIterationPath(path, marked, Unit());
    bool ringed = false;
    for (const DrawCall& c : marked.calls)
        ringed |= c.kind == DrawCall::Ellipse && c.x1 == 145 && c.x2 == 155 && c.y1 == 180 && c.y2 == 170;
    EXPECT_TRUE(ringed);
    EXPECT_EQ(IterateReadout(path, 1), "k = 2  t = 1.5  f(t) = 0.25");
    EXPECT_EQ(IterateReadout(path, 6), "");
}

TEST(ZeroPath, BisectionBracketsShrinkUnderTheAxis) {
    SampledFunction map = MapOf("t-1");
    ASSERT_TRUE(map.Bisection(0, 3, 4, 100).zero);
    const std::vector<Point> pts(map.ZeroSequence().begin(), map.ZeroSequence().end());
    const auto brackets = BisectionBrackets(pts);
    ASSERT_GE(brackets.size(), 4u);
    const double want[][2] = {{0, 3}, {0, 1.5}, {0.75, 1.5}, {0.75, 1.125}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(brackets[i].a, want[i][0]) << i;
        EXPECT_DOUBLE_EQ(brackets[i].b, want[i][1]) << i;
    }
    IterationPath path = MakeIterationPath(ZeroMethod::Bisection, map.ZeroSequence(), ZeroSettings{}, true);
    RecordingDC dc;
    PlotIterationPath(path, dc, Unit());
    // The first bracket: ends 3 pixels high, 6 pixels under the axis at 200.
    const auto s = PathSegments(dc);
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[0].x1, 0);
    EXPECT_EQ(s[0].y1, 203);
    EXPECT_EQ(s[0].y2, 206);
    EXPECT_EQ(s[1].x1, 0);
    EXPECT_EQ(s[1].x2, 300);
    EXPECT_EQ(s[1].y1, 206);
    EXPECT_EQ(s[3].y2, 212);  // the second row
    EXPECT_EQ(s[4].x2, 150);
}

TEST(ZeroPath, CobwebOfOnePlusOneOverT) {
    SampledFunction map = MapOf("t^2-t-1");
    ZeroSettings z;
    TypedFormula g = LexFormula("1+1/t");
    z.SetList(g.tokens, g.display);
    ASSERT_TRUE(map.FixPoint(-0.8, z.fix_tokens, 4, 100).zero);
    const IterationPath path = MakeIterationPath(ZeroMethod::FixPoint, map.ZeroSequence(), z, true);
    ASSERT_NEAR(path.points[2].t, -3.0, 1e-12);  // -0.8, -0.25, -3, 2/3, 2.5, ...

    double lo, hi;
    CobwebRange(path, lo, hi);
    EXPECT_LT(lo, -3.0);
    EXPECT_GT(hi, 2.5);

    // Nothing of the cobweb on the main graph.
    RecordingDC graph;
    PlotIterationPath(path, graph, Unit());
    EXPECT_TRUE(PathSegments(graph).empty());

    RecordingDC dc;
    DrawCobweb(path, dc, Rect{0, 0, 400, 400});
    const auto s = PathSegments(dc);
    ASSERT_EQ(s.size(), 2 * (path.points.size() - 1));
    // Vertical to the curve, then horizontal to the diagonal, by turns: up
    // from -0.8 to -0.25, right, down to -3, left, up to 2/3, right ...
    EXPECT_EQ(s[0].x1, s[0].x2);
    EXPECT_GT(s[0].y1, s[0].y2);
    EXPECT_EQ(s[1].y1, s[1].y2);
    EXPECT_LT(s[1].x1, s[1].x2);
    EXPECT_LT(s[2].y1, s[2].y2);
    EXPECT_GT(s[3].x1, s[3].x2);
    EXPECT_GT(s[4].y1, s[4].y2);
    // Every turn onto the diagonal lies on one straight line (y = t).
    auto on_line = [&](int i) {
        const Segment& a = s[1];
        const Segment& b = s[3];
        const double slope = double(b.y2 - a.y2) / (b.x2 - a.x2);
        return std::abs(a.y2 + slope * (s[i].x2 - a.x2) - s[i].y2) <= 1.5;
    };
    for (std::size_t i = 5; i < s.size(); i += 2) EXPECT_TRUE(on_line(static_cast<int>(i))) << i;
    EXPECT_NE(dc.FindText("y = fix(t) = 1+1/t"), nullptr);
    EXPECT_NE(dc.FindText("y = t"), nullptr);
}

TEST(ConvergenceReport, StepsOrdersAndTheSettledLine) {
    SampledFunction map = MapOf("t^2-2");
    ASSERT_TRUE(map.Newton(1, 4, 100).zero);
    const std::string text = ConvergenceReport(map.ZeroSequence(), 4, true);
    EXPECT_EQ(text.rfind("The sequence of values found was\n ( n,        t        ,        f(t)) \n(1,1,-1)\n"
                         "(2,1.5,0.25)  step 0.5\n(3,",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("  step 0.0833  p 1.97\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Order of convergence: 2; zero t = 1.414 to 4 significant figures");

    SampledFunction golden = MapOf("t^2-t-1");
    TypedFormula g = LexFormula("1+1/t");
    ASSERT_TRUE(golden.FixPoint(1, g.tokens, 6, 100).zero);
    const std::string linear = ConvergenceReport(golden.ZeroSequence(), 6, true);
    EXPECT_EQ(linear.substr(linear.rfind('\n') + 1),
              "Order of convergence: 1, rate 0.382; zero t = 1.61803 to 6 significant figures");

    // At accuracy 2 the rate is the mean of the last step ratios, not the
    // 0.369 of one step's e_(k+1) / e_k^p.
    ASSERT_TRUE(golden.FixPoint(1, g.tokens, 2, 100).zero);
    const std::string coarse = ConvergenceReport(golden.ZeroSequence(), 2, true);
    EXPECT_EQ(coarse.substr(coarse.rfind('\n') + 1),
              "Order of convergence: 1, rate 0.382; zero t = 1.6 to 2 significant figures");

    ASSERT_FALSE(map.Newton(0, 4, 100).zero);  // flat start: one iterate, no order
    EXPECT_EQ(ConvergenceReport(map.ZeroSequence(), 4, false),
              "The sequence of values found was\n ( n,        t        ,        f(t)) \n(1,0,-2)\n"
              "no order: too few iterates; no zero found, last t = 0");
}

TEST(ConvergenceReport, AZeroAtZeroByDecimalPlacesADivergedRunWithoutOrder) {
    // Newton on t^2 halves its way to 0: 4.7e-10 has no significant figures
    // worth telling at accuracy 4.
    SampledFunction square = MapOf("t^2");
    ASSERT_TRUE(square.Newton(1, 4, 100).zero);
    ASSERT_LT(std::fabs(square.ZeroSequence()[square.ZeroSequence().size() - 1].t), 1e-9);
    const std::string text = ConvergenceReport(square.ZeroSequence(), 4, true);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Order of convergence: 1, rate 0.5; zero t = 0 to 4 decimal places");

    const struct Case {
        double t;
        int accuracy;
        const char* tail;
    } near[] = {{0.00007, 4, "zero t = 0.0001 to 4 decimal places"},
                {-0.00003, 4, "zero t = 0 to 4 decimal places"},
                {0.0001, 4, "zero t = 0.0001 to 4 significant figures"},
                {0.0123, 1, "zero t = 0 to 1 decimal places"}};
    for (const Case& c : near) {
        PointList seq;
        seq.push_back(Point(c.t, 0));
        const std::string r = ConvergenceReport(seq, c.accuracy, true);
        EXPECT_EQ(r.substr(r.size() - std::string(c.tail).size()), c.tail) << c.t;
    }

    // t^2 + 1 has no zero: Newton wanders for all 100 iterations, and the
    // report shows every iterate and no order.
    SampledFunction none = MapOf("t^2+1");
    ASSERT_FALSE(none.Newton(0.5, 4, 100).zero);
    const std::size_t n = none.ZeroSequence().size();
    ASSERT_GT(n, 20u);
    const std::string wander = ConvergenceReport(none.ZeroSequence(), 4, false);
    EXPECT_EQ(std::count(wander.begin(), wander.end(), '\n'), static_cast<long>(n) + 2);
    EXPECT_NE(wander.find("\n(1,0.5,1.25)\n"), std::string::npos);
    const std::string last = wander.substr(wander.rfind('\n') + 1);
    EXPECT_EQ(last.rfind("no order: the search diverged; no zero found, last t = ", 0), 0u) << last;
    EXPECT_EQ(last.find("rate"), std::string::npos);

    // Cut off while its steps still shrank: it stopped, it did not diverge.
    SampledFunction cut = MapOf("t^2-2");
    ASSERT_FALSE(cut.Newton(1, 14, 3).zero);
    const std::string stopped = ConvergenceReport(cut.ZeroSequence(), 14, false);
    EXPECT_EQ(stopped.substr(stopped.rfind('\n') + 1),
              "no order: the search stopped before it converged; no zero found, last t = 1.4142156862745");
}

TEST(TeachingCurves, ErrorCurveMagnifiedWithItsLegendAndSampleDots) {
    EXPECT_EQ(ErrorMagnification(0.05, 2), 10.0);
    EXPECT_EQ(ErrorMagnification(0.0017, 2), 100.0);
    EXPECT_EQ(ErrorMagnification(3, 2), 1.0);
    EXPECT_EQ(ErrorMagnification(0, 2), 1.0);

    SampledFunction map = MapOf("sin(t)");
    Settings s;
    s.deriv_method = DerivativeMethod::Central;
    s.diff_error = true;
    s.show_samples = true;
    WaveValues w;
    PointList none;
    GraphScene scene{.map = map, .settings = s, .wave = w, .points = none, .pens = {}};
    RecordingDC dc;
    Draw(scene, Rect{0, 0, 640, 480}, dc);
    const Pen error_pen{2, kErrorColour};
    int error_lines = 0;
    for (const Segment& seg : dc.segments) error_lines += seg.pen == error_pen;
    // The curve of the 100 samples less its two one-sided ends (97 segments),
    // and the legend's line.
    EXPECT_EQ(error_lines, 97 + 1);
    const auto e = FindDifferenceError(map, DerivativeMethod::Central);
    ASSERT_TRUE(e);
    const double k = ErrorMagnification(e->largest, map.Limits().max_y - map.Limits().min_y);
    EXPECT_EQ(k, 100.0);
    EXPECT_NE(dc.FindText("error of the central difference x 100"), nullptr);
    EXPECT_NE(dc.FindText("largest 0.00167, order 2: half dt, 1/4 the error"), nullptr);
    // One dot per sample.
    int dots = 0;
    for (const DrawCall& c : dc.calls) dots += c.kind == DrawCall::Ellipse && c.x2 - c.x1 == 4;
    EXPECT_EQ(dots, map.NumSamples());

    // A wave has no exact derivative to compare with: no error curve.
    SampledFunction wave;
    wave.SetWave(WaveValues{});
    GraphScene wave_scene{.map = wave, .settings = s, .wave = w, .points = none, .pens = {}};
    RecordingDC wdc;
    Draw(wave_scene, Rect{0, 0, 640, 480}, wdc);
    for (const Segment& seg : wdc.segments) EXPECT_FALSE(seg.pen == error_pen);
}

}  // namespace
}  // namespace kurvelon
