/*
 * Google Test cases pin down the application's rules: which sampling intervals, axis ranges and
 * start times are accepted, how settings are corrected for the function at hand, how dialog text
 * becomes numbers, and what the messages and reports say. Many tests run a table of cases in a
 * loop and stream the row's input, so that a failure names its row. The yes-or-no checks on
 * intervals, ranges and start times return 1 or 0, while other rules return an optional Message
 * that is empty when the input is accepted. Several tests preset output variables with a marker
 * value and check it afterwards, because a refused input must leave the caller's values alone.
 * Order matters in many cases, since the first rule that fails decides which message is shown.
 */
#include "app/rules.h"

#include <gtest/gtest.h>

#include "expr/cformat.h"
#include "testing/maps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

namespace kurvelon {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(SamplingInterval, AcceptsOnlyIntervalsGivingTwoTo1500Steps) {
    SampledFunction map = MakeDefaultFunction();  // -5 ... 5
    struct Case {
        double interval;
        int accepted;
    } cases[] = {{0.006667, 1},
                 {0.0066, 0},
                 {1e-10, 0},
                 {0.0, 0},
                 {-0.1, 0},
                 {NAN, 0},
                 {INFINITY, 0},
                 // more than half the range leaves fewer than two samples
                 {5, 1},
                 {5.0001, 0},
                 {20, 0},
                 {25, 0},
                 {1e308, 0}};
    for (const auto& c : cases) EXPECT_EQ(CheckNewInterval(map, c.interval), c.accepted) << c.interval;
    // What is accepted samples at least two points.
    EXPECT_EQ(SampledFunction::SampleCount(map.Limits().min_t, map.Limits().max_t, 5), 2);
    // A single interval on a short range: one sample, refused.
    SampledFunction short_range = MakeDefaultFunction();
    // The range is about 0.01 wide, so the limits depend on the current range and not on a fixed
    // smallest interval: 0.01 gives one step here, 0.005 gives two.
    short_range.SetTRange({1, 1.01});
    EXPECT_EQ(CheckNewInterval(short_range, 0.01), 0);
    EXPECT_EQ(CheckNewInterval(short_range, 0.005), 1);
}

// Near a large t a small interval adds nothing to a double: samples that
// would repeat a time are refused, naming the range; the refusal of an
// interval that is too small or too large keeps its own text.
TEST(SamplingInterval, SamplesThatADoubleCannotTellApartAreRefused) {
    SampledFunction map = MakeDefaultFunction();
    // Doubles just above 1e15 lie 0.125 apart. The range is 1.5 wide, so an interval of 0.001
    // gives 1500 steps and passes the count rule; the repeated times are then the sole reason for
    // refusal.
    map.SetTRange({1e15, 1000000000000001.5});
    EXPECT_FALSE(SampledFunction::SamplesDistinct(map.Limits().min_t, map.Limits().max_t, 0.001));
    EXPECT_EQ(CheckNewInterval(map, 0.001), 0);
    const auto refusal = IntervalRefusal(map, 0.001);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, Message("The samples of t from 1e+15 to 1000000000000001.5 at an interval of 0.001 would "
                                "not all be different numbers: choose a larger interval or a range nearer to 0",
                                "Invalid sampling interval"));
    // An interval of 0.125 matches the spacing of doubles here, so its 12 steps land on different
    // numbers.
    EXPECT_TRUE(SampledFunction::SamplesDistinct(map.Limits().min_t, map.Limits().max_t, 0.125));
    EXPECT_FALSE(IntervalRefusal(map, 0.125));
    // An interval of 1 gives 1.5 steps, which is too few, yet the text is the same one used for
    // too many steps. The default range at 0.0001 would need 100000 steps and gets it too.
    EXPECT_EQ(IntervalRefusal(map, 1), Message(msg::kIntervalTooSmall));
    EXPECT_EQ(IntervalRefusal(MakeDefaultFunction(), 0.0001), Message(msg::kIntervalTooSmall));
    EXPECT_FALSE(IntervalRefusal(MakeDefaultFunction(), 0.1));

    // The t axis likewise, with the range window's caption.
    SampledFunction fine = MakeDefaultFunction();
    // At 0.001 the range near 1e15 again has 1500 steps, which the count rule allows, so the
    // refusal must come from the repeated times. The range 0 to 20 needs 20000 steps and keeps the
    // count message.
    fine.SetInterval(0.001);
    EXPECT_EQ(CheckNewRange(fine, 1e15, 1000000000000001.5, AXIS_T), 0);
    EXPECT_EQ(RangeRefusal(fine, 1e15, 1000000000000001.5).caption, "Invalid values");
    EXPECT_NE(RangeRefusal(fine, 1e15, 1000000000000001.5), Message(msg::kTooManyOrFewPoints));
    EXPECT_EQ(RangeRefusal(fine, 0, 20), Message(msg::kTooManyOrFewPoints));
    double lo = 0, hi = 0;
    // The text fields must end in the same refusal as the numeric check, so CheckRangeFields has
    // to parse all 17 significant digits of the upper limit without loss.
    EXPECT_EQ(CheckRangeFields(fine, "1e15", "1000000000000001.5", AXIS_T, lo, hi),
              RangeRefusal(fine, 1e15, 1000000000000001.5));
}

