/*
 * Draws into a RecordingDC, which keeps the calls instead of painting, and compares pixels, pens
 * and order with values worked out by hand. Ranges and samples in a SampledFunction go through
 * GetScaleAndLimits to a PlotGeometry, and from there through pix to coordinates. The fixture
 * holds the parts of a scene, which Scene bundles for Draw; the tests change those parts first and
 * then draw. On the fixture's 640 x 480 area the plot spans x 48 to 592 and y 108 to 372. A
 * recording grows with each drawing, so a test that draws again must first replace dc.
 */
#include "app/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "testing/recordingdc.h"

namespace kurvelon {
namespace {

// NaN is unequal even to itself, so the tests use it as input and never as an expected value for
// an equality check.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A pen is its width and its colour, and the helpers below tell lines apart by comparing both. The
// two grid pens differ in width alone.
const Pen kAxisPen{2, kAxisColour};
const Pen kFatGrid{2, kGridColour};
const Pen kThinGrid{1, kGridColour};

using Segment = RecordingDC::Segment;

// The direction counts: a line drawn from the other end is not found. Expected segments therefore
// have to be given in the order in which they are drawn.
bool HasSegment(const RecordingDC& dc, int x1, int y1, int x2, int y2, const Pen& pen) {
    for (const Segment& s : dc.segments)
        if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2 && s.pen == pen) return true;
    return false;
}

bool HasText(const RecordingDC& dc, int x, int y, const std::string& text) {
    for (const auto& t : dc.texts)
        if (t.x == x && t.y == y && t.text == text) return true;
    return false;
}

// The comparison yields a bool that is added as 0 or 1. Counting by pen separates curves only as
// long as their pens differ.
int CountSegments(const RecordingDC& dc, const Pen& pen) {
    int n = 0;
    for (const Segment& s : dc.segments) n += s.pen == pen;
    return n;
}

int CountCalls(const RecordingDC& dc, DrawCall::Kind kind) {
    int n = 0;
    for (const DrawCall& c : dc.calls) n += c.kind == kind;
    return n;
}

// The main window's picture of a sampled function on a 640 x 480 client area
// with the default ranges (t -5 ... 5, y -1 ... 1).
class GraphTest : public ::testing::Test {
protected:
    SampledFunction map;
    Settings settings;
    WaveValues wave;
    PointList points;
    // Keeps what was drawn until a test assigns a new RecordingDC.
    RecordingDC dc;
    Rect rect{0, 0, 640, 480};
    int mode = MODE_NONE;
    Point tangentPoint;
    // Null means that there is no tangent. Tests that want one let this point to tangentPoint, so
    // a later change of that member moves the tangent as well.
    const Point* tangent = nullptr;
    double gradient = 0.0;

