/*
 * Holds the decisions behind the dialogs and commands: which settings suit a function, which typed
 * values are accepted, and how results are worded. Nothing is displayed here; a refusal goes back
 * to the caller as a Message, and an empty optional means accepted. Typed text is first turned
 * into numbers, then checked against the map's limits and samples. Settings have to be corrected
 * for the function before the curves are computed, because the computing functions take them as
 * they stand.
 */
#include "app/rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "expr/validate.h"

namespace kurvelon {

namespace {
constexpr double kPi = std::numbers::pi;
}

SampledFunction MakeDefaultFunction() { return SampledFunction(); }

// Returns true only when it switched the Fourier transform off; the integral and derivative are
// changed without being reported. An irregular or partly undefined function loses both transform
// and integral.
bool CorrectSettingsForFunction(const SampledFunction& map, Settings& s) {
    bool transform_off = false;
    if (map.HasUndefined() || map.Irregular()) {
        if (s.fourier) {
            s.fourier = false;
            transform_off = true;
        }
        s.integral = false;
        // Undefined values leave a formula its exact derivative, while a point list has no formula
        // to differentiate, so its derivative is turned off.
        if (map.HasUndefined()) {
            if (!map.IsPointList())
                s.deriv_method = DerivativeMethod::Exact;
            else
                s.derivative = false;
        }
    }
    // Applies to every point list, regular or not, so it stands outside the block above. Forward
    // replaces Exact even when the derivative is off, so that turning it on later starts from a
    // usable method.
    if (map.IsPointList() && s.deriv_method == DerivativeMethod::Exact) s.deriv_method = DerivativeMethod::Forward;
    return transform_off;
}

// Computes only the curves that are switched on; the others keep whatever their arrays held, which
// is why SaveRefusal looks at the same flags.
void ComputeCurves(SampledFunction& map, const Settings& s) {
    if (s.derivative) map.CalcDerivative(s.deriv_method);
    if (s.integral) map.CalcIntegral(s.integ_method, static_cast<double>(s.initial_t));
}

// Recomputes a curve only if it was just switched on or one of its own inputs changed. It compares
// settings, not samples, so after resampling the map ComputeCurves is the one to call.
void ComputeChangedCurves(SampledFunction& map, const Settings& old_settings, const Settings& s) {
    if (s.integral && (!old_settings.integral || s.integ_method != old_settings.integ_method ||
                       s.initial_t != old_settings.initial_t))
        map.CalcIntegral(s.integ_method, static_cast<double>(s.initial_t));
    if (s.derivative && (!old_settings.derivative || s.deriv_method != old_settings.deriv_method))
        map.CalcDerivative(s.deriv_method);
}

// Looks at the three visibility flags alone: a new method or a new start of the integral does not
// count as a change here.
bool ShownCurvesChanged(const Settings& old_settings, const Settings& s) {
    return s.function != old_settings.function || s.derivative != old_settings.derivative ||
           s.integral != old_settings.integral;
}

// With no curve switched on, the function's own values set the range. Returns whether the limits
// differ from the previous ones.
bool FitYAxisToShownCurves(SampledFunction& map, const Settings& s) {
    const bool none = !s.function && !s.derivative && !s.integral;
    const std::optional<std::span<const double>> curves[] = {
        (s.function || none) ? std::optional(map.Values()) : std::nullopt,
        s.derivative ? std::optional(map.DerivativeValues()) : std::nullopt,
        s.integral ? std::optional(map.IntegralValues()) : std::nullopt};
    // Starting from an inverted range lets the first usable value replace both ends; lo > hi after
    // the loop therefore means that no value was found.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const auto n = static_cast<std::size_t>(std::max(map.NumSamples(), 0));
    for (const auto& values : curves) {
        if (!values) continue;
        // An array not computed yet (or shorter) is read only as far as it goes.
        for (std::size_t i = 0; i < std::min(n, values->size()); ++i) {
            const double v = (*values)[i];
            // The marker for an undefined value is a number like any other to min and max, so
            // without this test it could stretch the axis.
            if (std::isnan(v) || IsUndefined(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (lo > hi) {
        lo = map.SampledY().min;
        hi = map.SampledY().max;
    }
    // Has to be worked out before SetYRange replaces the limits it compares with.
    const bool changed = lo != map.Limits().min_y || hi != map.Limits().max_y;
    map.SetYRange({lo, hi});
    return changed;
}

// Phase angles run from -pi to pi, so that form needs an axis holding both ends. The widening
// happens even if CalcFourier reports failure; the return value is that of CalcFourier alone.
bool CalcFourierForForm(SampledFunction& map, const Settings& s, TransformArrays arrays) {
    const bool ok = map.CalcFourier(arrays);
    if (s.fourier_type == FourierForm::AmplitudePhase) WidenFAxisForPhase(map);
    return ok;
}

// Only ever grows the range: limits of 0 and 5 become -pi and 5, while -4 and 4 stay as they are
// and the result is false.
bool WidenFAxisForPhase(SampledFunction& map) {
    AxisLimits amp{map.Limits().min_amp, map.Limits().max_amp};
    bool changed = false;
    if (amp.min > -kPi) {
        amp.min = -kPi;
        changed = true;
    }
    if (amp.max < kPi) {
        amp.max = kPi;
        changed = true;
    }
    map.SetAmplitudeRange(amp);
    return changed;
}

namespace {

// At least 2 and at most 1500 sampling intervals, counted in single
// precision; written so that a not-a-number count is refused too.
bool IntervalCountFits(double min_val, double max_val, double t_interval) {
    // From 0 to 10 in steps of 0.01 gives 1000 and fits; steps of 0.005 give 2000 and do not.
    // Rounding to float forgives division error: a quotient of 1500.00005 becomes exactly 1500. A
    // reversed range gives a negative count and is refused.
    const float number_of_points = static_cast<float>((max_val - min_val) / t_interval);
    return number_of_points <= 1500 && number_of_points >= 2;
}

// The shortest text that reads back as the same double: a refusal about
// numbers a double cannot tell apart must show them apart.
std::string ExactText(double value) {
    // Tries 6 digits, then one more each time: 0.1 stops at once, 1.0000001 needs 8. Seventeen
    // digits identify any finite double, so the last attempt needs no test.
    for (int precision = 6; precision < 17; ++precision) {
        std::string text = FormatG(value, precision);
        if (c_atof(text) == value) return text;
    }
    return FormatG(value, 17);
}

}  // namespace

// Returns 1 if the interval can be used with the present t range, otherwise 0. The count is tested
// before the distinctness of the samples, and IntervalRefusal relies on the same split to pick its
// message.
int CheckNewInterval(const SampledFunction& map, double t_interval) {
    // A non-finite interval would sample nothing sensible.
    if (!std::isfinite(t_interval) || t_interval < 1e-9) return 0;
    if (!IntervalCountFits(map.Limits().min_t, map.Limits().max_t, t_interval)) return 0;
    return SampledFunction::SamplesDistinct(map.Limits().min_t, map.Limits().max_t, t_interval) ? 1 : 0;
}

// Only a t range affects the sampling, so ranges of the other axes pass untested. The present
// interval is kept: with 0.01, a range from 0 to 20 would need 2000 intervals and is refused.
int CheckNewRange(const SampledFunction& map, double min_val, double max_val, int range_type) {
    if (range_type != AXIS_T) return 1;
    if (!IntervalCountFits(min_val, max_val, map.Limits().t_inc)) return 0;
    return SampledFunction::SamplesDistinct(min_val, max_val, map.Limits().t_inc) ? 1 : 0;
}

// The caller supplies the caption, so this more precise message appears under the same heading as
// the general one it replaces.
std::optional<Message> IndistinctSamples(double min_val, double max_val, double t_interval, const char* caption) {
    if (SampledFunction::SamplesDistinct(min_val, max_val, t_interval)) return std::nullopt;
    return Message(cformat_any(Tr(msg::kSamplesNotDistinctFormat), ExactText(min_val).c_str(),
                               ExactText(max_val).c_str(), ExactText(t_interval).c_str()),
                   caption);
}

// An infinite interval passes the comparison with 1e-9 but gives a count of 0, so it ends at the
// general message, as a not-a-number interval does.
std::optional<Message> IntervalRefusal(const SampledFunction& map, double t_interval) {
    if (CheckNewInterval(map, t_interval)) return std::nullopt;
    // Only an interval that passes the other checks can fail on this one.
    if (t_interval >= 1e-9 && IntervalCountFits(map.Limits().min_t, map.Limits().max_t, t_interval))
        if (auto refusal = IndistinctSamples(map.Limits().min_t, map.Limits().max_t, t_interval,
                                             Tr(msg::kIntervalTooSmall.caption)))
            return refusal;
    return Message(msg::kIntervalTooSmall);
}

// Call it only after CheckNewRange has refused the range: it does not test for success and returns
// a message whatever it is given.
Message RangeRefusal(const SampledFunction& map, double min_val, double max_val) {
    if (IntervalCountFits(min_val, max_val, map.Limits().t_inc))
        if (auto refusal =
                IndistinctSamples(min_val, max_val, map.Limits().t_inc, Tr(msg::kTooManyOrFewPoints.caption)))
            return *refusal;
    return Message(msg::kTooManyOrFewPoints);
}

int ValidStartT(const SampledFunction& map, double test_val, double& t_min, double& t_max) {
    t_min = map.Limits().min_t;
    t_max = map.Limits().max_t - map.LastStep();
    if (!(test_val <= t_max && test_val >= t_min)) return 0;
    return 1;
}

// A start above the range moves to one interval before its end: with 0 to 10 and 0.1, 12 becomes
// 9.9. Values already between the two limits are left alone, 9.95 included;
// KeepInitialTInsideSamples applies the tighter bound.
void KeepInitialTInside(Settings& s, double min_val, double max_val, double t_inc) {
    if (s.initial_t < min_val)
        s.initial_t = static_cast<float>(min_val);
    else if (s.initial_t > max_val)
        s.initial_t = static_cast<float>(max_val - t_inc);
}

// Any type other than AXIS_Y and AXIS_F means the t axis, here and in SetLimits; the two switches
// must keep the same mapping.
AxisLimits LimitsOf(const SampledFunction& map, int range_type) {
    switch (range_type) {
    case AXIS_Y: return {map.Limits().min_y, map.Limits().max_y};
    case AXIS_F: return {map.Limits().min_amp, map.Limits().max_amp};
    default: return {map.Limits().min_t, map.Limits().max_t};
    }
}

void SetLimits(SampledFunction& map, int range_type, AxisLimits limits) {
    switch (range_type) {
    case AXIS_Y: map.SetYRange(limits); break;
    case AXIS_F: map.SetAmplitudeRange(limits); break;
    default: map.SetTRange(limits); break;
    }
}

namespace {

// A null `shown` pointer means the text is always parsed. With a shown text, min_val and max_val
// must hold the stored limits on entry, since an unedited field takes its value from them. Both
// are overwritten only once every test has passed.
std::optional<Message> ReadRange(const std::string& min_text, const std::string* min_shown, const std::string& max_text,
                                 const std::string* max_shown, double& min_val, double& max_val) {
    if (min_text.empty() || max_text.empty()) return Message(msg::kEditorEmpty);
    const std::optional<double> lo = min_shown ? FieldValue(min_text, *min_shown, min_val) : ReadFieldNumber(min_text);
    const std::optional<double> hi = max_shown ? FieldValue(max_text, *max_shown, max_val) : ReadFieldNumber(max_text);
    if (!lo || !hi) return Message(msg::kRangeNotNumber);
    // Refuses equal limits as well as reversed ones, so an accepted range has a width above zero.
    if (!(*lo < *hi)) return Message(msg::kMinExceedsMax);
    min_val = *lo;
    max_val = *hi;
    return std::nullopt;
}

}  // namespace

std::optional<Message> ReadRangeFields(const std::string& min_text, const std::string& max_text, double& min_val,
                                       double& max_val) {
    return ReadRange(min_text, nullptr, max_text, nullptr, min_val, max_val);
}

std::optional<Message> ReadShownRangeFields(const std::string& min_text, const std::string& min_shown,
                                            const std::string& max_text, const std::string& max_shown, double& min_val,
                                            double& max_val) {
    return ReadRange(min_text, &min_shown, max_text, &max_shown, min_val, max_val);
}

// The two outputs are already written when CheckNewRange runs, so after a refusal they may hold
// the refused range. Pass in local variables and copy them on only when nothing is returned.
std::optional<Message> CheckRangeFields(const SampledFunction& map, const std::string& min_text,
                                        const std::string& max_text, int range_type, double& min_val, double& max_val) {
    if (auto refusal = ReadRangeFields(min_text, max_text, min_val, max_val)) return refusal;
    if (!CheckNewRange(map, min_val, max_val, range_type)) return RangeRefusal(map, min_val, max_val);
    return std::nullopt;
}

// "3.0" is accepted as 3 and "2.5" is not. The clamp comes before the cast because converting a
// double outside the range of int is undefined; 1e12 becomes the largest int, which a caller's
// upper limit can then refuse.
std::optional<int> ReadWholeNumber(const std::string& text) {
    const std::optional<double> value = ReadFieldNumber(text);
    if (!value || *value != std::trunc(*value)) return std::nullopt;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(*value, lo, hi));
}

// Unreadable text becomes 0, a size that CheckPenSize refuses, so no separate error path is
// needed.
int ReadPenSize(const std::string& text) { return ReadWholeNumber(text).value_or(0); }

// Turns the index of the faulty key into a character position in the display, counted from 1, by
// adding the lengths of the key texts before it. With "2", "+" and ")" and the fault at index 2,
// the position is 1 + 1 + 1 = 3.
std::optional<FormulaFault> FindFormulaFault(const TokenList& list, const std::string& display) {
    const std::optional<KeyFault> fault = FirstInvalidKey(list);
    if (!fault) return std::nullopt;
    const std::vector<std::string> texts = SplitKeyTexts(list, display);
    int position = 1;
    for (int i = 0; i < fault->index && i < static_cast<int>(texts.size()); ++i)
        position += static_cast<int>(texts[static_cast<std::size_t>(i)].size());
    switch (fault->kind) {
    case KeyFault::Empty: return FormulaFault{Tr(formula_text::kEmpty), 1};
    case KeyFault::EndsEarly: return FormulaFault{Tr(formula_text::kEndsEarly), position};
    case KeyFault::BracketOpen: return FormulaFault{Tr(formula_text::kBracketOpen), position};
    // Handled after the switch, since this message also quotes the key.
    case KeyFault::Misplaced: break;
    }
    const std::string key =
        fault->index < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(fault->index)] : std::string();
    // The key's own blanks (a constant's padding) say nothing.
    const auto b = key.find_first_not_of(' ');
    // For a key text of two blanks, "2.5" and one blank, b is 2, the quoted text is "2.5" and the
    // position moves on by 2. A key of blanks alone is quoted unchanged.
    const std::string shown = b == std::string::npos ? key : key.substr(b, key.find_last_not_of(' ') - b + 1);
    const int at = position + static_cast<int>(b == std::string::npos ? 0 : b);
    return FormulaFault{cformat_any(Tr(formula_text::kMisplacedFormat), shown.c_str(), at), at};
}

Message InvalidFunctionMessage(const FormulaFault& fault) {
    return Message(std::string(Tr(msg::kInvalidFunction.text)) + "\n" + fault.reason,
                   Tr(msg::kInvalidFunction.caption));
}

std::optional<Message> CheckPenSize(int size) {
    if (size < 1 || size > msg::kMaxPenSize)
        return Message(cformat_int(Tr(msg::kPenTooLargeFormat), msg::kMaxPenSize), Tr(msg::kPenTooLargeCaption));
    return std::nullopt;
}

// An unedited field returns the stored number, not the rounded one on display. ShownWaveFields
// prints 1.2345 as 1.2; reading that back would lose digits each time a dialog is confirmed
// unchanged.
std::optional<double> FieldValue(const std::string& now, const std::string& shown, double stored) {
    if (now == shown) return stored;
    return ReadFieldNumber(now);
}

void KeepInitialTInsideSamples(Settings& s, const SampledFunction& map) {
    // Without samples there is no range to hold the start to, so it stays as it is.
    if (map.NumSamples() <= 0) return;
    const double lo = map.Limits().min_t;
    const double hi = map.Limits().max_t - map.LastStep();
    if (s.initial_t >= lo && s.initial_t <= hi) return;
    // The float nearest to a bound may lie just outside it; step inward.
    float v = static_cast<float>(s.initial_t < lo ? lo : hi);
    // With a lower bound of 0.7 the nearest float is about 0.69999999, below the bound, so the
    // next float up is taken. For an upper bound of 0.1 the nearest float lies above it, so the
    // next one down is taken.
    if (s.initial_t < lo) {
        if (v < lo) v = std::nextafter(v, std::numeric_limits<float>::infinity());
    } else if (v > hi) {
        v = std::nextafter(v, -std::numeric_limits<float>::infinity());
    }
    // A range shorter than one interval has no inside: keep its start.
    s.initial_t = (v >= lo && v <= hi) ? v : static_cast<float>(lo);
}

Message InitialTimeMessage(double t_min, double t_max) {
    return Message(cformat_dd(Tr(msg::kInitialTimeFormat), t_min, t_max), Tr(msg::kInitialTimeCaption));
}

// Three checks run in turn, each on the settings the previous one left, and each that changes
// something adds its message. An empty result means nothing was changed.
std::vector<Message> CorrectDisplaySettings(Settings& s, bool irregular, bool undefined, bool user_defined) {
    std::vector<Message> shown;
    // The exact derivative is the one curve besides the function that undefined values permit, so
    // on its own it does not trigger this correction.
    if (undefined && (s.fourier || s.integral || (s.derivative && s.deriv_method != DerivativeMethod::Exact))) {
        s.fourier = false;
        if (!user_defined)
            s.deriv_method = DerivativeMethod::Exact;
        else
            s.derivative = false;
        s.integral = false;
        shown.emplace_back(msg::kDisplayUndefined);
    }
    // When any one condition holds, the integral method becomes Trapezoidal too, even if only the
    // transform was at fault. Central gives way to Forward for a point list, which keeps the check
    // below from firing as well.
    if (irregular && (s.fourier || (s.integral && s.integ_method == IntegralMethod::Simpson) ||
                      (s.derivative && s.deriv_method == DerivativeMethod::Central))) {
        s.integ_method = IntegralMethod::Trapezoidal;
        s.fourier = false;
        if (s.deriv_method == DerivativeMethod::Central)
            s.deriv_method = user_defined ? DerivativeMethod::Forward : DerivativeMethod::Exact;
        shown.emplace_back(msg::kDisplayIrregular);
    }
    // The undefined case still arises here: a point list showing only an Exact derivative passes
    // the first check untouched, and has its derivative switched off now.
    if (user_defined && s.derivative && s.deriv_method == DerivativeMethod::Exact) {
        if (!undefined)
            s.deriv_method = DerivativeMethod::Forward;
        else
            s.derivative = false;
        shown.emplace_back(msg::kDisplayUserDefined);
    }
    return shown;
}

// Tests the amplitude first, an order ReadWaveFields depends on. The negated comparisons refuse
// not-a-number values too.
std::optional<Message> CheckWave(double amplitude, double period) {
    if (!(amplitude >= 0.0001)) return Message(msg::kAmplitudeTooSmall);
    if (!(period >= 0.0001)) return Message(msg::kPeriodTooSmall);
    return std::nullopt;
}

WaveFieldTexts ShownWaveFields(const WaveValues& w) {
    return {cformat("%9.2g", w.amplitude), cformat("%9.2g", w.period), cformat("%9.2g", w.phase),
            cformat("%9.2g", w.offset)};
}

// Fields are accepted in order, and those before the refused one are already stored: a bad phase
// still leaves the new amplitude and period in w. All four are read before the first is written.
std::optional<Message> ReadWaveFields(const WaveFieldTexts& typed, const WaveFieldTexts& shown, WaveValues& w) {
    const std::optional<double> amplitude_read = FieldValue(typed[0], shown[0], w.amplitude);
    const std::optional<double> period_read = FieldValue(typed[1], shown[1], w.period);
    const std::optional<double> phase = FieldValue(typed[2], shown[2], w.phase);
    const std::optional<double> offset = FieldValue(typed[3], shown[3], w.offset);
    if (!amplitude_read) return Message(msg::kAmplitudeNotNumber);
    const double amplitude = *amplitude_read;
    // An unreadable period stands in as 0 so that CheckWave can still judge the amplitude first.
    // With amplitude "2" and period "abc", CheckWave finds the period too small, the next step
    // changes that to the not-a-number message, and w keeps its old period but takes the amplitude
    // 2.
    const double period = period_read.value_or(0.0);
    std::optional<Message> refusal = CheckWave(amplitude, period);
    if (!period_read && !(refusal && *refusal == Message(msg::kAmplitudeTooSmall)))
        refusal = Message(msg::kPeriodNotNumber);
    if (refusal && *refusal == Message(msg::kAmplitudeTooSmall)) return refusal;
    w.amplitude = amplitude;
    if (refusal) return refusal;
    w.period = period;
    if (!phase) return Message(msg::kPhaseNotNumber);
    w.phase = *phase;
    if (!offset) return Message(msg::kOffsetNotNumber);
    w.offset = *offset;
    return std::nullopt;
}

// The first reason that applies is the one reported, so an empty map is never described as
// user-defined or undefined.
std::optional<Message> ZeroCommandRefusal(const SampledFunction& map) {
    if (map.NumSamples() <= 0) return Message(msg::kZeroNoFunction);
    if (map.IsPointList()) return Message(msg::kZeroUserDefined);
    if (map.HasUndefined()) return Message(msg::kZeroUndefined);
    return std::nullopt;
}

// Unreadable or fractional text counts as 0 and gets the same message as a number out of range.
// The accuracy is changed only when the text is accepted.
std::optional<Message> ReadAccuracy(const std::string& text, int& accuracy) {
    const int value = ReadWholeNumber(text).value_or(0);
    if (value < 1 || value > 14) return Message(cformat_ii(Tr(msg::kAccuracyFormat), 1, 14), Tr(msg::kAccuracyCaption));
    accuracy = value;
    return std::nullopt;
}

// An empty or fractional entry counts as 0 and gets the minimum message; a huge one is first
// clamped by ReadWholeNumber and then gets the limit message.
std::optional<Message> ReadIterations(const std::string& text, int& niter) {
    const int value = ReadWholeNumber(text).value_or(0);
    if (value < 2) return Message(cformat_int(Tr(msg::kIterationsFormat), 2), Tr(msg::kIterationsCaption));
    if (value > kMaxIterations)
        return Message(cformat_int(Tr(msg::kIterationsLimitFormat), kMaxIterations), Tr(msg::kIterationsCaption));
    niter = value;
    return std::nullopt;
}

std::optional<Message> CheckZeroSettings(bool user_defined, bool undefined, const ZeroSettings& z) {
    if (user_defined) return Message(msg::kZeroDialogUserDefined);
    if (undefined) return Message(msg::kZeroDialogUndefined);
    if (z.method == ZeroMethod::FixPoint && z.fix_tokens.empty()) return Message(msg::kZeroDialogNoFix);
    return std::nullopt;
}

// False when either value is zero or not a number.
bool OppositeSigns(double y1, double y2) { return y1 * y2 < 0; }

// The text serves as the subject of the sentences in ZeroResultMessage, which is why the last one
// ends in a comma.
std::string ZeroMethodName(ZeroMethod method, const FuncText& fix_name) {
    switch (method) {
    case ZeroMethod::Newton: return Tr("The Newton-Raphson method");
    case ZeroMethod::Bisection: return Tr("The Bisection method");
    case ZeroMethod::FixPoint: break;
    }
    return cformat_any(Tr("The Fix point method, using function %s,"), fix_name.value_or(std::string()).c_str());
}

// A zero that was found decides the message, and the error code is not looked at. Otherwise each
// error has its own wording, with any code not listed reported as diverging; the report hint is
// left out only when there was no function to work on.
Message ZeroResultMessage(const std::string& name, const ZeroResult& result) {
    const std::string report = Tr(msg::kReportHint);
    if (const auto& zero = result.zero) {
        const std::string t = cformat("%g", zero->t), f = cformat("%g", zero->y);
        return Message(
            cformat_any(Tr("%s has converged to the value (%s,%s)."), name.c_str(), t.c_str(), f.c_str()) + report,
            Tr(msg::kSuccessCaption));
    }
    std::string text;
    switch (result.error) {
    case ZeroError::DerivativeTooSmall:
        text = cformat_any(Tr("%s failed because the derivative value became too small."), name.c_str()) + report;
        break;
    case ZeroError::IterationLimit:
        text = cformat_any(Tr("%s  exceeded the maximum number of iterations."), name.c_str()) + report;
        break;
    case ZeroError::NoFunction:
        text = cformat_any(Tr("%s  failed as no function expression is defined"), name.c_str());
        break;
    case ZeroError::SignChange: {
        const std::string t = cformat("%g", result.at.t), f = cformat("%g", result.at.y);
        text = cformat_any(Tr(msg::kBisectionNoZeroFormat), name.c_str(), t.c_str(), f.c_str()) + report;
        break;
    }
    case ZeroError::Inconsistent:
        text = cformat_any(Tr("%s apparently converged but the fix point function defined is inconsistent with the "
                              "equation f(t)=0."),
                           name.c_str()) +
               report;
        break;
    default: text = cformat_any(Tr("%s is diverging."), name.c_str()) + report; break;
    }
    return Message(text, Tr(msg::kFailureCaption));
}

namespace {

// "(%d,%.16g,%.16g)" at out, which has room for kSequenceLineRoom characters.
constexpr std::size_t kSequenceLineRoom = 4 + 3 * BlockWriter::kNumberRoom;
// Returns the position just past the last character and writes no terminating null, so callers
// must use that pointer as the end. Number 1 at (0.5, 2) gives "(1,0.5,2)". The 4 in the room
// constant covers the brackets and commas.
char* PutSequenceLine(char* out, int number, const Point& p) {
    *out++ = '(';
    out = std::to_chars(out, out + BlockWriter::kNumberRoom, number).ptr;
    *out++ = ',';
    out = BlockWriter::PutG(out, p.t, 16);
    *out++ = ',';
    out = BlockWriter::PutG(out, p.y, 16);
    *out++ = ')';
    return out;
}

}  // namespace

std::string SequenceLine(int number, const Point& p) {
    char line[kSequenceLineRoom];
    return std::string(line, PutSequenceLine(line, number, p));
}

void WriteSequenceLine(BlockWriter& out, int number, const Point& p) {
    // One character more than the line itself is reserved for the newline. Advance then tells the
    // writer where the text really ended, so unused room does not reach the output.
    char* end = PutSequenceLine(out.Reserve(kSequenceLineRoom + 1), number, p);
    *end++ = '\n';
    out.Advance(end);
}

namespace {
// A number with its sign as a real minus sign (U+2212).
std::string Signed(double v) {
    // The sign is put on by hand because "%g" would write a hyphen. The zero test keeps a negative
    // zero from showing a sign.
    const std::string text = cformat("%g", std::fabs(v));
    return std::signbit(v) && v != 0.0 ? "\u2212" + text : text;
}
}  // namespace

// The line is y = g t + c with c = y - g x: at (1, 2) with gradient 3, c is -1 and the text ends
// in "3·t − 1". The `exact` flag changes only the wording.
std::string TangentReport(double x, double y, double g, bool exact) {
    const double c = y - g * x;
    // The sign of c becomes the operator between the terms, and its absolute value is printed
    // after it, so "+ −1" cannot occur; a zero c gives "+ 0".
    const bool below = std::signbit(c) && c != 0.0;
    const std::string px = cformat("%g", x), py = cformat("%g", y), gradient = cformat("%g", g);
    const std::string line = Signed(g) + "\u00b7t " + (below ? "\u2212 " : "+ ") + cformat("%g", std::fabs(c));
    const char* format =
        exact ? Tr("The tangent at the point (%s,%s)\n has exact gradient %s\n and the equation of the tangent line "
                   "is y = %s")
              : Tr("The tangent at the point (%s,%s)\n has approximate gradient %s\n and the equation of the tangent "
                   "line is y = %s");
    return cformat_any(format, px.c_str(), py.c_str(), gradient.c_str(), line.c_str());
}

std::optional<Message> SaveRefusal(const SampledFunction& map, const Settings& s, SavedCurve curve) {
    if (map.NumSamples() < 1) return Message(msg::kSaveNoFunction);
    switch (curve) {
    case SavedCurve::Function: break;
    case SavedCurve::Derivative:
        if (!s.derivative) return Message(msg::kSaveNoDerivative);
        break;
    case SavedCurve::Integral:
        if (!s.integral) return Message(msg::kSaveNoIntegral);
        break;
    }
    return std::nullopt;
}

namespace {

std::span<const double> ValuesOf(const SampledFunction& map, SavedCurve curve) {
    switch (curve) {
    case SavedCurve::Function: return map.Values();
    case SavedCurve::Derivative: return map.DerivativeValues();
    case SavedCurve::Integral: return map.IntegralValues();
    }
    return map.Values();
}

}  // namespace

// The length is the smallest of the sample count and the two arrays, so a curve not computed yet
// gives empty spans. The spans refer to the map's own data: use them before the map is changed.
std::pair<std::span<const double>, std::span<const double>> CurveSamples(const SampledFunction& map, SavedCurve curve) {
    const std::span<const double> values = ValuesOf(map, curve);
    std::size_t n = static_cast<std::size_t>(map.NumSamples() > 0 ? map.NumSamples() : 0);
    n = std::min({n, map.Times().size(), values.size()});
    return {map.Times().first(n), values.first(n)};
}

// Copies the samples, so the list remains usable after the map changes, unlike the spans of
// CurveSamples.
PointList CollectCurve(const SampledFunction& map, SavedCurve curve) {
    const auto [t, values] = CurveSamples(map, curve);
    PointList points;
    points.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) points.push_back(Point(t[i], values[i]));
    return points;
}

std::optional<Message> SaveZeroRefusal(const SampledFunction& map) {
    if (map.ZeroSequence().empty()) return Message(msg::kSaveNoZero);
    return std::nullopt;
}

// Stores the step number, from 1, in place of t and the iterate's t in place of y; the function
// value is dropped. The rising numbers satisfy the point file's rule of strictly increasing first
// values.
PointList CollectZeroSequence(const SampledFunction& map) {
    PointList points;
    int k = 0;
    for (const Point& p : map.ZeroSequence()) points.push_back(Point(++k, p.t));
    return points;
}

// ---- restore defaults ----

void RestoreZeroDefaults(ZeroSettings& z) {
    // A default-constructed object supplies the defaults, so they are defined in one place. The
    // fix-point function in fix_tokens is deliberately not among the restored members.
    const ZeroSettings first;
    z.method = first.method;
    z.accuracy = first.accuracy;
    z.niter = first.niter;
}

// Tells whether restoring defaults calls for new samples. A point list is never resampled, since
// its points are its data; a formula is if its t range, interval or parameters differ.
bool DefaultsResample(const SampledFunction& map, bool params_changed) {
    const Ranges d;
    const Ranges& now = map.Limits();
    return !map.IsPointList() &&
           (now.min_t != d.min_t || now.max_t != d.max_t || now.t_inc != d.t_inc || params_changed);
}

// The range and interval are set before CalcFunc so that it samples with the new values. Without a
// defined function only the limits change.
void SampleAtDefaultTRange(SampledFunction& map) {
    const Ranges d;
    map.SetTRange({d.min_t, d.max_t});
    map.SetInterval(d.t_inc);
    if (map.FunctionDefined()) map.CalcFunc();
}

// Resample the map first, if that is due: both corrections read its present state, and the start
// of the integral is fitted to its present limits.
Settings DefaultSettingsFor(const SampledFunction& map) {
    Settings s;
    CorrectSettingsForFunction(map, s);
    KeepInitialTInsideSamples(s, map);
    return s;
}

}  // namespace kurvelon