// With an interval of 0.1, a maximum of 150 gives 1500 steps and passes, 150.2 gives 1502 and
// fails, and 0.15 gives 1.5 and fails. The interval is set on the map before each check because
// CheckNewRange reads it from there.
TEST(AxisRange, TAxisNeedsTwoTo1500Intervals) {
    SampledFunction map = MakeDefaultFunction();
    struct Case {
        double t_inc, min, max;
        int accepted;
    } cases[] = {{0.1, 0, 150, 1}, {0.1, 0, 150.2, 0}, {0.1, 0, 0.15, 0}, {0.01, 0, 10, 1},
                 {0.01, 0, 20, 0}, {0.01, 0, 0.01, 0}, {0.1, NAN, 1, 0}};
    for (const auto& c : cases) {
        map.SetInterval(c.t_inc);
        EXPECT_EQ(CheckNewRange(map, c.min, c.max, AXIS_T), c.accepted) << c.min << " " << c.max;
    }
    // The step limits belong to the t axis alone. The interval is still 0.1 from the last row, so
    // the y range would need 2e10 steps and the F range far less than one, and both are accepted.
    EXPECT_EQ(CheckNewRange(map, -1e9, 1e9, AXIS_Y), 1);
    EXPECT_EQ(CheckNewRange(map, 0, 1e-12, AXIS_F), 1);
}

// An empty field is reported first, then limits in the wrong order, then the number of steps on
// the t axis. Equal limits such as 3 and 3 count as wrong order, and 0 to 20 at 0.01 fails because
// it needs 2000 steps.
TEST(AxisRange, FieldChecksInTheWindowsOrder) {
    SampledFunction map = MakeDefaultFunction();
    map.SetInterval(0.01);
    double lo = 0, hi = 0;
    EXPECT_EQ(CheckRangeFields(map, "", "1", AXIS_Y, lo, hi), Message(msg::kEditorEmpty));
    EXPECT_EQ(CheckRangeFields(map, "3", "3", AXIS_Y, lo, hi), Message(msg::kMinExceedsMax));
    EXPECT_EQ(CheckRangeFields(map, "0", "20", AXIS_T, lo, hi), Message(msg::kTooManyOrFewPoints));
    // A field that holds no number is refused, whatever the other holds.
    for (const auto& [min_text, max_text] : std::vector<std::pair<const char*, const char*>>{
             {"   ", "1.5"}, {"abc", "1"}, {"0", "1.5x"}, {"0,1,2", "5"}, {"-inf", "1"}, {"0", "nan"}}) {
        // Both outputs start at 7 to show that a refusal writes neither. In the row "0" and "1.5x"
        // the first field is a good number, so both fields must be read before either result is
        // stored.
        lo = hi = 7;
        EXPECT_EQ(CheckRangeFields(map, min_text, max_text, AXIS_Y, lo, hi), Message(msg::kRangeNotNumber))
            << min_text << " " << max_text;
        EXPECT_EQ(lo, 7.0);
        EXPECT_EQ(hi, 7.0);
    }
    // Spaces around a number are ignored and a single comma serves as the decimal point, so " -1,5
    // " is -1.5. Two commas, as in "0,1,2" above, make the text no number.
    EXPECT_FALSE(CheckRangeFields(map, " -1,5 ", "2", AXIS_Y, lo, hi));
    EXPECT_EQ(lo, -1.5);
    EXPECT_EQ(hi, 2.0);
    // Fields left as shown keep the values they were filled with.
    lo = 0.123456789;
    hi = 5;
    // Each field's text is paired with the text it was first filled with. The first pair is equal,
    // so lo keeps 0.123456789 instead of falling to the rounded 0.1235; the second differs, so hi
    // becomes 3.
    EXPECT_FALSE(ReadShownRangeFields("      0.1235", "      0.1235", "3", "           5", lo, hi));
    EXPECT_EQ(lo, 0.123456789);
    EXPECT_EQ(hi, 3.0);
}

// A start below the range moves to its minimum and a start beyond it moves to the maximum less one
// interval, so 5 becomes 1.9 on the range -3 to 2 at 0.1. A start already inside is left alone.
// The expected value is cast to float because initial_t is stored as one.
TEST(InitialT, KeptInsideANewRange) {
    Settings s;
    s.initial_t = 0;
    KeepInitialTInside(s, 1, 3, 0.1);
    EXPECT_EQ(s.initial_t, 1.0f);
    s.initial_t = 5;
    KeepInitialTInside(s, -3, 2, 0.1);
    EXPECT_EQ(s.initial_t, static_cast<float>(2 - 0.1));
    s.initial_t = 0.5f;
    KeepInitialTInside(s, -3, 2, 0.1);
    EXPECT_EQ(s.initial_t, 0.5f);
}

// The last valid start is one interval before the end, 5 - 0.1 = 4.9, so 4.95 is refused although
// it lies inside the range. ValidStartT also hands back the bounds through lo and hi, and
// InitialTimeMessage prints those.
TEST(InitialT, ValidStartTBoundsAndMessage) {
    SampledFunction map = MakeDefaultFunction();
    double lo = 0, hi = 0;
    EXPECT_EQ(ValidStartT(map, -5, lo, hi), 1);
    EXPECT_EQ(ValidStartT(map, 5 - 0.1, lo, hi), 1);
    EXPECT_EQ(ValidStartT(map, 4.95, lo, hi), 0);
    EXPECT_EQ(ValidStartT(map, -5.01, lo, hi), 0);
    EXPECT_EQ(ValidStartT(map, NAN, lo, hi), 0);
    EXPECT_EQ(InitialTimeMessage(lo, hi).text, "Initial time must lie within current time range of -5 to 4.9 ");
    EXPECT_EQ(InitialTimeMessage(lo, hi).caption, "Invalid Initial Time");
}

