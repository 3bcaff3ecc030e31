/*
 * Carries settings between the store's texts and the program's own structures, each group having a
 * Load and a Save function that share their keys. Loading starts from the defaults or from the
 * caller's object and overwrites a value only once its text has passed the checks. Values that
 * depend on each other, such as a range and its interval, are taken or dropped together. No load
 * function reports a refusal: the old value simply stays.
 */
#include "ui/remembered.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/rules.h"
#include "expr/cformat.h"

namespace kurvelon {
namespace {

// Only the exact texts 1 and 0 count. A missing key or a text such as "true" equals neither, so
// the flag keeps what it had.
void LoadFlag(const SettingsStore& store, const char* key, bool& flag) {
    const auto v = store.Get(key);
    if (v == "1") flag = true;
    if (v == "0") flag = false;
}

// An enumeration kept by name; an unknown name keeps the default.
template <class E, std::size_t N>
void LoadNamed(const SettingsStore& store, const char* key, const ChoiceName<E> (&names)[N], E& value) {
    if (const auto v = store.Get(key))
        if (const auto choice = ChoiceNamed(names, *v)) value = *choice;
}

// Writing the name and not the number lets the enumeration be reordered without changing what a
// stored setting means. Renaming an entry in the table makes the old stored name unknown.
template <class E, std::size_t N>
void SaveNamed(SettingsStore& store, const char* key, const ChoiceName<E> (&names)[N], E value) {
    store.Set(key, NameOf(names, value));
}

const char* Flag(bool b) { return b ? "1" : "0"; }

// Empty when the key is missing, the text is no number, or the number is infinite or NaN, so
// callers need only one test for each value.
std::optional<double> LoadNumber(const SettingsStore& store, const char* key) {
    const auto v = store.Get(key);
    if (!v) return std::nullopt;
    const std::optional<double> x = ReadFieldNumber(*v);
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return x;
}

}  // namespace

Settings LoadDisplaySettings(const SettingsStore& store) {
    Settings s;
    LoadFlag(store, "display/function", s.function);
    LoadFlag(store, "display/derivative", s.derivative);
    LoadFlag(store, "display/integral", s.integral);
    LoadFlag(store, "display/grid", s.grid);
    LoadFlag(store, "display/samples", s.show_samples);
    LoadFlag(store, "display/differenceError", s.diff_error);
    LoadFlag(store, "display/trueCurve", s.true_curve);
    LoadNamed(store, "display/derivativeMethod", kDerivativeMethodNames, s.deriv_method);
    LoadNamed(store, "display/integralMethod", kIntegralMethodNames, s.integ_method);
    LoadNamed(store, "display/fourierForm", kFourierFormNames, s.fourier_type);
    if (const auto v = store.Get("display/penSize")) {
        const int size = ReadPenSize(*v);
        // CheckPenSize returns something only when it refuses, so the size is stored when the
        // result is empty.
        if (!CheckPenSize(size)) s.PenSize = size;
    }
    if (const auto v = store.Get("display/integralStart")) {
        // Kept in single precision, as the program holds it.
        const std::optional<double> t = ReadFieldNumber(*v);
        // Finiteness is tested after narrowing: 1e300 is finite as a double but becomes infinite
        // as a float, and is dropped here.
        if (t && std::isfinite(static_cast<float>(*t))) s.initial_t = static_cast<float>(*t);
    }
    return s;
}

void SaveDisplaySettings(SettingsStore& store, const Settings& s) {
    store.Set("display/function", Flag(s.function));
    store.Set("display/derivative", Flag(s.derivative));
    store.Set("display/integral", Flag(s.integral));
    store.Set("display/grid", Flag(s.grid));
    store.Set("display/samples", Flag(s.show_samples));
    store.Set("display/differenceError", Flag(s.diff_error));
    store.Set("display/trueCurve", Flag(s.true_curve));
    SaveNamed(store, "display/derivativeMethod", kDerivativeMethodNames, s.deriv_method);
    SaveNamed(store, "display/integralMethod", kIntegralMethodNames, s.integ_method);
    SaveNamed(store, "display/fourierForm", kFourierFormNames, s.fourier_type);
    store.Set("display/penSize", std::to_string(s.PenSize));
    // Nine significant digits bring any float back exactly: 0.1f is written as 0.100000001.
    store.Set("display/integralStart", cformat("%.9g", static_cast<double>(s.initial_t)));
}

void LoadZeroSettings(const SettingsStore& store, ZeroSettings& z) {
    LoadNamed(store, "zero/method", kZeroMethodNames, z.method);
    // The refusal is dropped, so keeping the default relies on ReadAccuracy leaving its target
    // alone when it refuses; the same goes for ReadIterations.
    if (const auto v = store.Get("zero/accuracy")) (void)ReadAccuracy(*v, z.accuracy);
    if (const auto v = store.Get("zero/iterations")) (void)ReadIterations(*v, z.niter);
}

void SaveZeroSettings(SettingsStore& store, const ZeroSettings& z) {
    SaveNamed(store, "zero/method", kZeroMethodNames, z.method);
    store.Set("zero/accuracy", std::to_string(z.accuracy));
    store.Set("zero/iterations", std::to_string(z.niter));
}

void LoadTRange(const SettingsStore& store, SampledFunction& map) {
    const auto min_t = LoadNumber(store, "ranges/tMin"), max_t = LoadNumber(store, "ranges/tMax");
    const auto t_inc = LoadNumber(store, "ranges/interval");
    // Equal limits, such as 2 and 2, are turned down as well as reversed ones.
    if (!min_t || !max_t || !t_inc || !(*min_t < *max_t)) return;
    // The values are tried on a copy because each check judges the object it is given. The range
    // is checked with the new interval in place, then the interval with the new range. Going from
    // 0..1 at 0.001 to 0..1000 at 1, the new range checked against the old interval would mean a
    // million steps instead of a thousand.
    SampledFunction trial = map;
    trial.SetInterval(*t_inc);
    if (!CheckNewRange(trial, *min_t, *max_t, AXIS_T)) return;
    trial.SetTRange({*min_t, *max_t});
    if (IntervalRefusal(trial, *t_inc)) return;
    map.SetTRange({*min_t, *max_t});
    map.SetInterval(*t_inc);
}

void SaveTRange(SettingsStore& store, const SampledFunction& map) {
    // The keys stay untouched, so the range last saved for a formula outlives a session that ends
    // on a point list.
    if (map.IsPointList()) return;
    // Seventeen significant digits bring a double back exactly; with fewer, a limit such as 1/3
    // would return as a slightly different number.
    store.Set("ranges/tMin", cformat("%.17g", map.Limits().min_t));
    store.Set("ranges/tMax", cformat("%.17g", map.Limits().max_t));
    store.Set("ranges/interval", cformat("%.17g", map.Limits().t_inc));
}

namespace {
// Loading and saving both build their keys here, so the two cannot drift apart. A parameter named
// a has its lower limit under parameters/a/min.
std::string ParamKey(int index, const char* what) { return std::string("parameters/") + ParamName(index) + "/" + what; }
}  // namespace

ParamSet LoadParams(const SettingsStore& store) {
    ParamSet set;
    for (int i = 0; i < kParamCount; ++i) {
        const auto value = LoadNumber(store, ParamKey(i, "value").c_str());
        const auto min = LoadNumber(store, ParamKey(i, "min").c_str());
        const auto max = LoadNumber(store, ParamKey(i, "max").c_str());
        const auto step = LoadNumber(store, ParamKey(i, "step").c_str());
        // Skips this parameter only; those after it are still read.
        if (!value || !min || !max || !step) continue;
        const ParamRange r{*value, *min, *max, *step};
        if (!ParamRangeRefusal(r)) set.ranges[static_cast<std::size_t>(i)] = r;
    }
    return set;
}

void SaveParams(SettingsStore& store, const ParamSet& params) {
    for (int i = 0; i < kParamCount; ++i) {
        const ParamRange& r = params.ranges[static_cast<std::size_t>(i)];
        store.Set(ParamKey(i, "value"), cformat("%.17g", r.value));
        store.Set(ParamKey(i, "min"), cformat("%.17g", r.min));
        store.Set(ParamKey(i, "max"), cformat("%.17g", r.max));
        store.Set(ParamKey(i, "step"), cformat("%.17g", r.step));
    }
}

}  // namespace kurvelon
