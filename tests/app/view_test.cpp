// The view model, the undo history, window placement and the rules the main
// window's additions rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/graph.h"
#include "app/history.h"
#include "app/placement.h"
#include "app/rules.h"
#include "app/view.h"
#include "engine/sampled_function.h"
#include "expr/formula.h"
#include "expr/validate.h"
#include "testing/recordingdc.h"

namespace kurvelon {
namespace {

TEST(PlotView, ZoomsAboutThePointAndPansAndResets) {
    const ViewRange limits{-5, 5, -1, 1};
    PlotView v;
    EXPECT_EQ(v.Drawn(limits), limits);
    v.ZoomAbout(limits, 0, 0, 1, true, true);
    EXPECT_TRUE(v.Active());
    EXPECT_DOUBLE_EQ(v.Drawn(limits).min_t, -4);
    EXPECT_DOUBLE_EQ(v.Drawn(limits).max_y, 0.8);
    // About t = 5: the right edge stays; Shift-like zoom leaves y alone.
    PlotView w;
    w.ZoomAbout(limits, 5, 0, 2, true, false);
    EXPECT_DOUBLE_EQ(w.Drawn(limits).max_t, 5);
    EXPECT_DOUBLE_EQ(w.Drawn(limits).min_t, 5 - 10 * 0.64);
    EXPECT_DOUBLE_EQ(w.Drawn(limits).min_y, -1);
    // Zooming out and back in again returns to the same range.
    w.ZoomAbout(limits, 5, 0, -2, true, false);
    EXPECT_NEAR(w.Drawn(limits).min_t, -5, 1e-12);
    v.PanFrom(limits, 1, -0.5);
    EXPECT_EQ(v.Drawn(limits), (ViewRange{-4, 6, -1.5, 0.5}));
    v.Reset();
    EXPECT_FALSE(v.Active());
}

TEST(PlotView, ClicksConvertWithTheViewAsDrawn) {
    SampledFunction map = MakeDefaultFunction();
    const Rect client{0, 0, 640, 480};
    const ViewRange view{0, 1, 0, 2};
    const PlotGeometry g = GetScaleAndLimits(client, map, &view);
    double t = 0, y = 0;
    PixelToValues(g, g.pt1, g.py2, t, y);
    EXPECT_DOUBLE_EQ(t, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    PixelToValues(g, g.pt2, g.py1, t, y);
    EXPECT_DOUBLE_EQ(t, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    // Without a view the limits of the map are used, as before.
    const PlotGeometry plain = GetScaleAndLimits(client, map);
    PixelToValues(plain, 320, 240, t, y);
    EXPECT_DOUBLE_EQ(t, 0);
    EXPECT_DOUBLE_EQ(y, 0);
}

// A view narrower than the sampling interval still shows the curve from edge
// to edge: the samples just outside it are drawn, clipped at the plot's
// edges, and so are the sample dots.
TEST(PlotView, CurvesRunToTheEdgesOfANarrowView) {
    SampledFunction map = MakeDefaultFunction();
    map.SetList(LexFormula("t").tokens, FuncText("t"));
    const ViewRange view{0.02, 0.07, 0, 0.1};  // between the samples 0 and 0.1
    Settings settings;
    settings.derivative = false;
    settings.show_samples = true;
    const WaveValues wave;
    const PointList points;
    GraphScene scene{.map = map, .settings = settings, .wave = wave, .points = points, .pens = {}, .view = &view};
    RecordingDC dc;
    const Rect client{0, 0, 640, 480};
    Draw(scene, client, dc);
    const PlotGeometry g = GetScaleAndLimits(client, map, &view);
    int left = g.pt2, right = g.pt1;
    for (const auto& s : dc.segments) {
        left = std::min({left, s.x1, s.x2});
        right = std::max({right, s.x1, s.x2});
    }
    EXPECT_LT(left, g.pt1);
    EXPECT_GT(right, g.pt2);
    // Every curve and dot is drawn inside a clip to the plot's edges.
    bool clipped = false, saw_curve = false;
    for (const DrawCall& c : dc.calls) {
        if (c.kind == DrawCall::Clip) {
            clipped = true;
            EXPECT_EQ(c.x1, g.pt1);
            EXPECT_EQ(c.x2, g.pt2 + 1);
        }
        if (c.kind == DrawCall::Unclip) clipped = false;
        if ((c.kind == DrawCall::Polyline || c.kind == DrawCall::Lines || c.kind == DrawCall::Ellipse) && !clipped) {
            // Outside a clip only what stays inside the plot may be drawn.
            EXPECT_GE(std::min(c.x1, c.x2), g.pt1) << c.kind;
        }
        saw_curve |= c.kind == DrawCall::Line && clipped;
    }
    EXPECT_TRUE(saw_curve);
}

TEST(History, UndoesAndRedoesInOrderAndForgetsRedoOnANewChange) {
    History<int> h(3);
    EXPECT_FALSE(h.Undo(0));
    h.Record(1);
    h.Record(2);
    EXPECT_EQ(h.Undo(3), 2);
    EXPECT_EQ(h.Undo(2), 1);
    EXPECT_FALSE(h.Undo(1));
    EXPECT_EQ(h.Redo(1), 2);
    EXPECT_EQ(h.Redo(2), 3);
    EXPECT_FALSE(h.CanRedo());
    h.Record(3);
    h.Record(4);
    h.Record(5);
    h.Record(6);  // the oldest goes
    EXPECT_EQ(h.Undo(7), 6);
    EXPECT_EQ(h.Undo(6), 5);
    EXPECT_EQ(h.Undo(5), 4);
    EXPECT_FALSE(h.CanUndo());
    h.Record(9);
    EXPECT_FALSE(h.CanRedo());
}

TEST(Placement, BesideTheMainWindowWhereTheScreenAllows) {
    const Rect screen{0, 0, 1920, 1080};
    EXPECT_EQ(PlaceBeside({100, 50, 800, 600}, 500, 400, screen, 110), (Rect{800, 50, 1300, 450}));
    EXPECT_EQ(PlaceBeside({1000, 50, 1700, 600}, 500, 400, screen, 110), (Rect{500, 50, 1000, 450}));
    // Neither side fits: below the main window's bars, at the right.
    EXPECT_EQ(PlaceBeside({0, 50, 1900, 1000}, 500, 400, screen, 110), (Rect{1420, 110, 1920, 510}));
    // ... and inside the screen all the same.
    EXPECT_EQ(PlaceBeside({0, 900, 1900, 1080}, 500, 400, screen, 960), (Rect{1420, 680, 1920, 1080}));
    EXPECT_EQ(KeepInside({-50, -20, 250, 180}, screen), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(KeepInside({-50, -20, 250, 180}, Rect{}), (Rect{-50, -20, 250, 180}));  // no screen known
}

// On a 1600 x 1000 screen, windows that would run off it: each stays whole
// on the screen, beside the main window where it fits, else over it below
// its bars.
TEST(Placement, WindowsThatWouldRunOffASmallScreenStayOnIt) {
    const Rect screen{0, 0, 1600, 1000};
    const struct {
        const char* what;
        Rect main;
        int w, h, below;
        Rect want;
    } cases[] = {
        {"a wide Fourier window fits on neither side", {100, 40, 1000, 760}, 700, 500, 110, {900, 110, 1600, 610}},
        {"a dialog taller than the screen", {0, 0, 800, 600}, 600, 1200, 80, {800, 0, 1400, 1000}},
        {"beside a main window near the bottom", {200, 700, 900, 1000}, 500, 450, 780, {900, 550, 1400, 1000}},
        {"wider than the screen", {0, 0, 800, 600}, 1800, 400, 80, {0, 80, 1600, 480}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceBeside(c.main, c.w, c.h, screen, c.below), c.want) << c.what;
    // A window saved on a larger screen, with bars twice as high (a scale
    // factor of 2): the status bar stays on the screen.
    EXPECT_EQ(RestoredFrame(100, 100, 1500, 950, 20, 160, screen), (Rect{80, 0, 1600, 1000}));
}

// A saved geometry is whatever the settings file holds: the restored frame,
// bars included, lies on the screen and nothing overflows.
TEST(Placement, RestoredFrameFitsTheScreenWithItsBarsWhateverWasSaved) {
    const Rect screen{0, 30, 1920, 1080};  // a panel along the top
    constexpr long long kBig = 9223372036854775807LL;
    const struct {
        const char* what;
        long long x, y, w, h;
        Rect area, want;
    } cases[] = {
        {"as saved", 100, 80, 640, 480, screen, {100, 80, 750, 640}},
        {"past the int range", 2147483000, 2147483000, 2000, 2000, screen, {0, 30, 1920, 1080}},
        {"64-bit extremes", -kBig - 1, kBig, kBig, kBig, screen, {0, 30, 1920, 1080}},
        {"taller than the screen", 10, 40, 800, 1050, screen, {10, 30, 820, 1080}},
        {"off to the right", 1800, 500, 640, 480, screen, {1270, 500, 1920, 1060}},
        {"no screen known", 100, 80, 640, 480, Rect{}, {100, 80, 750, 640}},
        {"no screen, huge", 2147483000, -2147483000, 2000000000, 2000000000, Rect{}, {-10, -1048576, 1048576, 80}},
    };
    for (const auto& c : cases) EXPECT_EQ(RestoredFrame(c.x, c.y, c.w, c.h, 10, 80, c.area), c.want) << c.what;
}

TEST(FormulaFault, AgreesWithTheKeypadCheckAndSaysWhere) {
    struct Case {
        const char* text;
        int position;  // 0: valid
    };
    const Case cases[] = {{"sin(2*t)+t^2", 0}, {"t^3-2*t", 0}, {"sin t", 0}, {"((t))", 0}, {"t+", 3},
                          {"t 2", 2},          {"+t", 1},      {"(t", 3},    {"t)", 2},    {"sin(2*t)+t^2 2^3-2*t", 13},
                          {"2*", 3},           {"t*(", 4}};
    for (const Case& c : cases) {
        // Read as keys to check later, as the keypad's typed line reads them.
        TypedFormula f = LexKeys(c.text, {});
        ASSERT_TRUE(f.ok) << c.text;
        const auto fault = FindFormulaFault(f.tokens, f.display);
        EXPECT_EQ(!fault, ValidateFunc(f.tokens) == 1) << c.text;
        EXPECT_EQ(fault ? fault->position : 0, c.position) << c.text << " " << (fault ? fault->reason : "");
    }
}

// A point list whose t range excludes the integral's start moves the start
// inside what the Display dialog accepts (first t to last t - interval, in
// single precision, toward the inside).
TEST(Mends, LoadedPointsKeepTheIntegralStartInside) {
    SampledFunction map = MakeDefaultFunction();
    PointList points;
    for (int k = 0; k <= 10; ++k) points.push_back(Point(1.0012 + k * 0.1, k));
    map.DefineFunc(points);
    Settings s;  // initial t 0
    KeepInitialTInsideSamples(s, map);
    double lo = 0, hi = 0;
    EXPECT_EQ(ValidStartT(map, s.initial_t, lo, hi), 1) << s.initial_t;
    s.initial_t = 100;
    KeepInitialTInsideSamples(s, map);
    EXPECT_EQ(ValidStartT(map, s.initial_t, lo, hi), 1) << s.initial_t;
}

TEST(Mends, UneditedFieldsKeepTheStoredValueAndPenSizeHasALimit) {
    EXPECT_EQ(FieldValue("      1.2", "      1.2", 1.234), 1.234);
    EXPECT_EQ(FieldValue("1.2", "      1.2", 1.234), 1.2);
    EXPECT_FALSE(CheckPenSize(10));
    ASSERT_TRUE(CheckPenSize(11));
    EXPECT_EQ(CheckPenSize(200)->text, "The pen size must lie between 1 and 10");
}

}  // namespace
}  // namespace kurvelon