// A point list keeps the interval of the function before it; its initial t
// runs from its first time to its last minus its own smallest step, so the
// start kept for it is always one the Display dialog accepts.
TEST(InitialT, APointListBoundsTheStartByItsOwnSteps) {
    struct Case {
        std::vector<double> times;
        float initial_t;  // before loading
        double t_max;     // the last start accepted
    } cases[] = {{{0, 0.01, 0.02, 0.03}, 0, 0.02},
                 {{0, 0.01, 0.02, 0.03}, 4.5f, 0.02},
                 {{0, 1, 1.5, 4}, 9, 3.5},
                 {{-2, -1}, 0, -2},
                 {{100, 100.25, 100.5}, 0, 100.25}};
    for (const auto& c : cases) {
        SampledFunction map = MakeDefaultFunction();
        PointList points;
        for (double t : c.times) points.push_back(Point(t, t * t));
        map.DefineFunc(points);
        double lo = 0, hi = 0;
        EXPECT_EQ(ValidStartT(map, c.times.front(), lo, hi), 1) << c.times.back();
        EXPECT_EQ(lo, c.times.front());
        // The bound comes from a subtraction such as 0.03 - 0.01, which need not give the double
        // nearest to 0.02, so the comparison allows for rounding.
        EXPECT_DOUBLE_EQ(hi, c.t_max);
        Settings s;
        s.initial_t = c.initial_t;
        KeepInitialTInsideSamples(s, map);
        // The start is stored as a float but checked against double bounds, so this also shows
        // that rounding to float does not push a kept start out of range.
        EXPECT_EQ(ValidStartT(map, s.initial_t, lo, hi), 1) << c.times.back() << " " << s.initial_t;
    }
}

// The integral and the transform are switched on beforehand so that each row can show whether they
// survive. The returned flag is true in the rows where those two are switched off; a changed
// derivative method alone, as in the fourth row, returns false. Undefined samples send a keypad
// function to the exact derivative, while points have none to fall back on and lose the derivative
// instead.
TEST(FuncChangeCorrections, FollowTheKindOfFunction) {
    struct Case {
        bool undefined, irregular, points;
        DerivativeMethod deriv_method_in;
        bool want_derivative;
        DerivativeMethod want_deriv_method;
        bool want_integral, want_fourier;
        bool want_closed;
    } cases[] = {
        {true, false, false, DerivativeMethod::Forward, true, DerivativeMethod::Exact, false, false,
         true},  // keypad function with an undefined sample
        {true, false, true, DerivativeMethod::Forward, false, DerivativeMethod::Forward, false, false,
         true},  // points with undefined values
        {false, true, true, DerivativeMethod::Central, true, DerivativeMethod::Central, false, false,
         true},  // irregular points: no integral, no transform
        {false, false, true, DerivativeMethod::Exact, true, DerivativeMethod::Forward, true, true,
         false},  // points have no exact derivative
        {false, false, false, DerivativeMethod::Central, true, DerivativeMethod::Central, true, true,
         false},  // a regular keypad function keeps everything
    };
    for (const auto& c : cases) {
        SampledFunction map = MakeDefaultFunction();
        DefineKind(map, c.irregular, c.undefined, c.points);
        // This confirms that the helper really built the wanted kind of function; without it a row
        // could pass while testing something else.
        ASSERT_EQ(map.HasUndefined(), c.undefined);
        Settings s;
        s.integral = true;
        s.fourier = true;
        s.deriv_method = c.deriv_method_in;
        EXPECT_EQ(CorrectSettingsForFunction(map, s), c.want_closed);
        EXPECT_EQ(s.derivative, c.want_derivative);
        EXPECT_EQ(s.deriv_method, c.want_deriv_method);
        EXPECT_EQ(s.integral, c.want_integral);
        EXPECT_EQ(s.fourier, c.want_fourier);
    }
}

