// Aliasing of a keypad function's samples: the Nyquist frequency 1/(2 dt) of
// the sampling interval, and whether the function itself has content above
// it, found by sampling it eight times as fast and transforming. What lies
// above shows in the samples' transform at the frequency it folds to.
#pragma once
#include <optional>

namespace kurvelon {

class SampledFunction;

// How much faster the function is sampled for the check.
inline constexpr int kAliasOversampling = 8;
// A peak above the Nyquist frequency counts when its amplitude is at least
// this share of the largest value of the fast samples' transform (their mean
// taken out).
inline constexpr double kAliasShare = 0.01;

struct FoldedFrequency {
    double frequency = 0.0;  // the strongest content above the Nyquist frequency
    double folds_to = 0.0;   // where the samples show it: |frequency - k / dt|, k the nearest whole number
    double share = 0.0;      // its amplitude over the transform's largest
};

// 1 / (2 interval); 0 for an interval that is not a positive number.
double NyquistFrequency(double interval);
// The frequency f, sampled every `interval`, appears at: the distance from f
// to the nearest whole multiple of 1 / interval.
double FoldedTo(double frequency, double interval);

// The map's keypad function sampled every interval / kAliasOversampling
// over its t range, Hann windowed and transformed: the strongest peak above
// the Nyquist frequency of the map's interval, when it is at least
// kAliasShare of the largest peak. nullopt when there is none, and unless
// the map holds a keypad function defined at every fast sample.
std::optional<FoldedFrequency> FindFolding(const SampledFunction& map);

}  // namespace kurvelon