    // sin(t) sampled every 0.1 over the t range, with its derivative and an
    // integral.
    void DefineSine() {
        SetFunction({Labels(LabelCode::Sin, 0, 3), Labels(LabelCode::T, 0, 1)}, "sin(t)");
        // The values come from std::sin and not from the token list, so these tests do not depend
        // on how formulas are evaluated.
        SetSamples([](double t) { return std::sin(t); });
        std::vector<double> d, i;
        for (double t : map.Times()) {
            d.push_back(std::cos(t));
            i.push_back(-std::cos(t));
        }
        ReplaceCurves(std::move(d), std::move(i));
    }
    // The keypad function, its y limits kept as they were.
    void SetFunction(TokenList tokens, const std::string& name) {
        // The limits are copied before SetList, so that the y range a test has chosen is still
        // there afterwards.
        const Ranges before = map.Limits();
        map.SetList(std::move(tokens), name);
        map.SetYRange({before.min_y, before.max_y});
    }
    // Samples of f every 0.1 over the map's t range, both ends included
    // (f's values only; the derivative and integral stay).
    template <class F>
    void SetSamples(F f) {
        std::vector<double> t, y;
        // With the defaults this is lround(10 / 0.1) + 1 = 101. Rounding matters because the
        // quotient may come out just below a whole number, and truncating would then lose the last
        // sample.
        const int n = static_cast<int>(std::lround((map.Limits().max_t - map.Limits().min_t) / map.Limits().t_inc)) + 1;
        for (int i = 0; i < n; ++i) {
            // The time is computed from the index and not by adding up t_inc, so rounding errors
            // do not pile up towards the end of the range.
            t.push_back(map.Limits().min_t + i * map.Limits().t_inc);
            y.push_back(f(t.back()));
        }
        // The derivative and integral are passed as copies because the accessors give views of the
        // arrays that this call is about to replace.
        map.ReplaceSamplesForTest(std::move(t), std::move(y), Copy(map.DerivativeValues()), Copy(map.IntegralValues()));
    }
    void ReplaceTimes(std::vector<double> t) {
        map.ReplaceSamplesForTest(std::move(t), Copy(map.Values()), Copy(map.DerivativeValues()),
                                  Copy(map.IntegralValues()));
    }
    void ReplaceCurves(std::vector<double> d, std::vector<double> i) {
        map.ReplaceSamplesForTest(Copy(map.Times()), Copy(map.Values()), std::move(d), std::move(i));
    }
    // Turns a view into a vector of its own, which stays valid while the map exchanges its arrays.
    static std::vector<double> Copy(std::span<const double> v) { return {v.begin(), v.end()}; }
    // The pens are left at their defaults, so the tests can take the expected ones from a fresh
    // GraphPens.
    GraphScene Scene() const {
        return GraphScene{.map = map,
                          .settings = settings,
                          .wave = wave,
                          .points = points,
                          .mode = mode,
                          .tangent = tangent,
                          .tangentGradient = gradient,
                          .pens = {}};
    }
    // Does not empty dc, so two calls in a row leave both pictures in one recording.
    void DrawScene() { Draw(Scene(), rect, dc); }
    PlotGeometry Geometry() const { return GetScaleAndLimits(rect, map); }
};

// Adding a half and cutting towards zero rounds negative values differently from positive ones:
// 2.49 becomes 2.99 and then 2, but -2.7 becomes -2.2 and then -2. The limits are applied before
// the half is added, so the lower one ends at -999999.5 and gives -999999, while the upper one
// gives 1000000.
TEST(Pix, AddsAHalfTruncatesTowardZeroAndClamps) {
    const struct {
        double v;
        int expected;
    } cases[] = {
        {0.4, 0},         {0.5, 1},          {2.49, 2},      {-0.4, 0},       {-0.6, 0}, {-2.7, -2},
        {1e300, 1000000}, {-1e300, -999999}, {Inf, 1000000}, {-Inf, -999999}, {NaN, 0},  {3e9, 1000000},
    };
    for (const auto& c : cases) EXPECT_EQ(pix(c.v), c.expected) << c.v;
}

TEST_F(GraphTest, GeometryDependsOnlyOnWidthAndHeight) {
    const struct {
        Rect r;
        int pt1, pt2, py1, py2;
        // A scale is pixels per unit: 592 - 48 = 544 pixels for 10 units of t give 54.4, and 372 -
        // 108 = 264 pixels for 2 units of y give 132. The second rectangle has the same size at
        // another place and must give the same numbers.
        double t_scale, y_scale;
    } cases[] = {
        {{0, 0, 640, 480}, 48, 592, 108, 372, 54.4, 132},
        {{100, 50, 740, 530}, 48, 592, 108, 372, 54.4, 132},
        {{0, 0, 410, 210}, 30, 380, 47, 163, 35, 58},
    };
    for (const auto& c : cases) {
        const PlotGeometry g = GetScaleAndLimits(c.r, map);
        EXPECT_EQ(g.pt1, c.pt1);
        EXPECT_EQ(g.pt2, c.pt2);
        EXPECT_EQ(g.py1, c.py1);
        EXPECT_EQ(g.py2, c.py2);
        EXPECT_DOUBLE_EQ(g.t_scale, c.t_scale);
        EXPECT_DOUBLE_EQ(g.y_scale, c.y_scale);
        EXPECT_EQ(g.min_t, -5);
        EXPECT_EQ(g.max_t, 5);
        EXPECT_EQ(g.min_y, -1);
        EXPECT_EQ(g.max_y, 1);
    }
}

TEST_F(GraphTest, DefaultRangesDrawAxesAndLabelledTicks) {
    DefineSine();
    DrawScene();
    EXPECT_TRUE(HasSegment(dc, 48, 240, 592, 240, kAxisPen));
    EXPECT_TRUE(HasSegment(dc, 320, 108, 320, 372, kAxisPen));

    // Each unit of t is 54.4 pixels wide, so t = -4 lies at 102.4 and is drawn at 102, and t = -3
    // lies at 156.8 and is drawn at 157. A spacing rounded once to 54 would drift away from these.
    const int tick_x[] = {48, 102, 157, 211, 266, 320, 374, 429, 483, 538, 592};
    for (int i = 0; i < 11; ++i) {
        const std::string label = cformat_int("%d", i - 5);
        EXPECT_TRUE(HasSegment(dc, tick_x[i], 240, tick_x[i], 245, kAxisPen)) << label;
        EXPECT_TRUE(HasText(dc, tick_x[i] - 5, 245, label)) << label;
    }
    // One unit of y is 132 pixels, counted upwards from 372. The ticks point left from the axis,
    // and the label starts 25 pixels left of it and 10 above the tick.
    const struct {
        int y;
        const char* label;
    } yticks[] = {{372, "-1"}, {240, "0"}, {108, "1"}};
    for (const auto& t : yticks) {
        EXPECT_TRUE(HasSegment(dc, 320, t.y, 315, t.y, kAxisPen)) << t.label;
        EXPECT_TRUE(HasText(dc, 295, t.y - 10, t.label)) << t.label;
    }
    // Exactly these ticks: 11 on the t axis, 3 on the y axis, no more.
    EXPECT_EQ(CountSegments(dc, kAxisPen), 2 + 11 + 3);
    // No grid unless asked for.
    EXPECT_EQ(CountSegments(dc, kFatGrid) + CountSegments(dc, kThinGrid), 0);
}

TEST_F(GraphTest, AxisCrossesAtZeroOrRunsAlongTheLowerLimit) {
    const struct {
        double min_t, max_t, min_y, max_y;
        // The columns of the vertical and the horizontal axis. An axis passes through 0 if 0 lies
        // strictly between the limits; otherwise it runs along the lower limit, at x 48 or y 372.
        int taxis, yaxis;
    } cases[] = {
        {-5, 5, -1, 1, 320, 240},    {2, 7, -1, 1, 48, 240},  // t range without 0: left edge
        {-5, 5, 0.5, 3.2, 320, 372},                          // y range without 0: bottom edge
        {-7, -2, -3, -1, 48, 372},                            // both negative
        {0, 10, 0, 2, 48, 372},                               // 0 at the lower end is not inside
    };
    for (const auto& c : cases) {
        // The ranges have to be set before DefineSine, because the sample times are taken from the
        // map's limits.
        map.SetTRange({c.min_t, c.max_t});
        map.SetYRange({c.min_y, c.max_y});
        DefineSine();
        dc = RecordingDC();
        DrawScene();
        EXPECT_TRUE(HasSegment(dc, 48, c.yaxis, 592, c.yaxis, kAxisPen)) << c.min_t << " " << c.min_y;
        EXPECT_TRUE(HasSegment(dc, c.taxis, 108, c.taxis, 372, kAxisPen)) << c.min_t << " " << c.min_y;
    }
}

// The y labels as drawn beside a vertical axis at x = taxis: (pixel row of
// the tick, text), from the bottom up.
std::vector<std::pair<int, std::string>> YLabels(const RecordingDC& dc, int taxis = 320) {
    // Undoes the offsets used for drawing: the text stands 25 pixels left of the axis and 10 above
    // its tick. The order is that of the recording, which runs from the lowest mark upwards.
    std::vector<std::pair<int, std::string>> out;
    for (const auto& t : dc.texts)
        if (t.x == taxis - 25) out.push_back({t.y + 10, t.text});
    return out;
}

TEST_F(GraphTest, MarksOutsideTheRangeAreLeftOut) {
    // GetMinMax's marks for 0.5 ... 3.2 are 0 ... 3 and for -3.7 ... -1.2
    // are -3 ... -1: the 0 below and the -1 above the plot are not drawn.
    const struct {
        // For 0.5 to 3.2 one unit is 264 / 2.7 = 97.8 pixels. The mark 1 lies 2.2 units below the
        // top, at 108 + 215.1 = 323.1, and so in row 323.
        double min_y, max_y;
        std::vector<std::pair<int, std::string>> labels;
    } cases[] = {
        // tick v at pix(108 + (max_y - v) * 264 / (max_y - min_y)).
        {0.5, 3.2, {{323, "1"}, {225, "2"}, {128, "3"}}},
        {-3.7, -1.2, {{298, "-3"}, {192, "-2"}}},
    };
    for (const auto& c : cases) {
        map.SetYRange({c.min_y, c.max_y});
        DefineSine();
        dc = RecordingDC();
        DrawScene();
        EXPECT_EQ(YLabels(dc), c.labels) << c.min_y;
        for (const auto& [y, label] : c.labels) EXPECT_TRUE(HasSegment(dc, 320, y, 315, y, kAxisPen)) << label;
        // Only the two axes and the ticks on the axis.
        EXPECT_EQ(CountSegments(dc, kAxisPen), 2 + 11 + static_cast<int>(c.labels.size())) << c.min_y;
    }
}

TEST_F(GraphTest, EveryLabelLiesOnItsAxis) {
    // A 1e-5 sine and its derivative (marks 1e-6 apart), a t range of
    // 1 ... 16 (GetMinMax: 0 and 10), a y range of 1e-7 (GetMinMax: none)
    // and one of 1e-12 of its magnitude.
    const struct {
        // The last case needs more digits than the six of plain %g, with which both of its labels
        // would read "1". The case 1 to 16 needs a step of 5 to get more than one label.
        double min_t, max_t, min_y, max_y;
        std::vector<std::string> t_labels, y_labels;
    } cases[] = {
        {-5,
         5,
         -1e-5,
         1e-5,
         {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"},
         {"-1e-05", "-9e-06", "-8e-06", "-7e-06", "-6e-06", "-5e-06", "-4e-06", "-3e-06", "-2e-06", "-1e-06", "0",
          "1e-06",  "2e-06",  "3e-06",  "4e-06",  "5e-06",  "6e-06",  "7e-06",  "8e-06",  "9e-06",  "1e-05"}},
        {1, 16, -1, 1, {"5", "10", "15"}, {"-1", "0", "1"}},
        {-5, 5, -1e-7, 1e-7, {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}, {"-1e-07", "0", "1e-07"}},
        {-5, 5, 2.5e-9, 3.4e-9, {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}, {"2.5e-09", "3e-09"}},
        {-5, 5, 1, 1 + 1e-12, {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}, {"1", "1.000000000001"}},
    };
    for (const auto& c : cases) {
        // A new map for each case, so no range or sample of the case before is left. Limits that
        // are not named keep their defaults.
        map = SampledFunction({.min_t = c.min_t, .max_t = c.max_t, .min_y = c.min_y, .max_y = c.max_y});
        DefineSine();
        dc = RecordingDC();
        DrawScene();
        const PlotGeometry g = Geometry();
        // Repeats the rule for placing an axis, since the labels are looked up by their distance
        // from it: through 0 if that lies strictly inside, else along the lower limit.
        const int taxis = TPix(g, c.min_t < 0 && 0 < c.max_t ? 0.0 : c.min_t);
        const int yaxis = YPix(g, c.min_y < 0 && 0 < c.max_y ? 0.0 : c.min_y);
        std::vector<std::string> t_labels, y_labels;
        for (const auto& [y, text] : YLabels(dc, taxis)) {
            EXPECT_GE(y, g.py1) << text;
            EXPECT_LE(y, g.py2) << text;
            y_labels.push_back(text);
        }
        // Labels of the t axis stand 5 pixels below it and begin 5 pixels left of their tick, so
        // the row picks them out and x + 5 is the tick itself.
        for (const auto& t : dc.texts)
            if (t.y == yaxis + 5) {
                EXPECT_GE(t.x + 5, g.pt1) << t.text;
                EXPECT_LE(t.x + 5, g.pt2) << t.text;
                t_labels.push_back(t.text);
            }
        EXPECT_EQ(t_labels, c.t_labels) << c.min_t;
        EXPECT_EQ(y_labels, c.y_labels) << c.min_y;
    }
}

TEST_F(GraphTest, GridOfASmallRangeStaysInsideThePlot) {
    // The grid's loops once ran 0.0001 past the range: far beyond a narrow one.
    for (const double half : {1e-5, 1e-7, 1e-12}) {
        // Only y is narrowed. The t range keeps its default, so the vertical grid lines stay as
        // usual and are passed over below.
        map = SampledFunction({.min_y = -half, .max_y = half});
        DefineSine();
        settings.grid = true;
        dc = RecordingDC();
        DrawScene();
        const PlotGeometry g = Geometry();
        // Counts the horizontal grid lines that were looked at; without a minimum the test would
        // also pass if no grid had been drawn at all.
        int horizontal = 0;
        for (const Segment& s : dc.segments)
            if ((s.pen == kFatGrid || s.pen == kThinGrid) && s.y1 == s.y2) {
                ++horizontal;
                EXPECT_GE(s.y1, g.py1) << half;
                EXPECT_LE(s.y1, g.py2) << half;
            }
        EXPECT_GE(horizontal, 3) << half;
    }
}

TEST(ChooseTicks, AtLeastTwoDistinctLabelsOnEveryRange) {
    // Magnitudes from 1e-300 to 1e300, widths from the whole magnitude down
    // to 1e-12 of it, ranges across zero, beside it and far from it.
    int ranges = 0;
    // 41 exponents, 6 widths and 5 places make 1230 ranges.
    for (int e = -300; e <= 300; e += 15)
        for (const double rel : {1.0, 0.37, 1e-3, 3.3e-7, 1e-9, 1e-12})
            for (const double where : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
                const double mag = std::pow(10.0, e) * 3.7;
                const double width = mag * rel;
                // With a negative place the range starts there and grows upwards; otherwise it
                // ends there. A place of 0.5 with the full width gives -0.5 to 0.5 times the
                // magnitude, which crosses zero, while a place of 1 with a small width lies far
                // from it.
                const double lo = where * mag - (where < 0 ? 0 : width);
                const double hi = lo + width;
                // Skips a range whose width was lost in rounding. The count after the loops makes
                // sure that this stays the exception.
                if (!(hi > lo)) continue;
                ++ranges;
                const AxisTicks ticks = ChooseTicks(lo, hi);
                ASSERT_GE(ticks.marks.size(), 2u) << lo << " " << hi;
                std::vector<std::string> labels;
                for (std::size_t i = 0; i < ticks.marks.size(); ++i) {
                    const double m = ticks.marks[i];
                    EXPECT_GE(m, lo) << lo << " " << hi;
                    EXPECT_LE(m, hi) << lo << " " << hi;
                    labels.push_back(TickLabel(ticks, m));
                    // Comparing with the mark before is enough: it shows that the marks rise
                    // strictly and that two neighbours can be told apart by their labels.
                    if (i > 0) {
                        EXPECT_GT(m, ticks.marks[i - 1]);
                        EXPECT_NE(labels[i], labels[i - 1]) << lo << " " << hi;
                    }
                }
                // Few enough to be read side by side.
                EXPECT_LE(ticks.marks.size(), 21u) << lo << " " << hi;
            }
    EXPECT_GT(ranges, 1000);
}

TEST(ChooseTicks, KeepsGetMinMaxsMarksAndPercentGWhereTwoLieOnTheAxis) {
    const struct {
        double min_in, max_in;
        std::vector<double> marks;
        // Where two of GetMinMax's marks lie on the axis, they are kept, as 0 and 100 for -2 to
        // 100. For 1000 to 1001 it offers just 1000, so a step of 1 is chosen; for 3e8 to 5e8 its
        // capped marks lie below the axis altogether.
        double interval;
        std::vector<std::string> labels;
    } cases[] = {
        {-1, 1, {-1, 0, 1}, 1, {"-1", "0", "1"}},
        {0.01, 0.02, {0.01, 0.02}, 0.01, {"0.01", "0.02"}},
        {-2, 100, {0, 100}, 100, {"0", "100"}},
        {0, 5e8, {0, 1e8}, 1e8, {"0", "1e+08"}},
        {-0.3,
         0.25,
         {-0.2, -0.1, 0, 0.1, 0.2},
         0.1,
         {"-0.2", "-0.1", "0", "0.1", "0.2"}},  // -0.3 / 0.1 truncates to -2
        // Too few on the axis: a finer step.
        {1000, 1001, {1000, 1001}, 1, {"1000", "1001"}},
        {123456.1,
         123456.9,
         {123456.2, 123456.4, 123456.6, 123456.8},
         0.2,
         {"123456.2", "123456.4", "123456.6", "123456.8"}},
        {3e8, 5e8, {3e8, 4e8, 5e8}, 1e8, {"3e+08", "4e+08", "5e+08"}},
    };
    for (const auto& c : cases) {
        const AxisTicks ticks = ChooseTicks(c.min_in, c.max_in);
        // An ASSERT, because the loop reads ticks.marks by the index of the expected list.
        ASSERT_EQ(ticks.marks.size(), c.marks.size()) << c.min_in;
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            // The tolerance is relative, so it is 0 for an expected mark of 0, which must then be
            // met exactly.
            EXPECT_NEAR(ticks.marks[i], c.marks[i], 1e-9 * std::fabs(c.marks[i])) << c.min_in;
            labels.push_back(TickLabel(ticks, ticks.marks[i]));
        }
        EXPECT_EQ(labels, c.labels) << c.min_in;
        EXPECT_DOUBLE_EQ(ticks.interval, c.interval) << c.min_in;
    }
}

// A position is count * interval + min_mark, worked out from the count and not by repeated adding,
// so the error does not grow from tick to tick. A result as small as 1e-10 becomes 0, while 2e-9
// is kept.
TEST(TickPosition, IsComputedAfreshAndSnapsTinyValuesToZero) {
    const struct {
        int count;
        double interval, min_mark, expected;
    } cases[] = {
        {3, 0.1, -0.3, 0.0},  // 3 * 0.1 - 0.3 is 5.55e-17 in doubles
        {1, 1e-10, 0.0, 0.0},
        {1, 2e-9, 0.0, 2e-9},  // beyond the snap
        {2, 0.5, -0.3, 0.7},
    };
    for (const auto& c : cases) EXPECT_EQ(TickPosition(c.count, c.interval, c.min_mark), c.expected) << c.count;
    // Shows that the snap is needed: without it %g would print the tiny remainder of 3 * 0.1 - 0.3
    // as the label.
    EXPECT_NE(cformat("%g", 3 * 0.1 - 0.3), "0");
    EXPECT_EQ(cformat("%g", TickPosition(3, 0.1, -0.3)), "0");
}

TEST(GetMinMax, ChoosesMarksAndInterval) {
    const struct {
        // The outer marks are the limits divided by the interval, cut towards zero: for -3.7 to
        // -1.2 with an interval of 1 they are -3 and -1, though -1 lies above the range. For -2 to
        // 100 the quotient -0.02 is cut to 0. Callers must expect marks off the axis.
        double min_in, max_in, min_out, max_out, interval;
    } cases[] = {
        {-1, 1, -1, 1, 1},
        {-5, 5, -5, 5, 1},
        {0.01, 0.02, 0.01, 0.02, 0.01},
        {1000, 1001, 1000, 1000, 1000},
        {-2, 100, 0, 100, 100},
        {-1e-7, 1e-7, 0, 0, 1},
        {0, 5e8, 0, 1e8, 1e8},
        {0.5, 3.2, 0, 3, 1},
        {-3.7, -1.2, -3, -1, 1},      // truncation toward zero on both ends
        {3e8, 5e8, 1e8, 1e8, 1e8},    // both marks capped
        {-0.5, 0.5, -0.5, 0.5, 0.1},  // size < 0: power one lower
        {-Inf, Inf, 0, 0, 1},         // nothing finite to mark
        {NaN, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Starting values that no case expects, so an output the function failed to set would be
        // noticed.
        double mn = -99, mx = -99, iv = -99;
        GetMinMax(c.min_in, c.max_in, mn, mx, iv);
        EXPECT_DOUBLE_EQ(mn, c.min_out) << c.min_in << ".." << c.max_in;
        EXPECT_DOUBLE_EQ(mx, c.max_out) << c.min_in << ".." << c.max_in;
        EXPECT_DOUBLE_EQ(iv, c.interval) << c.min_in << ".." << c.max_in;
    }
    // A first mark of zero is a plain zero, so its label is "0", not "-0".
    double mn, mx, iv;
    GetMinMax(-2, 100, mn, mx, iv);
    // Compared as text, since a negative zero equals zero as a number and would pass the checks
    // above.
    EXPECT_EQ(cformat("%g", mn), "0");
}

TEST_F(GraphTest, LegendRowsFollowTheShownCurves) {
    // Row k of the legend has its line at y 18 + 36k and its text at 36k, starting where the line
    // ends at x 48. A hidden curve leaves no gap; those after it move up.
    struct Row {
        int line_y, label_y;
        const char* label;
        Pen pen;
    };
    const GraphPens pens;
    const Row f{18, 0, "f(t)=sin(t)", pens.function};
    const struct {
        int function, derivative, integral;
        std::vector<Row> rows;
    } cases[] = {
        {1, 1, 1, {f, {54, 36, "f'(t)", pens.derivative}, {90, 72, "integral", pens.integral}}},
        {0, 1, 1, {{18, 0, "f'(t)", pens.derivative}, {54, 36, "integral", pens.integral}}},
        {1, 0, 1, {f, {54, 36, "integral", pens.integral}}},
        {0, 0, 1, {{18, 0, "integral", pens.integral}}},
        {0, 0, 0, {}},
    };
    DefineSine();
    for (const auto& c : cases) {
        settings.function = c.function;
        settings.derivative = c.derivative;
        settings.integral = c.integral;
        dc = RecordingDC();
        DrawScene();
        int legend_lines = 0;
        // Legend lines are known by running level from x 0 to 48; the curves begin at the plot's
        // left edge, x 48.
        for (const Segment& s : dc.segments) legend_lines += s.x1 == 0 && s.x2 == 48 && s.y1 == s.y2;
        EXPECT_EQ(legend_lines, static_cast<int>(c.rows.size()));
        for (const Row& r : c.rows) {
            EXPECT_TRUE(HasSegment(dc, 0, r.line_y, 48, r.line_y, r.pen)) << r.label;
            EXPECT_TRUE(HasText(dc, 48, r.label_y, r.label)) << r.label;
            // The legend line and the 100 segments of the 101 samples.
            EXPECT_EQ(CountSegments(dc, r.pen), 1 + 100) << r.label;
        }
    }
}

TEST_F(GraphTest, CurvesAreDrawnInTheOrderFunctionDerivativeIntegral) {
    DefineSine();
    // The other two curves are on by default, so switching on the integral is enough for all
    // three.
    settings.integral = true;
    DrawScene();
    const GraphPens pens;
    std::vector<Pen> curve_pens;
    // The axes' pen is left out and each other choice of pen is noted. The list must hold exactly
    // three entries, which also shows that a curve and its legend line share one selection.
    for (const DrawCall& c : dc.calls)
        if (c.kind == DrawCall::Pen && !(c.pen == kAxisPen)) curve_pens.push_back(c.pen);
    EXPECT_EQ(curve_pens, (std::vector<Pen>{pens.function, pens.derivative, pens.integral}));
}

TEST_F(GraphTest, ArraysShorterThanNpointsAreReadOnlyAsFarAsTheyGo) {
    DefineSine();
    settings.integral = true;
    // The first 50 derivative values give 49 segments and the empty integral none, so just its
    // legend line remains. The view is copied before the map gives up the array behind it.
    ReplaceCurves(Copy(map.DerivativeValues().first(50)), {});  // half computed, integral not yet
    DrawScene();
    const GraphPens pens;
    EXPECT_EQ(CountSegments(dc, pens.function), 1 + 100);
    EXPECT_EQ(CountSegments(dc, pens.derivative), 1 + 49);
    EXPECT_EQ(CountSegments(dc, pens.integral), 1);
    // And a sample count (the times') beyond every other array.
    std::vector<double> t = Copy(map.Times());
    // Lengthens the times to 1000 by repeating the upper limit. With 101 values beside them,
    // drawing must stop after 100 segments and not read on.
    t.resize(1000, map.Limits().max_t);
    map.ReplaceSamplesForTest(std::move(t), Copy(map.Values()));
    dc = RecordingDC();
    DrawScene();
    EXPECT_EQ(CountSegments(dc, pens.function), 1 + 100);
}

TEST(FunctionLabel, NamesTheFunctionByItsKind) {
    const struct {
        // A name that is set but empty differs from no name: the first is still a formula and
        // gives "f(t)=", the second leaves the wave's label.
        FuncText name;  // a keypad function's, when set
        bool points;    // then a point list
        WaveType type;
        const char* expected;
    } cases[] = {
        {"sin(t)", false, WaveType::Square, "f(t)=sin(t)"},
        {"", false, WaveType::Square, "f(t)="},
        {"t", true, WaveType::Square, "User-defined function"},  // the points take the name's place
        {std::nullopt, true, WaveType::Square, "User-defined function"},
        {std::nullopt, false, WaveType::Square, "Square Wave"},
        {std::nullopt, false, WaveType::Triangular, "Triangular Wave"},
    };
    for (const auto& c : cases) {
        SampledFunction map;
        if (c.name) map.SetList({Labels(LabelCode::T, 0, 1)}, c.name);
        // Runs after the list was set, so the case with both shows that the later definition wins.
        if (c.points) map.DefineFunc(PointList{Point(0, 1), Point(1, 2)});
        WaveValues wave;
        wave.type = c.type;
        EXPECT_EQ(FunctionLabel(map, wave), c.expected);
    }
}

TEST_F(GraphTest, WaveLabelFollowsTheWindowsWaveRecord) {
    const Ranges before = map.Limits();
    // The map gets a default wave record, and the tests then change the fixture's own record
    // alone. The label must follow that one.
    map.SetWave(WaveValues{});
    map.SetYRange({before.min_y, before.max_y});
    SetSamples([](double t) { return t > 0 ? 1.0 : -1.0; });
    wave.type = WaveType::Triangular;
    DrawScene();
    EXPECT_TRUE(HasText(dc, 48, 0, "Triangular Wave"));
    wave.type = WaveType::Square;
    dc = RecordingDC();
    DrawScene();
    EXPECT_TRUE(HasText(dc, 48, 0, "Square Wave"));
}

TEST_F(GraphTest, EmptyStateTextIsCentredAroundTheMiddle) {
    // Recording metric: 8 pixels a character, 16 a line; line 1 has 53
    // characters (424 px), line 2 has 43 (344 px).
    const struct {
        Rect r;
        // A line starts at left + (width - text width) / 2, but not left of the rectangle: (640 -
        // 424) / 2 = 108, while 400 - 424 is negative and gives 0. The first line ends at half the
        // height and the second begins there, so for 480 they start at 224 and 240.
        int x1, y1, x2, y2;
    } cases[] = {
        {{0, 0, 640, 480}, 108, 224, 148, 240},
        {{100, 30, 740, 510}, 208, 224, 248, 240},  // x follows left, y only the height
        {{0, 0, 400, 100}, 0, 34, 28, 50},          // line 1 wider than the rectangle
        {{50, 0, 250, 100}, 50, 34, 50, 50},
    };
    for (const auto& c : cases) {
        dc = RecordingDC();
        Draw(Scene(), c.r, dc);
        // An ASSERT, as the texts are read by index below.
        ASSERT_EQ(dc.texts.size(), 2u);
        EXPECT_EQ(dc.texts[0].text, kEmptyLine1);
        EXPECT_EQ(dc.texts[0].x, c.x1);
        EXPECT_EQ(dc.texts[0].y, c.y1);
        EXPECT_EQ(dc.texts[1].text, kEmptyLine2);
        EXPECT_EQ(dc.texts[1].x, c.x2);
        EXPECT_EQ(dc.texts[1].y, c.y2);
        // The two texts are the whole picture: no axes, no grid, not even a pen.
        EXPECT_EQ(dc.calls.size(), 2u);
    }
}

TEST_F(GraphTest, FunctionWithoutSamplesDrawsNothing) {
    DefineSine();
    // The function stays defined and only its samples go, so this is not the empty state and its
    // two lines of text must not appear.
    map.ReplaceSamplesForTest({}, {});
    DrawScene();
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(GraphTest, GridComesFirstAndAxesLieOnTop) {
    DefineSine();
    settings.grid = true;
    DrawScene();
    // y grid: fat at -1, 0, 1 and thin every 0.1; t grid: fat every 1, thin
    // every 0.1 from -5 to 5.
    EXPECT_EQ(CountSegments(dc, kFatGrid), 3 + 11);
    // Thin lines are drawn at the marks as well, so none are subtracted: 2 / 0.1 + 1 = 21 for y
    // and 10 / 0.1 + 1 = 101 for t.
    EXPECT_EQ(CountSegments(dc, kThinGrid), 21 + 101);
    // The number of segments serves as "not found yet" for the first axis line, so the condition
    // below takes just the first one, while the last grid line is overwritten each time.
    std::size_t last_grid = 0, first_axis = dc.segments.size();
    for (std::size_t i = 0; i < dc.segments.size(); ++i) {
        const Pen& p = dc.segments[i].pen;
        if (p == kFatGrid || p == kThinGrid) last_grid = i;
        if (p == kAxisPen && first_axis == dc.segments.size()) first_axis = i;
    }
    EXPECT_LT(last_grid, first_axis);
}

TEST(DrawGrid, FatLinesAtMarksThinLinesInBetween) {
    const struct {
        // 1 draws upright lines along t, 2 draws level lines along y; with another value, as at
        // the end of this test, nothing is drawn.
        int hor_vert;
        double scale, min_in, max_in, min_mark, interval;
        // The thin step is a tenth of the interval. For 0.5 to 3.2 with the first mark at 0 there
        // are 4 fat lines, 0 to 3, and 33 thin ones, 0 to 3.2. The first lies half a unit below
        // the plot, at 372 + 48.9 = 420.9, so at 421. For -0.55 the thin lines begin at -0.5 and
        // the fat ones at 0.
        int fat, thin;
        int first_thin;  // pixel of the first thin line (x or y)
    } cases[] = {
        {1, 54.4, -5, 5, -5, 1, 11, 101, 48},        {2, 132, -1, 1, -1, 1, 3, 21, 372},
        {2, 264 / 2.7, 0.5, 3.2, 0, 1, 4, 33, 421},   // thin lines start at the first mark
        {2, 264 / 1.55, -0.55, 1, 0, 1, 2, 16, 363},  // thin lines start below the first mark
        {1, 54.4, -5, 5, -5, 2, 6, 51, 48},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        DrawGrid(dc, c.hor_vert, 48, 592, 108, 372, c.scale, c.min_in, c.max_in, c.min_mark, 0, c.interval);
        EXPECT_EQ(CountSegments(dc, kFatGrid), c.fat) << c.min_in;
        EXPECT_EQ(CountSegments(dc, kThinGrid), c.thin) << c.min_in;
        // The fat pen has to be chosen first. This also means that thin lines lie over the fat
        // ones where both fall on a mark.
        ASSERT_EQ(dc.calls.front().kind, DrawCall::Pen);
        EXPECT_EQ(dc.calls.front().pen, kFatGrid);
        for (const Segment& s : dc.segments) {
            if (c.hor_vert == 1) {
                EXPECT_EQ(s.x1, s.x2);
                EXPECT_EQ(s.y1, 108);
                EXPECT_EQ(s.y2, 372);
            } else {
                EXPECT_EQ(s.y1, s.y2);
                EXPECT_EQ(s.x1, 48);
                EXPECT_EQ(s.x2, 592);
            }
        }
        const Segment* first_thin = nullptr;
        for (const Segment& s : dc.segments)
            if (s.pen == kThinGrid && !first_thin) first_thin = &s;
        ASSERT_NE(first_thin, nullptr);
        EXPECT_EQ(c.hor_vert == 1 ? first_thin->x1 : first_thin->y1, c.first_thin) << c.min_in;
    }
    RecordingDC other;
    DrawGrid(other, 3, 48, 592, 108, 372, 54.4, -5, 5, -5, 5, 1);
    EXPECT_TRUE(other.segments.empty());
}

// The number of lines of each kind stops at 10000, whatever the interval. With 0 the position
// stands still and with -1 it moves away from the upper limit, so neither would reach the end of
// the range by itself.
TEST(DrawGrid, DegenerateIntervalsCannotRunAway) {
    const struct {
        double interval;
        int fat, thin;
    } cases[] = {
        {1e-12, 10000, 10000},
        {0.0, 10000, 0},  // the thin step 0 leaves no first position
        {-1.0, 10000, 10000},
        {NaN, 1, 0},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        DrawGrid(dc, 1, 48, 592, 108, 372, 54.4, 0, 1, 0, 1, c.interval);
        EXPECT_EQ(CountSegments(dc, kFatGrid), c.fat) << c.interval;
        EXPECT_EQ(CountSegments(dc, kThinGrid), c.thin) << c.interval;
    }
}

TEST(PlotLines, BreaksAtSamplesOutsideTheBandAndAtNaN) {
    const struct {
        std::vector<double> y;
        // A Move begins a run and a Line continues it. In 0.5, 1e100, 0.7 the middle sample ends
        // the first run and the third starts another, which gives two moves and no line.
        int moves, lines;
    } cases[] = {
        {{0.5, 1e100, 0.7}, 2, 0},
        {{0.5, NaN, 0.7}, 2, 0},
        {{0.5, -1e100, 0.7, 0.8}, 2, 1},
        {{0.5, 0.6, 0.7, 0.8}, 1, 3},
        {{0.5, 1.00005, -1.00005, 0.8}, 1, 3},  // within the 0.0001 band
        {{0.5, 1.0002, 0.7, -1.0002}, 2, 0},
        {{1e100, NaN, 1e100, -1e100}, 0, 0},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        // As long as the longest list of values; shorter lists use the beginning of it, since the
        // count passed is that of y.
        const std::vector<double> t = {-1, 0, 1, 2};
        PlotLines(dc, 48, 592, 108, 372, t.data(), c.y.data(), static_cast<int>(c.y.size()), 54.4, 132, -5, 5, -1, 1);
        EXPECT_EQ(CountCalls(dc, DrawCall::Move), c.moves) << c.y[1];
        EXPECT_EQ(CountCalls(dc, DrawCall::Line), c.lines) << c.y[1];
    }
}

TEST(PlotLines, DecimatesOnlyAboveTwiceThePlotWidth) {
    // Plot 48 ... 58 is 10 pixels wide: 20 samples go sample by sample, 21
    // are decimated to column lines and steps, all in one Lines call.
    for (const int n : {20, 21}) {
        std::vector<double> t(n), y(n);
        // Two samples fall on one unit of t, which is one pixel wide at a scale of 1, and the
        // values go round 0, 0.25 and 0.5.
        for (int i = 0; i < n; ++i) t[i] = i / 2.0, y[i] = (i % 3) * 0.25;
        RecordingDC dc;
        PlotLines(dc, 48, 58, 108, 372, t.data(), y.data(), n, 1.0, 100, 0, 10, -1, 1);
        if (n == 20) {
            // Below the limit the drawing is one move and a line to each of the other 19 samples.
            EXPECT_EQ(CountCalls(dc, DrawCall::Move), 1);
            EXPECT_EQ(CountCalls(dc, DrawCall::Line), 19);
            continue;
        }
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].kind, DrawCall::Lines);
    }
}

TEST(PlotLines, DecimatedDrawsEachColumnsExtentAndTheStepsBetweenInOrder) {
    // Columns by x = pix(t): samples 0-4 in column 0, 5-6 in column 1, then
    // a gap (out of band), 8 alone, a NaN, 10-11 in column 3.
    const std::vector<double> t = {0, 0.1, 0.2, 0.3, 0.4, 1, 1.2, 2, 2, 3, 3, 3.1};
    const std::vector<double> y = {0.5, 0.9, -0.9, 0.0, 0.2, 0.1, 0.1, 5, 0.3, NaN, 0.4, 0.6};
    // y pixel = pix((1 - v) * 10). The lone sample 8 draws nothing.
    const std::vector<ColumnPiece> want_pieces = {
        {0, 5, 8, 1, 19, false, true},
        {1, 9, 9, 9, 9, true, true},
        {3, 6, 4, 4, 6, false, true},
    };
    // Samples are grouped by column only while they follow each other unbroken; the out-of-band
    // value and the NaN each end a piece, so column 3 is not joined to what came before.
    EXPECT_EQ(SummariseColumns(0, 0, t.data(), y.data(), static_cast<int>(t.size()), 1.0, 10, 0, -1, 1), want_pieces);
    const struct {
        int pen;
        std::vector<PixelSegment> want;
    } cases[] = {
        // Column 0 from its highest to its lowest sample, the step from its
        // last sample to column 1's first, column 1, column 3.
        {1, {{0, 1, 0, 19}, {0, 8, 1, 9}, {1, 9, 1, 9}, {3, 4, 3, 6}}},
        {2, {{0, 1, 0, 19}, {0, 8, 1, 9}, {1, 9, 1, 9}, {3, 4, 3, 6}}},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        PlotLinesDecimated(dc, 0, 0, t.data(), y.data(), static_cast<int>(t.size()), 1.0, 10, 0, -1, 1, c.pen);
        ASSERT_EQ(dc.calls.size(), 1u);
        ASSERT_EQ(dc.calls[0].kind, DrawCall::Lines);
        // The order is part of the result. The width of the pen makes no difference here, because
        // column 1 is a single pixel high and cannot hide the step.
        EXPECT_EQ(dc.calls[0].lines, c.want) << c.pen;
    }
}

TEST(PlotLines, StepsUnderTwoColumnLinesAreLeftOutOnlyForWidePens) {
    // Two tall columns, the step between them in their middle: under a
    // 2-pixel pen's column lines, but a 1-pixel pen draws it.
    const std::vector<ColumnPiece> pieces = {{0, 10, 50, 0, 100, false, true}, {1, 52, 60, 0, 100, true, true}};
    // The step goes from the last sample of column 0, row 50, to the first of column 1, row 52.
    // Both columns reach from 0 to 100.
    EXPECT_EQ(ColumnLines(pieces, 1), (std::vector<PixelSegment>{{0, 0, 0, 100}, {0, 50, 1, 52}, {1, 0, 1, 100}}));
    EXPECT_EQ(ColumnLines(pieces, 2), (std::vector<PixelSegment>{{0, 0, 0, 100}, {1, 0, 1, 100}}));
    // Lines of other pieces of the two columns hide a step as well.
    const std::vector<ColumnPiece> broken = {{0, 5, 0, 0, 20, false, true},
                                             {0, 40, 45, 40, 100, false, true},
                                             {1, 52, 52, 52, 52, true, false},
                                             {1, 60, 0, 0, 60, false, true},
                                             {1, 70, 98, 70, 98, false, true}};
    EXPECT_EQ(ColumnLines(broken, 2),
              (std::vector<PixelSegment>{{0, 0, 0, 20}, {0, 40, 0, 100}, {1, 0, 1, 60}, {1, 70, 1, 98}}));
    // Not when no single line of a column covers it.
    std::vector<ColumnPiece> gap = broken;
    // Column 1 now has lines from 0 to 51 and from 70 to 98, and neither reaches over the whole
    // step from 45 to 52. The step is drawn, as a fifth segment beside the four column lines.
    gap[3].bottom = 51;
    EXPECT_EQ(ColumnLines(gap, 2).size(), 5u);
    // From a 3 pixel pen on, a line ends twice more at each extreme inside
    // its piece (here the top; the bottom is the last sample).
    const std::vector<ColumnPiece> inner_top = {{0, 10, 100, 0, 100, false, true}};
    EXPECT_EQ(ColumnLines(inner_top, 2), (std::vector<PixelSegment>{{0, 0, 0, 100}}));
    EXPECT_EQ(ColumnLines(inner_top, 3), (std::vector<PixelSegment>{{0, 0, 0, 100}, {0, 0, 0, 1}, {0, 0, 0, 1}}));
    // Near a column's end the step's round end may show: it is kept.
    const std::vector<ColumnPiece> at_end = {{0, 10, 99, 0, 100, false, true}, {1, 99, 60, 0, 100, true, true}};
    // The step runs along row 99, one pixel from the lower end of both column lines at 100, so it
    // is drawn as the third segment.
    EXPECT_EQ(ColumnLines(at_end, 2).size(), 3u);
}

TEST(ColumnCache, MakesASummaryAgainOnlyWhenSamplesOrGeometryChange) {
    std::vector<double> t(5000), y(5000);
    // 500 samples to a unit of t, so a column of 54.4 pixels to the unit holds about nine of them.
    for (int i = 0; i < 5000; ++i) t[i] = -5 + i / 500.0, y[i] = std::sin(t[i] * 3);
    PlotGeometry g;
    g.pt1 = 48, g.pt2 = 592, g.py1 = 108, g.py2 = 372;
    g.t_scale = 54.4, g.y_scale = 132, g.min_t = -5, g.max_t = 5, g.min_y = -1, g.max_y = 1;
    ColumnCache cache;
    const int n = static_cast<int>(t.size());
    const std::vector<ColumnPiece> want =
        SummariseColumns(g.pt1, g.py1, t.data(), y.data(), n, g.t_scale, g.y_scale, g.min_t, g.min_y, g.max_y);
    // The first argument names the curve whose summary is kept. What the cache returns must equal
    // a summary made directly with the same numbers.
    EXPECT_EQ(cache.Pieces(0, t.data(), y.data(), n, g), want);
    EXPECT_EQ(cache.Pieces(0, t.data(), y.data(), n, g), want);
    // Made counts the summaries computed so far. Two equal requests must count as one.
    EXPECT_EQ(cache.Made(), 1);
    // Another curve keeps its own.
    cache.Pieces(1, t.data(), y.data(), n, g);
    cache.Pieces(0, t.data(), y.data(), n, g);
    // Going back to curve 0 after curve 1 costs nothing, so the count stays at one for each curve.
    EXPECT_EQ(cache.Made(), 2);
    // A zoom, fewer samples drawn, a changed sample at the end.
    PlotGeometry zoomed = g;
    zoomed.t_scale *= 1.25;
    EXPECT_NE(cache.Pieces(0, t.data(), y.data(), n, zoomed), want);
    EXPECT_EQ(cache.Made(), 3);
    cache.Pieces(0, t.data(), y.data(), n - 1, zoomed);
    EXPECT_EQ(cache.Made(), 4);
    // With n - 1 samples drawn, index n - 2 is the last of them, and a change there is noticed
    // without any call to Forget.
    y[n - 2] = 0.5;
    cache.Pieces(0, t.data(), y.data(), n - 1, zoomed);
    EXPECT_EQ(cache.Made(), 5);
    // A change inside is seen only once the cache forgets.
    y[2000] = 0.9;
    cache.Pieces(0, t.data(), y.data(), n - 1, zoomed);
    EXPECT_EQ(cache.Made(), 5);
    // Code that changes samples in place has to call this, because the pointers, the count and the
    // last sample may all stay the same.
    cache.Forget();
    cache.Pieces(0, t.data(), y.data(), n - 1, zoomed);
    EXPECT_EQ(cache.Made(), 6);
}

TEST(PlotLines, RoundsByAddingAHalfAndTruncatingTowardZero) {
    const struct {
        double t, y;
        int x, py;
    } cases[] = {
        {0, 0, 320, 240},       {0.01, 0.5, 321, 174},
        {-6, 0, -5, 240},  // left of the plot: not clipped, truncated toward zero
        {5, 1.00005, 592, 108}, {-5, -1.00005, 48, 372},
        {12, -0.3, 973, 280},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        // With one sample there is nothing to join, so the single Move shows the rounded position.
        // For t = -6 it is 48 - 54.4 = -6.4, plus a half -5.9, cut to -5; for t = 0.01 it is
        // 320.54, plus a half 321.04, cut to 321.
        PlotLines(dc, 48, 592, 108, 372, &c.t, &c.y, 1, 54.4, 132, -5, 5, -1, 1);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].kind, DrawCall::Move);
        EXPECT_EQ(dc.calls[0].x1, c.x) << c.t;
        EXPECT_EQ(dc.calls[0].y1, c.py) << c.t;
    }
}