// Setup > Restore defaults: the zero finder's choices but not its fix-point
// function, the first run's t range and interval for a formula only, and
// the first run's display settings corrected for the function at hand.
TEST(RestoreDefaults, ZeroChoicesTRangeAndSettingsOfTheFirstRun) {
    // Each choice is moved to a chosen value before the reset, and a default-constructed
    // ZeroSettings serves as the reference, so the test follows the defaults if they change. The
    // fix-point tokens and their name must come through together.
    ZeroSettings z;
    z.method = ZeroMethod::Bisection;
    z.accuracy = 7;
    z.niter = 12;
    z.SetList({Labels(LabelCode::T, 0, 1)}, std::string("t"));
    RestoreZeroDefaults(z);
    const ZeroSettings first;
    EXPECT_EQ(z.method, first.method);
    EXPECT_EQ(z.accuracy, first.accuracy);
    EXPECT_EQ(z.niter, first.niter);
    EXPECT_EQ(z.fix_tokens.size(), 1u);
    EXPECT_EQ(z.fix_name.value_or(""), "t");

    SampledFunction formula = MakeDefaultFunction();
    DefineKind(formula, false, false, false);
    formula.CalcFunc();
    // A formula already at the default range and interval needs no new samples. The second
    // argument forces resampling, because changed parameters alter the values even when the range
    // is the same.
    EXPECT_FALSE(DefaultsResample(formula, false));
    EXPECT_TRUE(DefaultsResample(formula, true));  // the parameters went back
    const Ranges d;
    // The rows alter both ends of the range, the upper end alone, and the interval alone, so a
    // comparison that forgets one of these limits is caught.
    struct Case {
        AxisLimits t;
        double t_inc;
    } changed[] = {{{0, 2}, d.t_inc}, {{d.min_t, 4}, d.t_inc}, {{d.min_t, d.max_t}, 0.05}};
    for (const auto& c : changed) {
        SampledFunction map = MakeDefaultFunction();
        DefineKind(map, false, false, false);
        map.SetTRange(c.t);
        map.SetInterval(c.t_inc);
        map.CalcFunc();
        ASSERT_TRUE(DefaultsResample(map, false)) << c.t.max << " " << c.t_inc;
        // Restoring the limits is not enough: the times and values must equal those of the
        // untouched formula, which shows that the samples were computed again. Asking once more
        // then returns false, so the reset settles in one pass.
        SampleAtDefaultTRange(map);
        EXPECT_EQ(map.Limits().min_t, d.min_t);
        EXPECT_EQ(map.Limits().max_t, d.max_t);
        EXPECT_EQ(map.Limits().t_inc, d.t_inc);
        EXPECT_EQ(Vec(map.Times()), Vec(formula.Times()));
        EXPECT_EQ(Vec(map.Values()), Vec(formula.Values()));  // f = t, resampled
        EXPECT_FALSE(DefaultsResample(map, false));
    }
    // A point list keeps its own t, whatever else went back.
    SampledFunction points = MakeDefaultFunction();
    DefineKind(points, false, false, true);
    EXPECT_FALSE(DefaultsResample(points, true));

    // The settings: the first run's, then corrected as after a new function.
    SampledFunction later = MakeDefaultFunction();
    // The times run from 10 to 11 in steps of 0.5, so a valid start lies between 10 and 10.5. The
    // default start has to be brought up to 10 after the defaults are taken, or it would lie
    // before the first sample.
    later.DefineFunc(std::vector<double>{10, 10.5, 11}, std::vector<double>{1, 2, 3});
    const Settings s = DefaultSettingsFor(later);
    EXPECT_EQ(s.deriv_method, DerivativeMethod::Forward);  // a point list has no exact derivative
    EXPECT_EQ(s.initial_t, 10.0f);                         // inside its samples
    EXPECT_EQ(s.function, Settings{}.function);
    EXPECT_EQ(s.derivative, Settings{}.derivative);
    EXPECT_EQ(s.integral, Settings{}.integral);
    EXPECT_EQ(s.PenSize, Settings{}.PenSize);
    EXPECT_EQ(DefaultSettingsFor(formula).deriv_method, Settings{}.deriv_method);
}

// The three flags stand for irregular samples, undefined samples and a point list, in that order.
// The settings are corrected in place and the messages come back in the order they are to be
// shown. One message can cover several corrections: the first block changes the derivative method
// and drops both the integral and the transform, yet expects a single text.
TEST(DisplayCorrections, EachTestWithItsMessage) {
    {  // keypad function with undefined samples, forward difference
        Settings s;
        s.deriv_method = DerivativeMethod::Forward;
        s.integral = true;
        s.fourier = true;
        auto shown = CorrectDisplaySettings(s, 0, 1, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], Message(msg::kDisplayUndefined));
        EXPECT_EQ(s.deriv_method, DerivativeMethod::Exact);
        EXPECT_FALSE(s.integral);
        EXPECT_FALSE(s.fourier);
    }
    {  // irregular points, Simpson, central difference, transform on
        Settings s;
        s.deriv_method = DerivativeMethod::Central;
        s.integ_method = IntegralMethod::Simpson;
        s.integral = true;
        s.fourier = true;
        // Central difference falls back to forward here, whereas CorrectSettingsForFunction leaves
        // it alone for the same kind of function. The two sets of rules differ, so a change to one
        // should not be copied blindly to the other.
        auto shown = CorrectDisplaySettings(s, 1, 0, 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], Message(msg::kDisplayIrregular));
        EXPECT_EQ(s.integ_method, IntegralMethod::Trapezoidal);
        EXPECT_EQ(s.deriv_method, DerivativeMethod::Forward);
        EXPECT_FALSE(s.fourier);
    }
    {  // irregular samples of a function with an exact derivative: central goes back to exact
        Settings s;
        s.deriv_method = DerivativeMethod::Central;
        auto shown = CorrectDisplaySettings(s, 1, 0, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], Message(msg::kDisplayIrregular));
        EXPECT_EQ(s.deriv_method, DerivativeMethod::Exact);
    }
    {  // irregular points with the exact derivative and the transform: two messages
        Settings s;
        s.fourier = true;
        // The transform is refused for irregular samples and the exact derivative for a point
        // list. These are separate reasons, so both are reported, with the irregular one first.
        auto shown = CorrectDisplaySettings(s, 1, 0, 1);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], Message(msg::kDisplayIrregular));
        EXPECT_EQ(shown[1], Message(msg::kDisplayUserDefined));
        EXPECT_EQ(s.deriv_method, DerivativeMethod::Forward);
    }
    {  // points with undefined values and the exact derivative: the derivative goes
        Settings s;
        // No forward difference is offered as a replacement, because undefined values rule that
        // out too. The message speaks of the point list and the one about undefined values is not
        // added.
        auto shown = CorrectDisplaySettings(s, 0, 1, 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], Message(msg::kDisplayUserDefined));
        EXPECT_FALSE(s.derivative);
    }
    {  // nothing to correct
        Settings s;
        EXPECT_TRUE(CorrectDisplaySettings(s, 0, 0, 0).empty());
    }
}

