// The rules the main window and its dialogs apply before they compute, in one
// Qt-free place that the desktop program and the batch tool share.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/messages.h"
#include "app/settings.h"
#include "engine/map_values.h"
#include "engine/wave.h"
#include "expr/cformat.h"

namespace kurvelon {

struct Message {
    std::string text;
    std::string caption;
    Message() = default;
    Message(std::string t, std::string c) : text(std::move(t)), caption(std::move(c)) {}
    // A text of the table, in the user's language.
    Message(const msg::Text& m) : text(Tr(m.text)), caption(Tr(m.caption)) {}  // NOLINT: implicit on purpose
    bool operator==(const Message& o) const { return text == o.text && caption == o.caption; }
};

// The default ranges the main window creates its function map with.
SampledFunction MakeDefaultFunction();

// ---- the recomputation pipeline ----
// Brings the display settings into line with the current function, silently:
// no integral or transform for undefined or irregular samples, no exact
// derivative for a point list. Returns true when it switched the transform
// off (the Fourier window must then close).
bool CorrectSettingsForFunction(const SampledFunction& map, Settings& s);
// Computes the derivative and the integral the settings ask for.
void ComputeCurves(SampledFunction& map, const Settings& s);
// What adopting new display settings recomputes: the integral when it was
// switched on or its method or initial t changed, the derivative likewise.
void ComputeChangedCurves(SampledFunction& map, const Settings& old_settings, const Settings& new_settings);
// Widens the F axis so that it holds the phase range -pi ... pi. Returns true
// when a limit changed.
bool WidenFAxisForPhase(SampledFunction& map);
// True when new display settings show or hide f, its derivative or its
// integral: the y axis is then fitted to what is shown.
bool ShownCurvesChanged(const Settings& old_settings, const Settings& new_settings);
// Fits the y axis to the curves the settings show: from their lowest to
// their highest defined sample (f's when none is shown; the limits sampling
// left when nothing shown is defined). Returns true when a limit changed.
bool FitYAxisToShownCurves(SampledFunction& map, const Settings& s);
// The transform the Fourier window shows, in the settings' form: in
// amplitude/phase form the new F axis is widened for the phase. False when
// there is no memory for it. `arrays` as for SampledFunction::CalcFourier.
bool CalcFourierForForm(SampledFunction& map, const Settings& s, TransformArrays arrays = TransformArrays::All);

// ---- sampling interval and axis ranges ----
// 1 when the interval samples the map's t range: at least 1e-9, at least 2
// and at most 1500 intervals (counted in single precision), and samples that
// are all distinct numbers.
int CheckNewInterval(const SampledFunction& map, double t_interval);
// 1 when the pair is acceptable for the axis: for the t axis at least 2 and
// at most 1500 intervals of t_inc, and distinct samples.
int CheckNewRange(const SampledFunction& map, double min_val, double max_val, int range_type);
// The refusal of samples of [min_val, max_val) at t_interval that would not
// all be distinct numbers, naming the range; nullopt when they are.
std::optional<Message> IndistinctSamples(double min_val, double max_val, double t_interval, const char* caption);
// Why CheckNewInterval refuses an interval ("The interval entered was too
// small", or the samples not distinct); nullopt when it accepts it.
std::optional<Message> IntervalRefusal(const SampledFunction& map, double t_interval);
// Why CheckNewRange refuses the pair.
Message RangeRefusal(const SampledFunction& map, double min_val, double max_val);
int ValidStartT(const SampledFunction& map, double test_val, double& t_min, double& t_max);
// The map's limits of an axis (AXIS_Y, AXIS_F; any other code is the t axis).
AxisLimits LimitsOf(const SampledFunction& map, int range_type);
// Sets the map's limits of an axis (AXIS_Y, AXIS_F; any other code is the t
// axis, taking effect at the next sampling).
void SetLimits(SampledFunction& map, int range_type, AxisLimits limits);
// Keeps the integral's start inside a new t range.
void KeepInitialTInside(Settings& s, double min_val, double max_val, double t_inc);
// The axis range window's reading of its two fields: each a number (an empty
// field, or one that holds no number, is refused as "Editor is empty"),
// minimum below maximum. nullopt when accepted.
std::optional<Message> ReadRangeFields(const std::string& min_text, const std::string& max_text, double& min_val,
                                       double& max_val);
// As ReadRangeFields, for fields filled with min_shown and max_shown: a field
// that still shows that text keeps the value it was filled with, which
// min_val and max_val hold on entry.
std::optional<Message> ReadShownRangeFields(const std::string& min_text, const std::string& min_shown,
                                            const std::string& max_text, const std::string& max_shown, double& min_val,
                                            double& max_val);
// ReadRangeFields, then CheckNewRange on the map.
std::optional<Message> CheckRangeFields(const SampledFunction& map, const std::string& min_text,
                                        const std::string& max_text, int range_type, double& min_val, double& max_val);

// ---- restore defaults ----
// Setup > Restore defaults, as every window runs it. The zero finder's
// first-run method, accuracy and iterations; the fix-point function stays.
void RestoreZeroDefaults(ZeroSettings& z);
// Whether restoring resamples: a formula (a point list keeps its own t)
// whose t range or interval is not the first run's, or whose parameters
// went back to theirs.
bool DefaultsResample(const SampledFunction& map, bool params_changed);
// The first run's t range and interval, the formula resampled at them.
void SampleAtDefaultTRange(SampledFunction& map);
// The first run's display settings, fitted to the function.
Settings DefaultSettingsFor(const SampledFunction& map);

// ---- keypad ----
// What is wrong with a key sequence and where, for the keypad's refusals and
// the keypad: the reason and the 1-based character position in the
// display text of the first invalid key (one past the end when the formula
// stops too early). nullopt when the keys form a formula.
struct FormulaFault {
    std::string reason;
    int position = 0;
};
std::optional<FormulaFault> FindFormulaFault(const TokenList& list, const std::string& display);
// The keypad's refusal: its own text, then the reason.
Message InvalidFunctionMessage(const FormulaFault& fault);

// ---- display dialog ----
// A field that must hold a whole number: its value (saturated to the range of
// an int), or nullopt when its text is not a whole number.
std::optional<int> ReadWholeNumber(const std::string& text);
// Pen size field: the whole number it holds, or 0 (which CheckPenSize
// refuses) when it holds none.
int ReadPenSize(const std::string& text);
// A pen size outside 1 to the largest the drawing takes, refused.
std::optional<Message> CheckPenSize(int size);
// A dialog field's value: the stored value while the field still shows the
// text it was filled with, otherwise the text read as a number (nullopt when
// it is none). So a value the dialog rounded for showing is not rounded when
// it is confirmed.
std::optional<double> FieldValue(const std::string& now, const std::string& shown, double stored);
// Keeps the integral's start inside what the Display dialog accepts after a
// new function: from the first t to the last t minus the interval, in
// single precision rounded toward the inside.
void KeepInitialTInsideSamples(Settings& s, const SampledFunction& map);
Message InitialTimeMessage(double t_min, double t_max);
// The three independent corrections in order, each with its message.
std::vector<Message> CorrectDisplaySettings(Settings& s, bool irregular, bool undefined, bool user_defined);

// ---- wave dialog ----
std::optional<Message> CheckWave(double amplitude, double period);
// The wave dialog's amplitude, period, phase and offset fields, in that order.
using WaveFieldTexts = std::array<std::string, 4>;
// What the fields show for `w` ("%9.2g").
WaveFieldTexts ShownWaveFields(const WaveValues& w);
// The dialog's OK: each field read as FieldValue reads it against what it
// showed, checked in order into `w`. The amplitude is judged first and kept
// once accepted, even when the period is then refused. The refusal, or
// nullopt when `w` holds all four.
std::optional<Message> ReadWaveFields(const WaveFieldTexts& typed, const WaveFieldTexts& shown, WaveValues& w);

// ---- zero finding ----
// Refusals of the "Zero find..." command.
std::optional<Message> ZeroCommandRefusal(const SampledFunction& map);
// The zero dialog's accuracy and iteration fields.
std::optional<Message> ReadAccuracy(const std::string& text, int& accuracy);
std::optional<Message> ReadIterations(const std::string& text, int& niter);
// The zero dialog's checks of the function and the method.
std::optional<Message> CheckZeroSettings(bool user_defined, bool undefined, const ZeroSettings& z);
// True when two function values have strictly opposite signs.
bool OppositeSigns(double y1, double y2);
std::string ZeroMethodName(ZeroMethod method, const FuncText& fix_name);
// The message box after a search: the success text or the failure text.
Message ZeroResultMessage(const std::string& method_name, const ZeroResult& result);
// One iterate of a report: "(n,t,f(t))".
std::string SequenceLine(int number, const Point& p);
// The same line and a line feed, written into `out`.
void WriteSequenceLine(BlockWriter& out, int number, const Point& p);
// The tangent report: "exact gradient" when the gradient is the function's
// own derivative (a keypad function's f), "approximate gradient" when it is
// the slope between samples; the line as "y = 2·t − 3" with real minus signs.
std::string TangentReport(double x, double y, double gradient, bool exact);

// ---- saving ----
// The curves File > Save (and the batch tool) can write.
enum class SavedCurve { Function, Derivative, Integral };
// Why `curve` cannot be saved now, if it cannot.
std::optional<Message> SaveRefusal(const SampledFunction& map, const Settings& s, SavedCurve curve);
// The (t, value) pairs that would be saved.
PointList CollectCurve(const SampledFunction& map, SavedCurve curve);
// The same pairs without a copy: the times and the values, equally long.
std::pair<std::span<const double>, std::span<const double>> CurveSamples(const SampledFunction& map, SavedCurve curve);
std::optional<Message> SaveZeroRefusal(const SampledFunction& map);
// (k, t) for each iterate, k from 1.
PointList CollectZeroSequence(const SampledFunction& map);

}  // namespace kurvelon