TEST_F(GraphTest, MarkedPointIsDrawnWithinTheYBandOnly) {
    const struct {
        Point p;
        // Whether circle and label appear depends on y alone, with the same margin of 0.0001 as
        // for curves. NaN counts as outside.
        bool drawn;
        int x, y;
        const char* label;
    } cases[] = {
        {{1, 0.5}, true, 374, 174, "(1,0.5)"}, {{0, 1.00005}, true, 320, 108, "(0,1)"},
        {{0, 1.0002}, false, 0, 0, ""},        {{0, -1.00005}, true, 320, 372, "(0,-1)"},
        {{0, -1.0002}, false, 0, 0, ""},       {{-2.25, 0.123456}, true, 198, 224, "(-2.25,0.1235)"},
        {{9, 0}, true, 810, 240, "(9,0)"},  // outside in t: still drawn
        {{0, NaN}, false, 0, 0, ""},
    };
    const Pen pen{2, kPointColour};
    const PlotGeometry g = GetScaleAndLimits({0, 0, 640, 480}, map);
    for (const auto& c : cases) {
        dc = RecordingDC();
        PlotPoint(dc, c.p, map, g, pen);
        ASSERT_FALSE(dc.calls.empty());
        EXPECT_EQ(dc.calls[0].pen, pen);
        if (!c.drawn) {
            // The pen is selected before the check, so a point that is left out still leaves this
            // one call.
            EXPECT_EQ(dc.calls.size(), 1u) << c.p.y;
            continue;
        }
        ASSERT_EQ(dc.calls.size(), 3u) << c.p.y;
        const DrawCall& e = dc.calls[1];
        EXPECT_EQ(e.kind, DrawCall::Ellipse);
        // The circle is given from its lower left to its upper right corner, 2 pixels around the
        // point, so y1 is the larger of the two rows.
        EXPECT_EQ(e.x1, c.x - 2);
        EXPECT_EQ(e.y1, c.y + 2);
        EXPECT_EQ(e.x2, c.x + 2);
        EXPECT_EQ(e.y2, c.y - 2);
        EXPECT_TRUE(HasText(dc, c.x, c.y, c.label)) << c.label;
    }
}

