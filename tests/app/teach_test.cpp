// The teaching views on a recording drawing context: the paths of the zero
// finders, the cobweb, the convergence report, the error curve and the
// sample dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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

SampledFunction MapOver(const std::string& formula, double min_t, double max_t, double t_inc) {
    SampledFunction map;
    map.SetTRange({min_t, max_t});
    map.SetInterval(t_inc);
    TypedFormula f = LexFormula(formula);
    EXPECT_TRUE(f.ok) << formula;
    map.SetList(f.tokens, f.display);
    map.CalcFunc();
    return map;
}

int SegmentsOf(const RecordingDC& dc, const Pen& pen) {
    return static_cast<int>(
        std::count_if(dc.segments.begin(), dc.segments.end(), [&](const Segment& s) { return s.pen == pen; }));
}

TEST(TeachingCurves, ErrorCurveOnItsOwnAxisWithTheMeasuredHalvingAndSampleDots) {
    const struct {
        double largest, limit;
    } limits[] = {{0.00167, 0.002}, {0.05, 0.05}, {3, 5}, {1, 1}, {1.2e-9, 2e-9}, {0.6, 1}, {0, 1}, {NAN, 1}};
    for (const auto& l : limits) EXPECT_DOUBLE_EQ(ErrorAxisLimit(l.largest), l.limit) << l.largest;

    SampledFunction map = MapOf("sin(t)");
    Settings s;
    s.deriv_method = DerivativeMethod::Central;
    s.diff_error = true;
    s.show_samples = true;
    WaveValues w;
    PointList none;
    GraphScene scene{.map = map, .settings = s, .wave = w, .points = none, .pens = {}};
    RecordingDC dc;
    const Rect client{0, 0, 640, 480};
    Draw(scene, client, dc);
    const Pen error_pen{2, kErrorColour};
    // The curve of the 100 samples less its two one-sided ends (97 segments),
    // and the legend's line.
    EXPECT_EQ(SegmentsOf(dc, error_pen), 97 + 1);
    EXPECT_NE(dc.FindText("error of the central difference, right axis"), nullptr);
    // Halving 0.1 quarters the central difference's error, as measured.
    EXPECT_NE(dc.FindText("largest 0.00167; half dt: error / 4 (order 2)"), nullptr);
    // Its axis at the right edge of the plot, -0.002 ... 0.002, in its colour.
    const PlotGeometry g = GetScaleAndLimits(client, map);
    const Pen axis_pen{1, kErrorColour};
    bool axis = false;
    for (const Segment& seg : dc.segments)
        axis |= seg.pen == axis_pen && seg.x1 == g.pt2 && seg.x2 == g.pt2 && seg.y1 == g.py1 && seg.y2 == g.py2;
    EXPECT_TRUE(axis);
    for (const char* label : {"-0.002", "0", "0.002"}) {
        const auto* t = dc.FindText(label);
        ASSERT_NE(t, nullptr) << label;
    }
    const auto* top = dc.FindText("0.002");
    EXPECT_GT(top->x, g.pt2);
    EXPECT_NEAR(top->y + RecordingDC::kLineHeight / 2, g.py1, 1);
    // One dot per sample.
    int dots = 0;
    for (const DrawCall& c : dc.calls) dots += c.kind == DrawCall::Ellipse && c.x2 - c.x1 == 4;
    EXPECT_EQ(dots, map.NumSamples());

    // sin on 1 ... 1.01 with its y axis fitted: the range excludes 0, the
    // error curve shows all the same, on its axis; forward differences halve.
    SampledFunction narrow = MapOver("sin(t)", 1, 1.01, 0.0001);
    narrow.SetYRange({0.84, 0.85});
    Settings f = s;
    f.deriv_method = DerivativeMethod::Forward;
    f.show_samples = false;
    GraphScene narrow_scene{.map = narrow, .settings = f, .wave = w, .points = none, .pens = {}};
    RecordingDC ndc;
    Draw(narrow_scene, client, ndc);
    EXPECT_GT(SegmentsOf(ndc, error_pen), 90);
    const auto e = FindDifferenceError(narrow, DerivativeMethod::Forward);
    ASSERT_TRUE(e && e->halving_ratio);
    EXPECT_NEAR(*e->halving_ratio, 2.0, 0.01);
    EXPECT_NE(ndc.FindText(ErrorLegendLine2(*e)), nullptr);
    EXPECT_NE(ErrorLegendLine2(*e).find("; half dt: error / 2 (order 1)"), std::string::npos) << ErrorLegendLine2(*e);

    // Where rounding rules (central differences every 1e-7), halving the
    // interval does not quarter the error: the legend says what it measured
    // and names no order.
    SampledFunction fine = MapOver("sin(t)", 1, 1.0001, 1e-7);
    const auto r = FindDifferenceError(fine, DerivativeMethod::Central);
    ASSERT_TRUE(r && r->halving_ratio);
    EXPECT_LT(*r->halving_ratio, 1.5);
    const std::string rounding = ErrorLegendLine2(*r);
    EXPECT_EQ(rounding.find("order"), std::string::npos) << rounding;
    EXPECT_NE(rounding.find("; half dt: error "), std::string::npos) << rounding;

    // A wave has no exact derivative to compare with: no error curve.
    SampledFunction wave;
    wave.SetWave(WaveValues{});
    GraphScene wave_scene{.map = wave, .settings = s, .wave = w, .points = none, .pens = {}};
    RecordingDC wdc;
    Draw(wave_scene, client, wdc);
    EXPECT_EQ(SegmentsOf(wdc, error_pen), 0);
    EXPECT_EQ(SegmentsOf(wdc, axis_pen), 0);
}

