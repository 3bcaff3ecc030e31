/*
 * Checks the words that describe the plot windows: a name, a description and, while a cursor is
 * set, a value and its number. GraphState holds the state a graph summary needs; a case fills it,
 * and Summary() turns it into a scene and a geometry and hands both to SummarizeGraph. The cobweb,
 * Fourier and step-study tests build their input by hand and call their own summarizer. Expected
 * texts are mostly written out in full, so a change of wording or number format in the summaries
 * shows up here.
 */
#include "app/plot_summary.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "app/rules.h"
#include "engine/sampled_function.h"
#include "expr/formula.h"

namespace kurvelon {
namespace {

// The main window's state as far as the summary reads it, set up through the
// map's own operations; the plot is 640 x 480 pixels.
struct GraphState {
    SampledFunction map;
    // The defaults matter to the expected texts: f(t) and f'(t) are shown, the integral and the
    // true curve are not.
    Settings settings;
    WaveValues wave;
    PointList points;
    // An empty optional reaches the summary as a null pointer, which leaves its sentence out.
    std::optional<Point> tangent, zero, bisection;
    double gradient = 0;
    std::optional<IterationPath> path;
    std::optional<ViewRange> view;
    std::optional<CursorReading> cursor;

    // A typed formula, sampled, with the y axis at -2 ... 23.
    void Define(const std::string& text) {
        TypedFormula f = LexFormula(text);
        ASSERT_TRUE(f.ok) << text;
        map.SetList(std::move(f.tokens), f.display);
        map.CalcFunc();
        ComputeCurves(map, settings);
        // Fixes the y range, so the expected texts do not depend on automatic scaling. The limits
        // suit t^2-2 on -5 ... 5: the least value is -2 at t = 0, the greatest 25 - 2 = 23 at the
        // ends.
        map.SetYRange({-2, 23});
    }
    PlotSummary Summary() const {
        // The scene points into this object's optionals, so it must not outlive the call.
        const GraphScene scene{.map = map,
                               .settings = settings,
                               .wave = wave,
                               .points = points,
                               .mode = MODE_NONE,
                               .tangent = tangent ? &*tangent : nullptr,
                               .tangentGradient = gradient,
                               .pens = {},
                               .view = view ? &*view : nullptr,
                               .zero = zero ? &*zero : nullptr,
                               .path = path ? &*path : nullptr};
        const PlotGeometry g = GetScaleAndLimits({0, 0, 640, 480}, map, scene.view);
        // The pending bisection point is not part of the scene and is passed on its own.
        return SummarizeGraph(scene, g, cursor, bisection ? &*bisection : nullptr);
    }
};

TEST(PlotSummary, SaysWhatTheGraphShows) {
    // A null description means that the text is not compared; name and value are compared in each
    // case.
    const struct {
        const char* what;
        std::function<void(GraphState&)> setup;
        const char* name;
        const char* description;
        const char* value;
    } cases[] = {
        {"no function", [](GraphState&) {}, "Plot, no function defined",
         "Select Setup->Function->General to define a function. Use Help for more information on Kurvelon.", ""},
        {"a function and its derivative", [](GraphState& s) { s.Define("t^2-2"); }, "Plot of f(t) = t^2-2",
         "t from -5 to 5, y from -2 to 23. Curves shown: f(t) and f'(t).", ""},
        {"all three curves, a zoomed view",
         [](GraphState& s) {
             s.settings.integral = true;
             s.Define("t^2-2");
             // The order is t from, t to, y from, y to. The view wins over the map's own -5 ... 5
             // and -2 ... 23 in the description.
             s.view = ViewRange{-1, 1.5, 0, 4};
         },
         "Plot of f(t) = t^2-2", "t from -1 to 1.5, y from 0 to 4. Curves shown: f(t), f'(t) and the integral.", ""},
        {"the true curve behind the samples",
         [](GraphState& s) {
             s.settings.derivative = false;
             s.settings.true_curve = true;
             s.Define("t^2-2");
         },
         "Plot of f(t) = t^2-2", "t from -5 to 5, y from -2 to 23. Curves shown: f(t) and the true curve.", ""},
        {"no curve shown",
         [](GraphState& s) {
             s.settings.function = s.settings.derivative = false;
             s.Define("t^2-2");
         },
         "Plot of f(t) = t^2-2", "t from -5 to 5, y from -2 to 23. No curve shown.", ""},
        {"one mark, a tangent and the cursor on the derivative",
         [](GraphState& s) {
             s.Define("t^2-2");
             // The points used with t^2-2 lie on the curve: here 1 - 2 = -1.
             s.points = {Point(1, -1)};
             s.tangent = Point(2, 2);
             // The gradient is given, not computed from the tangent point; 4 is 2t at t = 2.
             s.gradient = 4;
             s.cursor = CursorReading{Curve::Derivative, Point(0.5, 1)};
         },
         "Plot of f(t) = t^2-2",
         "t from -5 to 5, y from -2 to 23. Curves shown: f(t) and f'(t). Mark at (1, -1). Tangent at (2, 2), gradient "
         "4. Cursor at t = 0.5, f'(t) = 1.",
         "t = 0.5, f'(t) = 1"},
        {"three marks and a bisection waiting for its second point",
         [](GraphState& s) {
             s.Define("t^2-2");
             // Deliberately not sorted by t: the text keeps the order of the list, with "and"
             // before the last mark.
             s.points = {Point(1, -1), Point(-1.5, 0.25), Point(3, 7)};
             s.bisection = Point(0.5, -1.75);
         },
         "Plot of f(t) = t^2-2",
         "t from -5 to 5, y from -2 to 23. Curves shown: f(t) and f'(t). Bisection starts at t = 0.5, the second "
         "point is to follow. Marks at (1, -1), (-1.5, 0.25) and (3, 7).",
         ""},
        {"a point list",
         [](GraphState& s) {
             // Define is not used here, so no y range is fixed, and the description is left
             // unchecked.
             s.map.DefineFunc(PointList{Point(0, 1), Point(1, 2), Point(2, 0)});
         },
         "Plot of User-defined function", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each case, so that no setting or mark carries over to the next.
        GraphState s;
        c.setup(s);
        const PlotSummary got = s.Summary();
        EXPECT_EQ(got.name, c.name);
        if (c.description) {
            EXPECT_EQ(got.description, c.description);
        }
        EXPECT_EQ(got.value, c.value);
        EXPECT_EQ(got.number.has_value(), s.cursor.has_value());
        if (s.cursor) {
            // The number is the cursor's y, not its t: 1 in the derivative case, where t is 0.5.
            EXPECT_EQ(*got.number, s.cursor->at.y);
        }
    }
}

// The zero and the search are named with the numbers the zero finder found.
TEST(PlotSummary, NamesTheZeroFoundAndTheSearchPath) {
    GraphState s;
    s.Define("t^2-2");
    const ZeroResult r = s.map.Newton(1, 6, 50);
    // Stops the test before the empty result would be dereferenced.
    ASSERT_TRUE(r.zero);
    s.zero = *r.zero;
    // Must follow the Newton call, whose iterates ZeroSequence hands over.
    s.path = MakeIterationPath(ZeroMethod::Newton, s.map.ZeroSequence(), ZeroSettings{}, true);
    const std::string d = s.Summary().description;
    // Only the start of the sentence is compared, because f at the zero found is a rounding
    // remainder that need not be exactly 0.
    EXPECT_NE(d.find("Zero found at t = 1.41421, f(t) = "), std::string::npos) << d;
    EXPECT_NE(d.find("Search path of " + std::to_string(s.path->points.size()) + " iterates from t = 1 to t = 1.41421"),
              std::string::npos)
        << d;
    EXPECT_EQ(d.find(", at k ="), std::string::npos) << "no iterate stepped to yet: " << d;
    // Index 0 counts as a chosen iterate; only an unset current leaves the readout out.
    s.path->current = 0;
    const std::string stepped = s.Summary().description;
    EXPECT_NE(stepped.find(", at " + IterateReadout(*s.path, 0)), std::string::npos) << stepped;
}

TEST(PlotSummary, CobwebNamesItsFunctionAndPath) {
    EXPECT_EQ(SummarizeCobweb(nullptr).description, "No iteration yet.");
    IterationPath p;
    p.method = ZeroMethod::FixPoint;
    p.fix_name = std::string("(t+2/t)/2");
    // The t values follow the formula: (1 + 2/1)/2 = 1.5, then (1.5 + 2/1.5)/2 = 1.41667. Only the
    // count and the first and last t appear in the text.
    p.points = {Point(1, -1), Point(1.5, 0.25), Point(1.41667, 0.00694)};
    p.converged = true;
    const PlotSummary s = SummarizeCobweb(&p);
    EXPECT_EQ(s.name, "Cobweb of the fix-point iteration");
    EXPECT_EQ(s.description,
              "The lines y = t and y = fix(t) = (t+2/t)/2, and the path of 3 iterates from t = 1 to t = 1.41667, "
              "converged.");
    p.converged = false;
    // Without a name the line is told as y = fix(t), with no formula after it.
    p.fix_name.reset();
    EXPECT_EQ(SummarizeCobweb(&p).description,
              "The lines y = t and y = fix(t), and the path of 3 iterates from t = 1 to t = 1.41667, not converged.");
}

TEST(PlotSummary, FourierNamesItsFormRangesAndStrongestFrequencyShown) {
    // The amplitudes are 0.1, 0.5, about 0.28 and 5, the last from 3 and 4 as sqrt(9 + 16). The
    // strongest is therefore the last one, outside the zoomed range used further down.
    const std::vector<std::complex<double>> ft{{0.1, 0}, {0, -0.5}, {0.2, 0.2}, {3, 4}};
    const std::vector<double> f{0, 1, 2, 3};
    FourierView v;
    EXPECT_EQ(SummarizeFourier(v).description, "No transform yet.");
    // The view only points to the vectors, which must live as long as it is used.
    v.ft = &ft;
    v.frequency = &f;
    v.nfpnts = 4;
    v.min_f = 0;
    v.max_f = 3;
    v.min_amp = -1;
    v.max_amp = 5;
    EXPECT_EQ(SummarizeFourier(v).name, "Fourier transform, real and imaginary parts");
    EXPECT_EQ(
        SummarizeFourier(v).description,
        "Frequency from 0 to 3, value from -1 to 5. 4 frequencies shown, the largest amplitude 5 at frequency 3.");
    // Zoomed to the first two frequencies: the strongest is the one shown.
    v.max_f = 1.5;
    // The form changes the name and also the word for the vertical range, from "value" to
    // "amplitude". Frequencies 0 and 1 remain up to 1.5, and 0.5 at frequency 1 beats 0.1.
    v.fourier_type = FourierForm::AmplitudePhase;
    const PlotSummary s = SummarizeFourier(v);
    EXPECT_EQ(s.name, "Fourier transform, amplitude and phase");
    EXPECT_EQ(s.description,
              "Frequency from 0 to 1.5, amplitude from -1 to 5. 2 frequencies shown, the largest amplitude 0.5 at "
              "frequency 1.");
}

TEST(PlotSummary, StepStudyTellsItsHeadingAndEachMethodsSlope) {
    // Without a keypad function the window says what it needs; with one it
    // is told as drawn: the heading, then each legend line.
    EXPECT_EQ(SummarizeStepStudy(StepStudy{}).description, kStudyNeedsKeypad);
    SampledFunction map;
    TypedFormula f = LexFormula("sin(t)");
    ASSERT_TRUE(f.ok);
    map.SetList(std::move(f.tokens), f.display);
    map.CalcFunc();
    const StepStudy study = StudyStepSizes(map, 0.5, StudyPoint::Click, 0);
    const PlotSummary s = SummarizeStepStudy(study);
    EXPECT_EQ(s.name, "Error against step size");
    // Built with the same heading and legend functions, so this comparison checks only how the
    // parts are joined; the literal texts below check the parts themselves.
    std::string expected = StudyHeading(study) + ".";
    for (int series = 0; series < kStudySeries; ++series) expected += " " + StudyLegend(study, series) + ".";
    EXPECT_EQ(s.description, expected);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(s.description.rfind("f(t)=sin(t) at t = 0.5 (the last click on the plot), integrals from 0.", 0), 0u);
    // The slopes are the orders of the methods: halving the step halves the forward difference's
    // error, quarters that of the central difference and the trapezoidal rule, and divides
    // Simpson's by 16.
    for (const char* slope : {"forward difference: slope 1.00", "central difference: slope 2.00",
                              "trapezoidal rule: slope 2.00", "Simpson's rule: slope 4.00"})
        EXPECT_NE(s.description.find(slope), std::string::npos) << slope << " in " << s.description;
}

}  // namespace
}  // namespace kurvelon