TEST_F(GraphTest, ModeDecidesTheOverlay) {
    DefineSine();
    // Points and tangent are both present for all modes, so a difference in the pictures can come
    // from the mode alone.
    points.push_back(Point(1, std::sin(1.0)));
    points.push_back(Point(-2, std::sin(-2.0)));
    tangentPoint = Point(0, 0);
    tangent = &tangentPoint;
    gradient = 1;
    const struct {
        int mode;
        int ellipses;
    } cases[] = {{MODE_NONE, 0}, {MODE_DISPLAY, 2}, {MODE_ZERO, 0}, {MODE_TANGENT, 1}};
    for (const auto& c : cases) {
        mode = c.mode;
        dc = RecordingDC();
        DrawScene();
        EXPECT_EQ(CountCalls(dc, DrawCall::Ellipse), c.ellipses) << c.mode;
    }
    // Points in the order they were marked.
    mode = MODE_DISPLAY;
    dc = RecordingDC();
    DrawScene();
    ASSERT_GE(dc.texts.size(), 2u);
    // The overlay is drawn last, which puts the labels of the two points at the end of the texts.
    EXPECT_EQ(dc.texts[dc.texts.size() - 2].text, "(1,0.8415)");
    EXPECT_EQ(dc.texts.back().text, "(-2,-0.9093)");
}