// ReadPenSize returns 0 for text that is no whole number, and since 0 lies outside 1 to 10,
// CheckPenSize refuses it without a separate error path. "3,0" is a whole number and gives 3. A
// value such as 1e308 is held at INT_MAX, because converting an out-of-range double to int is
// undefined in C++.
TEST(DialogFields, PenAccuracyIterationsAndWave) {
    struct Pen {
        const char* text;
        int size;
        bool accepted;
    } pens[] = {{"0", 0, false},   {"-3", -3, false}, {"abc", 0, false}, {"12abc", 0, false},
                {"2.5", 0, false}, {"", 0, false},    {"11", 11, false}, {"1e308", INT_MAX, false},
                {"  5", 5, true},  {"1", 1, true},    {"10", 10, true},  {"3,0", 3, true}};
    for (const auto& p : pens) {
        EXPECT_EQ(ReadPenSize(p.text), p.size) << p.text;
        const auto refusal = CheckPenSize(ReadPenSize(p.text));
        EXPECT_EQ(!refusal, p.accepted) << p.text;
        if (refusal) {
            EXPECT_EQ(*refusal, Message("The pen size must lie between 1 and 10", "Invalid pen size"));
        }
    }

    const std::string accuracy_text = "The degree of accuracy must be between 1 and 14 s.f. Please re-enter.";
    int acc = 4;
    EXPECT_FALSE(ReadAccuracy("1", acc));
    EXPECT_EQ(acc, 1);
    EXPECT_FALSE(ReadAccuracy("14", acc));
    EXPECT_EQ(acc, 14);
    // Numbers out of range, fractions and text that is no number share one message, so the reader
    // needs no separate wording for unreadable input.
    for (const char* bad : {"0", "15", "abc", "5x", "4.5", "1e308", "nan", ""}) {
        auto m = ReadAccuracy(bad, acc);
        ASSERT_TRUE(m) << bad;
        EXPECT_EQ(m->text, accuracy_text);
        EXPECT_EQ(m->caption, "Invalid accuracy value");
    }
    int niter = 100;
    EXPECT_FALSE(ReadIterations("2", niter));
    EXPECT_EQ(niter, 2);
    auto m = ReadIterations("1", niter);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "There must be at least 2 iterations. Please reenter.");
    // Unreadable text gets the same message as a count below 2, built from the format string with
    // the limit put in. The marker 7 shows that the stored count survives a refusal.
    for (const char* bad : {"letters", "5x", "2.5", "", "inf"}) {
        niter = 7;
        EXPECT_EQ(ReadIterations(bad, niter), Message(cformat_int(msg::kIterationsFormat, 2), msg::kIterationsCaption))
            << bad;
        EXPECT_EQ(niter, 7);
    }
    // Exponent notation is accepted as long as the value is whole, so "1e3" is 1000.
    EXPECT_FALSE(ReadIterations("1e3", niter));
    EXPECT_EQ(niter, 1000);
    // Every step is kept for the report: the count is bounded.
    EXPECT_FALSE(ReadIterations("1000000", niter));
    EXPECT_EQ(niter, 1000000);
    // The second text is one more than a 32-bit int can hold and the third exceeds 64 bits. Both
    // must reach the upper-limit message, so the limit has to be tested before the value is
    // narrowed to int.
    for (const char* text : {"1000001", "2147483648", "99999999999999999999"}) {
        niter = 7;
        const auto limit = ReadIterations(text, niter);
        ASSERT_TRUE(limit) << text;
        EXPECT_EQ(*limit,
                  Message("There can be at most 1000000 iterations. Please reenter.", "Invalid number of iterations"));
        EXPECT_EQ(niter, 7);
    }

    // The smallest amplitude and period, 0.0001, are themselves accepted. The sign counts, so -1
    // is too small in spite of its size, and NaN must be refused although every ordered comparison
    // with it is false.
    EXPECT_FALSE(CheckWave(0.0001, 0.0001));
    EXPECT_EQ(CheckWave(0.00009, 1), Message(msg::kAmplitudeTooSmall));
    EXPECT_EQ(CheckWave(-1, 1), Message(msg::kAmplitudeTooSmall));
    EXPECT_EQ(CheckWave(1, 0.00009), Message(msg::kPeriodTooSmall));
    EXPECT_EQ(CheckWave(NAN, 1), Message(msg::kAmplitudeTooSmall));
}

