// The teaching views on a recording drawing context: the paths of the zero
// finders, the cobweb, the table of the iterates and the plot of their
// steps, the error curve and the
// sample dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/convergencereport.h"
#include "app/iterpath.h"
#include "app/stepplot.h"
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
    // Numbered just above the axis (its tick labels are below it): the
    // first and the last always, the numbers between left out where they
    // would meet one (2 at x = 152 would touch 6 at 143 ... 151).
    EXPECT_TRUE(HasLabel(dc, "1"));
    EXPECT_TRUE(HasLabel(dc, "6"));
    for (const char* hidden : {"2", "3", "4", "5"}) EXPECT_FALSE(HasLabel(dc, hidden)) << hidden;
    EXPECT_EQ(dc.FindText("1")->y, 202 - 16 - 1);  // one text line up
    EXPECT_EQ(dc.FindText("6")->y, 202 - 16 - 1);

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

// The text boxes of the iterates' numbers in a recording, by its metric.
std::vector<Rect> NumberBoxes(const RecordingDC& dc) {
    std::vector<Rect> out;
    for (const auto& t : dc.texts)
        if (!t.text.empty() && std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            out.push_back({t.x, t.y, t.x + RecordingDC::kCharWidth * static_cast<int>(t.text.size()),
                           t.y + RecordingDC::kLineHeight});
    return out;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(ZeroPath, ADivergingRunStaysInsideThePlot) {
    // t^2 + 1 has no zero: Newton from 0.5 wanders off to |t| in the
    // hundreds and f in the ten thousands.
    SampledFunction map = MapOf("t^2+1");
    ASSERT_FALSE(map.Newton(0.5, 4, 100).zero);
    IterationPath path = MakeIterationPath(ZeroMethod::Newton, map.ZeroSequence(), ZeroSettings{}, false);
    path.current = 40;
    PlotGeometry g = Unit();
    g.pt1 = g.py1 = 30;  // a margin round the plot, which nothing may reach
    g.pt2 = g.py2 = 430;
    g.min_t = -2;
    g.max_t = 2;
    RecordingDC dc;
    PlotIterationPath(path, dc, g);
    const auto s = PathSegments(dc);
    ASSERT_GT(s.size(), 10u);
    for (const Segment& l : s) {
        EXPECT_TRUE(l.x1 >= g.pt1 && l.x1 <= g.pt2 && l.x2 >= g.pt1 && l.x2 <= g.pt2) << l.x1 << " " << l.x2;
        EXPECT_TRUE(l.y1 >= g.py1 && l.y1 <= g.py2 && l.y2 >= g.py1 && l.y2 <= g.py2) << l.y1 << " " << l.y2;
    }
    for (const auto& t : dc.texts) EXPECT_TRUE(t.x >= g.pt1 && t.x <= g.pt2) << t.text << " at " << t.x;
    for (const DrawCall& c : dc.calls) {
        if (c.kind != DrawCall::Ellipse) continue;
        EXPECT_TRUE(c.x1 >= g.pt1 - 5 && c.x2 <= g.pt2 + 5);
    }
}

TEST(ZeroPath, NumbersNeverOverlapAndKeepTheFirstTheLastAndTheCurrent) {
    // Newton on t^2 halves its way to 0 in over thirty steps, bisection on
    // t^2 - 2 closes in on 1.414 in about fifty: their numbers crowd
    // together.
    SampledFunction square = MapOf("t^2");
    ASSERT_TRUE(square.Newton(1.9, 4, 100).zero);
    SampledFunction two = MapOf("t^2-2");
    ASSERT_TRUE(two.Bisection(0, 4, 14, 100).zero);
    const struct Case {
        ZeroMethod method;
        const SampledFunction& map;
    } cases[] = {{ZeroMethod::Newton, square}, {ZeroMethod::Bisection, two}};
    for (const Case& c : cases) {
        IterationPath path = MakeIterationPath(c.method, c.map.ZeroSequence(), ZeroSettings{}, true);
        const int n = static_cast<int>(path.points.size());
        ASSERT_GT(n, 30);
        path.current = n / 2;
        // The found zero's label sits where the numbers would go.
        const Point& last = path.points.back();
        const Rect zero_label{TPix(Unit(), last.t) + 4, YPix(Unit(), last.y) - 34,
                              TPix(Unit(), last.t) + 4 + 18 * RecordingDC::kCharWidth, YPix(Unit(), last.y) - 18};
        RecordingDC dc;
        PlotIterationPath(path, dc, Unit(), {zero_label});
        const std::vector<Rect> boxes = NumberBoxes(dc);
        EXPECT_GE(boxes.size(), 4u);
        EXPECT_LT(boxes.size(), static_cast<std::size_t>(n) / 2);  // thinned out
        // Half a line apart at least, so that two never read as one number.
        const int gap = RecordingDC::kLineHeight / 2;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FALSE(Overlap(boxes[i], zero_label)) << dc.texts[i].text;
            const Rect room{boxes[i].left - gap, boxes[i].top, boxes[i].right + gap, boxes[i].bottom};
            for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(Overlap(room, boxes[j])) << i << " " << j;
        }
        for (const int k : {1, n, n / 2 + 1}) EXPECT_TRUE(HasLabel(dc, std::to_string(k))) << k;
    }
}

TEST(ZeroPath, OnlyAClickNearTheTAxisStartsASearch) {
    PlotGeometry g = Unit();
    g.pt1 = 30;
    g.pt2 = 430;
    const struct Case {
        int x, y;
        bool starts;
    } cases[] = {{200, 200, true},  {200, 204, true}, {200, 196, true}, {200, 205, false},
                 {200, 100, false}, {26, 200, true},  {25, 200, false}, {435, 200, false}};
    for (const Case& c : cases) EXPECT_EQ(NearTAxis(g, c.x, c.y), c.starts) << c.x << "," << c.y;
    // Without 0 in the y range the axis is the plot's bottom edge.
    g.min_y = 1;
    g.max_y = 5;
    EXPECT_TRUE(NearTAxis(g, 200, 400));
    EXPECT_FALSE(NearTAxis(g, 200, 300));
}

TEST(IterationTable, ColumnsCellsCopyTextAndTheSettledLine) {
    SampledFunction map = MapOf("t^2-2");
    ASSERT_TRUE(map.Newton(1, 4, 100).zero);
    const IterationTable t = MakeIterationTable(map.ZeroSequence(), 4, true);
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0], (IterationRow{"1", "1", "-1", "", "", ""}));
    EXPECT_EQ(t.rows[1], (IterationRow{"2", "1.5", "0.25", "0.5", "", ""}));
    EXPECT_EQ(t.rows[2], (IterationRow{"3", "1.416666666666667", "0.006944444444444642", "0.0833", "0.167", "1.97"}));
    EXPECT_EQ(t.rows[5][1], "1.414213562373095");
    EXPECT_EQ(t.settled, "Order of convergence: 2; zero t = 1.414 to 4 significant figures");
    // The cells are the batch tool's numbers.
    EXPECT_EQ(ConvergenceLine(3, map.ZeroSequence()[2], t.convergence.rows[2]),
              "(3," + t.rows[2][1] + "," + t.rows[2][2] + ")  step " + t.rows[2][3] + "  p " + t.rows[2][5]);

    const std::string heading =
        "k\tt_k\tf(t_k)\tstep\te_k/e_{k\u2212"
        "1}\tp_k\n";
    const std::string all = IterationTableText(t);
    EXPECT_EQ(all.rfind(heading + "1\t1\t-1\t\t\t\n2\t1.5\t0.25\t0.5\t\t\n3\t", 0), 0u) << all;
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 7);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\t'), 7 * 5);
    EXPECT_EQ(IterationTableText(t, {1, 5}), heading + "2\t1.5\t0.25\t0.5\t\t\n6\t1.414213562373095\t" + t.rows[5][2] +
                                                 "\t" + t.rows[5][3] + "\t" + t.rows[5][4] + "\t\n");

    // fix(t) = 1 + 1/t: linear, its rate |g'| = 0.382 from the mean of the
    // last step ratios, not the 0.369 of one step's e_(k+1) / e_k^p, and
    // the ratio column shows it too.
    SampledFunction golden = MapOf("t^2-t-1");
    TypedFormula g = LexFormula("1+1/t");
    ASSERT_TRUE(golden.FixPoint(1, g.tokens, 6, 100).zero);
    const IterationTable linear = MakeIterationTable(golden.ZeroSequence(), 6, true);
    EXPECT_EQ(linear.settled, "Order of convergence: 1, rate 0.382; zero t = 1.61803 to 6 significant figures");
    ASSERT_GT(linear.rows.size(), 8u);
    const std::string& ratio = linear.rows[linear.rows.size() - 3][4];
    EXPECT_NEAR(std::stod(ratio), 0.382, 0.01) << ratio;
    ASSERT_TRUE(golden.FixPoint(1, g.tokens, 2, 100).zero);
    EXPECT_EQ(MakeIterationTable(golden.ZeroSequence(), 2, true).settled,
              "Order of convergence: 1, rate 0.382; zero t = 1.6 to 2 significant figures");

    ASSERT_FALSE(map.Newton(0, 4, 100).zero);  // flat start: one iterate, no order
    const IterationTable flat = MakeIterationTable(map.ZeroSequence(), 4, false);
    EXPECT_EQ(flat.rows, (std::vector<IterationRow>{{"1", "0", "-2", "", "", ""}}));
    EXPECT_EQ(flat.settled, "no order: too few iterates; no zero found, last t = 0");
    EXPECT_TRUE(MakeIterationTable(PointList(), 4, false).rows.empty());
}