TEST_F(GraphTest, TangentSpansATenthOfTheTRange) {
    DefineSine();
    mode = MODE_TANGENT;
    tangentPoint = Point(0, 0);
    tangent = &tangentPoint;
    gradient = 1;  // slope of sin at 0
    // Called directly and not through Draw, so the recording holds the tangent's calls alone: pen,
    // circle, label, and the move and line of the tangent itself.
    PlotTangent(Scene(), dc, Geometry());
    const Pen pen{2, kPointColour};
    ASSERT_EQ(dc.calls.size(), 5u);
    EXPECT_EQ(dc.calls[0].pen, pen);
    EXPECT_EQ(dc.calls[1].kind, DrawCall::Ellipse);
    EXPECT_EQ(dc.calls[1].x1, 318);
    EXPECT_EQ(dc.calls[1].y1, 242);
    EXPECT_EQ(dc.calls[1].x2, 322);
    EXPECT_EQ(dc.calls[1].y2, 238);
    EXPECT_TRUE(HasText(dc, 320, 240, "(0,0)"));
    // t -0.5 ... 0.5, y -0.5 ... 0.5.
    EXPECT_TRUE(HasSegment(dc, 293, 306, 347, 174, pen));
}

TEST_F(GraphTest, TangentIsNotClippedAndNeedsItsPointInTheBand) {
    const Pen pen{2, kPointColour};
    const struct {
        bool has_point;
        Point p;
        double g;
        // Five calls for a full tangent, one when the point lies outside the band and just the pen
        // is selected, none without a point.
        std::size_t calls;
        int x1, y1, x2, y2;
    } cases[] = {
        // t 4.4 ... 5.4, y -4.1 ... 5.9: both ends outside the plot.
        {true, {4.9, 0.9}, 10, 5, 559, 781, 614, -538},
        {true, {0, 1.0002}, 1, 1, 0, 0, 0, 0},  // point above the band: nothing
        {false, {0, 0}, 1, 0, 0, 0, 0, 0},      // no tangent point: not even the pen
    };
    for (const auto& c : cases) {
        tangentPoint = c.p;
        tangent = c.has_point ? &tangentPoint : nullptr;
        gradient = c.g;
        dc = RecordingDC();
        PlotTangent(Scene(), dc, Geometry());
        ASSERT_EQ(dc.calls.size(), c.calls);
        if (c.calls == 5) {
            EXPECT_TRUE(HasSegment(dc, c.x1, c.y1, c.x2, c.y2, pen));
        }
    }
}