// The fields are read as amplitude, period, phase and offset, and the first bad one ends the
// reading. With "3", "4" and "p" the phase is refused, but 3 and 4 have already been written to
// the working copy.
TEST(WaveFields, RefusedInOrderAndKeptAsTheDialogKeepsThem) {
    WaveValues stored;
    stored.amplitude = 1.23456;  // shown rounded as "      1.2"
    const WaveFieldTexts shown = ShownWaveFields(stored);
    EXPECT_EQ(shown[0], "      1.2");
    struct Case {
        WaveFieldTexts typed;
        std::optional<Message> refusal;
        double amplitude, period;  // what the working copy holds afterwards
    };
    const Case cases[] = {
        {{"x", "y", "z", "w"}, Message(msg::kAmplitudeNotNumber), 1.23456, 2},
        {{"0", "y", "0", "0"}, Message(msg::kAmplitudeTooSmall), 1.23456, 2},
        // The amplitude is kept once accepted, even when the period is refused.
        {{"3", "y", "0", "0"}, Message(msg::kPeriodNotNumber), 3, 2},
        {{"3", "0", "0", "0"}, Message(msg::kPeriodTooSmall), 3, 2},
        {{"3", "4", "p", "0"}, Message(msg::kPhaseNotNumber), 3, 4},
        {{"3", "4", "0", "o"}, Message(msg::kOffsetNotNumber), 3, 4},
        // Left as shown, the amplitude is the stored value, not its rounding.
        {{shown[0], "4", "0", "0"}, std::nullopt, 1.23456, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[0] + "," + c.typed[1] + "," + c.typed[2] + "," + c.typed[3]);
        // Each row starts from a fresh copy, since ReadWaveFields changes it even when it refuses;
        // otherwise an amplitude of 3 would carry over into later rows.
        WaveValues w = stored;
        EXPECT_EQ(ReadWaveFields(c.typed, shown, w), c.refusal);
        EXPECT_EQ(w.amplitude, c.amplitude);
        EXPECT_EQ(w.period, c.period);
    }
}

TEST(ZeroFinding, RefusalsInOrder) {
    SampledFunction map = MakeDefaultFunction();
    EXPECT_EQ(ZeroCommandRefusal(map), Message(msg::kZeroNoFunction));
    // This function is both a point list and undefined in places, and the point list is named
    // first. The next kind is undefined only, so the second message appears.
    DefineKind(map, false, true, true);
    EXPECT_EQ(ZeroCommandRefusal(map), Message(msg::kZeroUserDefined));
    DefineKind(map, false, true, false);
    ASSERT_TRUE(map.HasUndefined());
    EXPECT_EQ(ZeroCommandRefusal(map), Message(msg::kZeroUndefined));
    DefineKind(map, false, false, false);
    EXPECT_FALSE(ZeroCommandRefusal(map));

    ZeroSettings z;
    z.method = ZeroMethod::FixPoint;
    // The first flag marks a point list and the second undefined samples; both outrank the lack of
    // a fix-point function. The fix-point method is chosen because it needs a function of its own,
    // which SetList supplies below.
    EXPECT_EQ(CheckZeroSettings(1, 1, z), Message(msg::kZeroDialogUserDefined));
    EXPECT_EQ(CheckZeroSettings(0, 1, z), Message(msg::kZeroDialogUndefined));
    EXPECT_EQ(CheckZeroSettings(0, 0, z), Message(msg::kZeroDialogNoFix));
    z.SetList({Labels(LabelCode::T, 0, 1)}, std::string("t"));
    EXPECT_FALSE(CheckZeroSettings(0, 0, z));

    // The signs must be strictly opposite: a zero at one end does not count, and neither does NaN.
    EXPECT_TRUE(OppositeSigns(0.5, -0.2));
    EXPECT_FALSE(OppositeSigns(0.5, 0.3));
    EXPECT_FALSE(OppositeSigns(0.0, -1));
    EXPECT_FALSE(OppositeSigns(NAN, -1));
}

// The caller passes the start of the sentence and ZeroResultMessage completes it. The hint about
// the report is left out when no expression is defined. The double spaces in two of the texts are
// part of what is compared.
TEST(ZeroFinding, ResultMessagesNameTheMethod) {
    const std::string report = " Use the right mouse button to see a report on the sequence of values found.";
    const std::string newton = "The Newton-Raphson method";
    struct Case {
        ZeroError error;
        std::string text;
    } cases[] = {
        {ZeroError::DerivativeTooSmall, newton + " failed because the derivative value became too small." + report},
        {ZeroError::IterationLimit, newton + "  exceeded the maximum number of iterations." + report},
        {ZeroError::NoFunction, newton + "  failed as no function expression is defined"},
        {ZeroError::Inconsistent,
         newton +
             " apparently converged but the fix point function defined is inconsistent with the equation "
             "f(t)=0." +
             report},
        {ZeroError::Diverging, newton + " is diverging." + report},
    };
    for (const auto& c : cases) {
        Message m = ZeroResultMessage(newton, {std::nullopt, c.error});
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.caption, "Failure");
    }
    // A result that holds a point and no error gives the success text, with numbers cut to six
    // significant digits, so 1.4142135623730951 appears as 1.41421.
    Message ok = ZeroResultMessage(ZeroMethodName(ZeroMethod::Newton, std::nullopt),
                                   {Point(1.4142135623730951, 4.44e-16), ZeroError::None});
    EXPECT_EQ(ok.text, newton + " has converged to the value (1.41421,4.44e-16)." + report);
    // The zero itself stays empty and the place of the sign change travels in the third member, so
    // a jump cannot be mistaken for a result.
    ZeroResult jump{std::nullopt, ZeroError::SignChange, Point(1.5707963, 1e100)};
    Message pole = ZeroResultMessage(ZeroMethodName(ZeroMethod::Bisection, std::nullopt), jump);
    EXPECT_EQ(pole.text,
              "The Bisection method found a change of sign at (1.5708,1e+100) but f is not close to zero "
              "there: the function jumps or has a pole rather than a zero." +
                  report);
    EXPECT_EQ(pole.caption, "Failure");
    EXPECT_EQ(ok.caption, "Success");
    EXPECT_EQ(ZeroMethodName(ZeroMethod::Bisection, std::nullopt), "The Bisection method");
    // The name ends with a comma because the verb of the result message follows it directly.
    EXPECT_EQ(ZeroMethodName(ZeroMethod::FixPoint, std::string("1+1/(t+1)")),
              "The Fix point method, using function 1+1/(t+1),");
}

