// The display and zero-finding settings kept between runs in the settings
// store. Every value is checked as it is read: one that is missing, damaged
// or out of range leaves that setting at its default.
#pragma once
#include "app/parameters.h"
#include "app/settings.h"
#include "engine/sampled_function.h"
#include "platform/store.h"

namespace kurvelon {

// The display settings as remembered; whether the Fourier window is open is
// not a setting to remember (it opens when asked for).
Settings LoadDisplaySettings(const SettingsStore& store);
void SaveDisplaySettings(SettingsStore& store, const Settings& s);
// The zero finder's method, accuracy and number of iterations, onto `z`.
void LoadZeroSettings(const SettingsStore& store, ZeroSettings& z);
void SaveZeroSettings(SettingsStore& store, const ZeroSettings& z);
// The t range and sampling interval of a formula's samples, onto `map`, both
// or neither: only a pair the Axis Range window and the Sampling Interval
// box would both accept. A point list's range is its file's: not saved.
void LoadTRange(const SettingsStore& store, SampledFunction& map);
void SaveTRange(SettingsStore& store, const SampledFunction& map);
// Each parameter's value, limits and step, all four or none: only a range
// its slider can show (ParamRangeRefusal); another keeps the default.
ParamSet LoadParams(const SettingsStore& store);
void SaveParams(SettingsStore& store, const ParamSet& params);

}  // namespace kurvelon