// ---- input the plain formulas have no place for ----

// pix clamps to +-1,000,000; ticks, labels and circles are placed at most
// 25 pixels from a clamped coordinate.
constexpr int kCoordinateBound = 1000000 + 25;

// Looks at both ends of each recorded call; a single coordinate beyond the bound is enough to
// fail.
bool AllCoordinatesBounded(const RecordingDC& dc) {
    for (const DrawCall& k : dc.calls)
        for (int v : {k.x1, k.y1, k.x2, k.y2})
            if (v > kCoordinateBound || v < -kCoordinateBound) return false;
    return true;
}

TEST_F(GraphTest, ConstantFunctionIsAHorizontalLineThroughTheMiddle) {
    SetFunction({Labels(LabelCode::Const, 2, 1)}, "2");
    SetSamples([](double) { return 2.0; });
    // A range without height would make the scale a division by zero. The geometry therefore
    // widens it by half the value on each side, from 2 to 1 and 3, which puts the constant in the
    // middle row, 240.
    map.SetYRange({2, 2});
    settings.derivative = false;
    DrawScene();
    const PlotGeometry g = Geometry();
    EXPECT_EQ(g.min_y, 1);
    EXPECT_EQ(g.max_y, 3);
    EXPECT_EQ(map.Limits().min_y, 2);  // the map keeps its own limits
    EXPECT_EQ(map.Limits().max_y, 2);
    const Pen fpen = GraphPens{}.function;
    int curve = 0;
    // The legend line uses the same pen but starts at x 0, so that start separates it from the
    // curve.
    for (const Segment& s : dc.segments)
        if (s.pen == fpen && s.x1 != 0) {
            ++curve;
            EXPECT_EQ(s.y1, 240);
            EXPECT_EQ(s.y2, 240);
        }
    EXPECT_EQ(curve, 100);
    EXPECT_TRUE(HasText(dc, 295, 230, "2"));
    EXPECT_TRUE(HasSegment(dc, 48, 372, 592, 372, kAxisPen));  // axis along value 1
}