// The constant term is y - g·x. In the first row that is -1 - 2·1 = -3, printed as a minus sign
// followed by 3 and not as "+ -3". The equation uses the real minus sign, while the point and the
// gradient above it keep the plain hyphen.
TEST(Reports, TangentEquationWithRealMinusSigns) {
    struct Case {
        double x, y, g;
        bool exact;
        const char* text;
    } cases[] = {
        {1, -1, 2, false,
         "The tangent at the point (1,-1)\n has approximate gradient 2\n and the equation of the tangent line "
         "is y = 2\u00b7t \u2212 3"},
        {0.5, -0.95840215, -0.0837863, true,
         "The tangent at the point (0.5,-0.958402)\n has exact gradient -0.0837863\n and the equation of the "
         "tangent line is y = \u22120.0837863\u00b7t \u2212 0.916509"},
        {0, 0, 1, false, "\n and the equation of the tangent line is y = 1\u00b7t + 0"},
        {2, 1, -0.5, true, "\n and the equation of the tangent line is y = \u22120.5\u00b7t + 2"},
    };
    for (const Case& c : cases) {
        const std::string text = TangentReport(c.x, c.y, c.g, c.exact);
        // The end of the report is compared, so a row may give just the equation. Taking the
        // smaller length keeps the unsigned subtraction from wrapping round when the report is
        // shorter than expected.
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), std::strlen(c.text))), c.text) << text;
        EXPECT_EQ(text.find("+-"), std::string::npos);
    }
}

TEST(Saving, RefusalsAndCollectedPairs) {
    SampledFunction map = MakeDefaultFunction();
    Settings s;
    EXPECT_EQ(SaveRefusal(map, s, SavedCurve::Function), Message(msg::kSaveNoFunction));
    map.DefineFunc({0, 0.1}, {1, 2});
    map.CalcDerivative(DerivativeMethod::Forward);
    ASSERT_EQ(map.DerivativeValues().size(), 2u);
    EXPECT_FALSE(SaveRefusal(map, s, SavedCurve::Function));
    EXPECT_FALSE(SaveRefusal(map, s, SavedCurve::Derivative));
    EXPECT_EQ(SaveRefusal(map, s, SavedCurve::Integral), Message(msg::kSaveNoIntegral));
    // The values remain in the map when the curve is switched off; the refusal comes from the
    // setting. CollectCurve does not take the settings at all, so it still returns both points
    // afterwards, and callers must ask SaveRefusal first.
    s.derivative = false;
    EXPECT_EQ(SaveRefusal(map, s, SavedCurve::Derivative), Message(msg::kSaveNoDerivative));
    PointList d = CollectCurve(map, SavedCurve::Derivative);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1], Point(0.1, map.DerivativeValues()[1]));
    // An integral array not computed yet is never read past its end.
    EXPECT_EQ(CollectCurve(map, SavedCurve::Integral).size(), 0u);

    EXPECT_EQ(SaveZeroRefusal(map), Message(msg::kSaveNoZero));
    DefineKind(map, false, false, false);
    // The function is f = t. The sequence starts with the two ends given, -1.5 and 1, and
    // continues with their midpoint, (-1.5 + 1) / 2 = -0.25. Step numbers start at 1.
    map.Bisection(-1.5, 1, 6, 50);  // the steps are numbered, their times kept
    ASSERT_GE(map.ZeroSequence().size(), 3u);
    EXPECT_FALSE(SaveZeroRefusal(map));
    PointList z = CollectZeroSequence(map);
    ASSERT_EQ(z.size(), map.ZeroSequence().size());
    EXPECT_EQ(z[0], Point(1, -1.5));
    EXPECT_EQ(z[1], Point(2, 1));
    EXPECT_EQ(z[2], Point(3, -0.25));
}

// Each end moves outwards separately and is never pulled in: -1 to 5 becomes -π to 5, and -4 to 4
// already holds the phase range and stays. The result tells whether either end moved.
TEST(FourierAxis, WidenedToThePhaseRange) {
    struct Case {
        double lo, hi, want_lo, want_hi;
        bool changed;
    } cases[] = {{0, 1, -kPi, kPi, true}, {-1, 5, -kPi, 5, true}, {-4, 4, -4, 4, false}};
    for (const auto& c : cases) {
        SampledFunction map = MakeDefaultFunction();
        map.SetAmplitudeRange({c.lo, c.hi});
        EXPECT_EQ(WidenFAxisForPhase(map), c.changed);
        EXPECT_EQ(map.Limits().min_amp, c.want_lo);
        EXPECT_EQ(map.Limits().max_amp, c.want_hi);
    }
}