// sin(2 pi 9 t) every 0.1: the true curve, one value per pixel column of the
// sampled range, in its light colour under the samples' curve and dots.
TEST(TeachingCurves, TheTrueCurveBehindTheSamples) {
    SampledFunction map = MapOf("sin(2*pi*9*t)");
    // The samples reach only +-0.951: the y axis is widened so that the
    // true curve's crests lie inside it.
    map.SetYRange({-1.2, 1.2});
    Settings s;
    s.derivative = false;
    s.show_samples = true;
    s.true_curve = true;
    WaveValues w;
    PointList none;
    GraphScene scene{.map = map, .settings = s, .wave = w, .points = none, .pens = {}};
    const Rect client{0, 0, 640, 480};
    RecordingDC dc;
    Draw(scene, client, dc);
    const PlotGeometry g = GetScaleAndLimits(client, map);
    const Pen light{1, kTrueCurveColour};
    std::vector<Segment> curve;
    for (const Segment& seg : dc.segments)
        if (seg.pen == light) curve.push_back(seg);
    const int first = TPix(g, map.Times().front()), last = TPix(g, map.Times()[map.NumSamples() - 1]);
    ASSERT_EQ(static_cast<int>(curve.size()), last - first);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const Segment& seg = curve[i];
        EXPECT_EQ(seg.x1, first + static_cast<int>(i));
        EXPECT_EQ(seg.x2, seg.x1 + 1);
        // The end columns take the end samples' times.
        const double t =
            std::clamp(g.min_t + (seg.x2 - g.pt1) / g.t_scale, map.Times().front(), map.Times()[map.NumSamples() - 1]);
        EXPECT_EQ(seg.y2, YPix(g, std::sin(2 * std::numbers::pi * 9 * t))) << t;
    }
    // It swings at 9 Hz where the samples draw a slow sine: across the plot
    // it turns far more often than the samples' curve.
    auto turns = [](const std::vector<Segment>& segs) {
        int n = 0;
        for (std::size_t i = 1; i < segs.size(); ++i)
            n += (segs[i].y2 - segs[i].y1) * (segs[i - 1].y2 - segs[i - 1].y1) < 0;
        return n;
    };
    std::vector<Segment> sampled;
    for (const Segment& seg : dc.segments)
        if (seg.pen == scene.pens.function) sampled.push_back(seg);
    EXPECT_GT(turns(curve), 5 * turns(sampled));
    // Drawn first: the samples' curve and dots come after it.
    std::size_t light_at = dc.calls.size(), function_at = 0, dot_at = 0;
    for (std::size_t i = 0; i < dc.calls.size(); ++i) {
        const DrawCall& c = dc.calls[i];
        if (c.kind == DrawCall::Pen && c.pen == light && light_at == dc.calls.size()) light_at = i;
        if (c.kind == DrawCall::Pen && c.pen == scene.pens.function) function_at = i;
        if (c.kind == DrawCall::Ellipse) dot_at = i;
    }
    EXPECT_LT(light_at, function_at);
    EXPECT_LT(light_at, dot_at);

    // Off by default, and nothing to draw for a function without a formula.
    RecordingDC off;
    Settings plain = s;
    plain.true_curve = Settings{}.true_curve;
    GraphScene plain_scene{.map = map, .settings = plain, .wave = w, .points = none, .pens = {}};
    Draw(plain_scene, client, off);
    EXPECT_EQ(SegmentsOf(off, light), 0);
    SampledFunction points;
    points.DefineFunc(std::vector<double>{0, 1, 2}, std::vector<double>{1, 0, 1});
    GraphScene point_scene{.map = points, .settings = s, .wave = w, .points = none, .pens = {}};
    RecordingDC pdc;
    Draw(point_scene, client, pdc);
    EXPECT_EQ(SegmentsOf(pdc, light), 0);
}

}  // namespace
}  // namespace kurvelon