TEST_F(GraphTest, ZeroWidthTRangeIsWidenedAroundItsValue) {
    DefineSine();
    map.SetTRange({3, 3});
    // The sample times are moved to the single value of the range as well, keeping their number,
    // so that values and times still match in length.
    ReplaceTimes(std::vector<double>(map.Times().size(), 3.0));
    const PlotGeometry g = Geometry();
    EXPECT_EQ(g.min_t, 1.5);
    EXPECT_EQ(g.max_t, 4.5);
    DrawScene();
    EXPECT_TRUE(HasSegment(dc, 48, 108, 48, 372, kAxisPen));  // t_pos = 1.5, left edge
    // The range 1.5 to 4.5 has 3 in its middle, so the tick is at x 320 and its label starts 5
    // pixels to the left.
    EXPECT_TRUE(HasText(dc, 320 - 5, 245, "3"));
}

TEST_F(GraphTest, AllUndefinedSamplesDrawAxesButNoCurve) {
    DefineSine();
    settings.derivative = false;
    std::vector<double> y(map.Values().size());
    // Alternates between the two ways in which a sample can be unusable, so no two neighbours
    // could be joined.
    for (std::size_t i = 0; i < y.size(); ++i) y[i] = i % 2 ? NaN : 1e100;
    map.ReplaceSamplesForTest(Copy(map.Times()), std::move(y), Copy(map.DerivativeValues()),
                              Copy(map.IntegralValues()));
    map.SetYRange({1e100, map.Limits().max_y});  // limits as sampling leaves them when nothing is defined
    // The range is now upside down, with a lower limit of 1e100 and an upper one of -1e100. The
    // axes must still come out through the middle of the plot.
    map.SetYRange({map.Limits().min_y, -1e100});
    DrawScene();
    EXPECT_EQ(CountSegments(dc, GraphPens{}.function), 1);  // the legend line only
    // Axes, ticks and the legend line each take one move and one line. A sample that was wrongly
    // accepted would add a move with no line after it.
    EXPECT_EQ(CountCalls(dc, DrawCall::Move), CountCalls(dc, DrawCall::Line));
    EXPECT_TRUE(HasSegment(dc, 48, 240, 592, 240, kAxisPen));
    EXPECT_TRUE(HasSegment(dc, 320, 108, 320, 372, kAxisPen));
}