TEST(IterationTable, AZeroAtZeroByDecimalPlacesADivergedRunWithoutOrder) {
    // Newton on t^2 halves its way to 0: 4.7e-10 has no significant figures
    // worth telling at accuracy 4.
    SampledFunction square = MapOf("t^2");
    ASSERT_TRUE(square.Newton(1, 4, 100).zero);
    ASSERT_LT(std::fabs(square.ZeroSequence()[square.ZeroSequence().size() - 1].t), 1e-9);
    EXPECT_EQ(MakeIterationTable(square.ZeroSequence(), 4, true).settled,
              "Order of convergence: 1, rate 0.5; zero t = 0 to 4 decimal places");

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
        const std::string r = MakeIterationTable(seq, c.accuracy, true).settled;
        EXPECT_EQ(r.substr(r.size() - std::string(c.tail).size()), c.tail) << c.t;
    }

    // t^2 + 1 has no zero: Newton wanders for all 100 iterations; the table
    // has every iterate and no order.
    SampledFunction none = MapOf("t^2+1");
    ASSERT_FALSE(none.Newton(0.5, 4, 100).zero);
    const std::size_t n = none.ZeroSequence().size();
    ASSERT_GT(n, 20u);
    const IterationTable wander = MakeIterationTable(none.ZeroSequence(), 4, false);
    ASSERT_EQ(wander.rows.size(), n);
    EXPECT_EQ(wander.rows[0][1], "0.5");
    EXPECT_EQ(wander.rows[0][2], "1.25");
    EXPECT_EQ(wander.rows[n - 1][0], std::to_string(n));
    EXPECT_EQ(wander.settled.rfind("no order: the search diverged; no zero found, last t = ", 0), 0u) << wander.settled;
    EXPECT_EQ(wander.settled.find("rate"), std::string::npos);

    // Cut off while its steps still shrank: it stopped, it did not diverge.
    SampledFunction cut = MapOf("t^2-2");
    ASSERT_FALSE(cut.Newton(1, 14, 3).zero);
    EXPECT_EQ(MakeIterationTable(cut.ZeroSequence(), 14, false).settled,
              "no order: the search stopped before it converged; no zero found, last t = 1.4142156862745");
}