// f = 2t - 1 on t = 0, 0.5, 1, 1.5 with its derivative 2 and an integral
// that is undefined at the first sample; the y axis left as a y-axis
// command set it.
SampledFunction ThreeCurves() {
    SampledFunction map = MakeDefaultFunction();
    map.DefineFunc({0, 0.5, 1, 1.5}, {-1, 0, 1, 2});
    // No rule computes an integral that is undefined at its start.
    map.ReplaceSamplesForTest({0, 0.5, 1, 1.5}, {-1, 0, 1, 2}, {2, 2, 2, 2}, {1e100, -0.25, 0, NAN});
    map.SetYRange({-50, 50});
    return map;
}

// The limits are the smallest and largest defined values over the curves shown. Derivative and
// integral together give -0.25 to 2, and a flat derivative alone gives equal limits, 2 and 2. The
// second call returns false because the limits already match.
TEST(YAxisFit, SpansTheShownCurvesDefinedSamples) {
    struct Case {
        bool f, d, i;
        double lo, hi;
    } cases[] = {
        {true, false, false, -1, 2},    {true, true, false, -1, 2},    {false, true, false, 2, 2},
        {false, false, true, -0.25, 0}, {false, true, true, -0.25, 2}, {false, false, false, -1, 2},  // f when none
    };
    for (const auto& c : cases) {
        SampledFunction map = ThreeCurves();
        Settings s;
        s.function = c.f;
        s.derivative = c.d;
        s.integral = c.i;
        EXPECT_TRUE(FitYAxisToShownCurves(map, s));
        EXPECT_EQ(map.Limits().min_y, c.lo) << c.f << c.d << c.i;
        EXPECT_EQ(map.Limits().max_y, c.hi) << c.f << c.d << c.i;
        EXPECT_FALSE(FitYAxisToShownCurves(map, s));  // fitted already
    }
    // Arrays shorter than the sample count are read as far as they go; nothing
    // defined among the shown curves leaves the limits sampling found.
    SampledFunction map = ThreeCurves();
    // The derivative has one value for four samples and both integral values are undefined. With
    // the derivative shown, the upper limit is therefore 3; with the integral alone, the limits
    // fall back to -1 and 2, the range of f.
    map.ReplaceSamplesForTest({0, 0.5, 1, 1.5}, {-1, 0, 1, 2}, {3}, {1e100, -1e100});
    Settings s;
    s.function = false;
    EXPECT_TRUE(FitYAxisToShownCurves(map, s));
    EXPECT_EQ(map.Limits().max_y, 3);
    s.derivative = false;
    s.integral = true;
    FitYAxisToShownCurves(map, s);
    EXPECT_EQ(map.Limits().min_y, -1);
    EXPECT_EQ(map.Limits().max_y, 2);
}

TEST(YAxisFit, OnlyWhenACurveIsSwitchedOnOrOff) {
    Settings old;
    // Going through pointers to members flips one curve flag at a time from the same starting
    // settings, so each flag is shown to matter by itself.
    for (bool Settings::*flag : {&Settings::function, &Settings::derivative, &Settings::integral}) {
        Settings now = old;
        now.*flag = !(old.*flag);
        EXPECT_TRUE(ShownCurvesChanged(old, now));
    }
    // None of these settings switches a curve of the t plot on or off, the transform included, so
    // the y axis the user chose must be kept.
    Settings other = old;
    other.grid = true;
    other.fourier = true;
    other.deriv_method = DerivativeMethod::Central;
    other.PenSize = 5;
    EXPECT_FALSE(ShownCurvesChanged(old, other));
}

TEST(FourierAxis, ANewTransformInAmplitudePhaseFormHoldsThePhase) {
    for (const FourierForm form : {FourierForm::RealImaginary, FourierForm::AmplitudePhase}) {
        SampledFunction map = MakeDefaultFunction();
        map.SetList({Labels(LabelCode::Cos, 0, 3), Labels(LabelCode::T, 0, 1)}, std::string("cos(t)"));
        map.CalcFunc();
        Settings s;
        s.fourier_type = form;
        ASSERT_TRUE(CalcFourierForForm(map, s));
        // The copy is transformed without regard to the form and supplies the reference limits, so
        // the test needs no computed amplitudes of its own.
        SampledFunction plain = map;
        ASSERT_TRUE(plain.CalcFourier());
        if (form == FourierForm::AmplitudePhase) {
            EXPECT_EQ(map.Limits().min_amp, -kPi);
            EXPECT_EQ(map.Limits().max_amp, std::max(kPi, plain.Limits().max_amp));
        } else {
            EXPECT_EQ(map.Limits().min_amp, plain.Limits().min_amp);  // the transform's own range
            EXPECT_EQ(map.Limits().max_amp, plain.Limits().max_amp);
            // The transform's own maximum lies below π, which shows that the amplitude and phase
            // form really had to widen the axis and that the other form left it alone.
            EXPECT_LT(map.Limits().max_amp, kPi);
        }
    }
}

}  // namespace
}  // namespace kurvelon