TEST_F(GraphTest, HugeValuesStayWithinTheClamp) {
    const struct {
        double min_t, max_t, min_y, max_y;
        double sample;
        Rect r;
    } cases[] = {
        {-5, 5, -1e300, 1e300, 1e300, {0, 0, 640, 480}},
        {-1e300, 1e300, -1, 1, 0.5, {0, 0, 640, 480}},
        {-1e308, 1e308, -1e308, 1e308, 1e308, {0, 0, 640, 480}},  // ranges overflow
        {-5, 5, -1, 1e-300, 1e-300, {0, 0, 640, 480}},
        {-5, 5, 0, 1e-310, 0, {0, 0, 640, 480}},  // scale would overflow
        {-Inf, Inf, NaN, 1, 0.5, {0, 0, 640, 480}},
        {-5, 5, -1, 1, 0.5, {0, 0, 0, 0}},  // empty rectangle
    };
    for (const auto& c : cases) {
        map = SampledFunction({.min_t = c.min_t, .max_t = c.max_t, .min_y = c.min_y, .max_y = c.max_y});
        SetFunction({Labels(LabelCode::T, 0, 1)}, "t");
        // Two of the times lie far outside most of the ranges and the derivative jumps between
        // huge values, so curves as well as axes are driven to the clamp.
        map.ReplaceSamplesForTest({c.min_t, 0, c.max_t, 1e300, -1e300}, {c.sample, -c.sample, 0, c.sample, 1e300},
                                  {1e300, -1e300, 1e300, 0, 0});
        settings.grid = true;
        // The members live through the whole loop, so the points of the case before have to go.
        points.clear();
        points.push_back(Point(1e300, c.sample));
        points.push_back(Point(-1e300, 0));
        tangentPoint = Point(0, 0);
        tangent = &tangentPoint;
        // Steep enough to send both ends of the tangent far beyond what a pixel coordinate can
        // hold.
        gradient = 1e300;
        for (int m : {MODE_DISPLAY, MODE_TANGENT}) {
            mode = m;
            dc = RecordingDC();
            Draw(Scene(), c.r, dc);
            // An empty recording would pass the bound check without showing anything, so something
            // must have been drawn, even for the empty rectangle.
            EXPECT_FALSE(dc.segments.empty());
            EXPECT_TRUE(AllCoordinatesBounded(dc)) << c.min_y << ".." << c.max_y << " mode " << m;
        }
    }
}

TEST(DrawAxesAndGrid, InfiniteScalesOfAZeroWidthRangeStayFinite) {
    // The Fourier window calls this with its own geometry, which may divide
    // by a zero-width range.
    RecordingDC dc;
    // The t range 0 to 10 on 350 pixels has a scale of 35, but y runs from 0.5 to 0.5, so its
    // scale is infinite. An infinite scale times a distance of 0 is NaN, which pix turns into 0,
    // and other distances end at the clamp.
    DrawAxesAndGrid(dc, 30, 380, 47, 163, 35, Inf, 0, 0.5, 0, 10, 0.5, 0.5, 1);
    EXPECT_FALSE(dc.segments.empty());
    EXPECT_TRUE(AllCoordinatesBounded(dc));
}

}  // namespace
}  // namespace kurvelon