TEST(IterationTable, StepsPlottedOnALogScale) {
    // Linear convergence: log10|step| falls by log10(0.382) a step, a
    // straight line; Newton's falls ever faster.
    SampledFunction golden = MapOf("t^2-t-1");
    TypedFormula g = LexFormula("1+1/t");
    ASSERT_TRUE(golden.FixPoint(1, g.tokens, 10, 100).zero);
    const std::vector<StepPoint> linear = StepPoints(AnalyseConvergence(golden.ZeroSequence()));
    ASSERT_GT(linear.size(), 10u);
    EXPECT_EQ(linear[0].k, 2);
    for (std::size_t i = 4; i + 1 < linear.size(); ++i)
        EXPECT_NEAR(linear[i + 1].log_step - linear[i].log_step, std::log10(0.382), 0.01) << i;
    SampledFunction two = MapOf("t^2-2");
    ASSERT_TRUE(two.Newton(1, 14, 100).zero);
    const std::vector<StepPoint> quadratic = StepPoints(AnalyseConvergence(two.ZeroSequence()));
    ASSERT_GE(quadratic.size(), 4u);
    EXPECT_LT(quadratic[3].log_step - quadratic[2].log_step, 1.5 * (quadratic[2].log_step - quadratic[1].log_step));

    // Drawn: a joined line through every point, each marked, inside the
    // picture, under its title.
    const Convergence c = AnalyseConvergence(golden.ZeroSequence());
    RecordingDC dc;
    const Rect client{0, 0, 600, 400};
    DrawStepPlot(c, dc, client);
    EXPECT_TRUE(HasLabel(dc, kStepPlotTitle));
    int marks = 0;
    for (const DrawCall& call : dc.calls) marks += call.kind == DrawCall::Ellipse;
    EXPECT_EQ(marks, static_cast<int>(linear.size()));
    std::size_t joins = 0;
    for (const Segment& l : dc.segments)
        if (l.pen == Pen{2, kPathColour}) {
            ++joins;
            EXPECT_GT(l.x2, l.x1);
            EXPECT_GT(l.y2, l.y1);  // falling steps, down the picture
            EXPECT_TRUE(l.y1 >= 0 && l.y2 <= 400);
        }
    EXPECT_EQ(joins, linear.size() - 1);
    RecordingDC empty;
    DrawStepPlot(Convergence{}, empty, client);
    EXPECT_TRUE(HasLabel(empty, kStepPlotEmpty));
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
