// The small values the function map takes and gives (curves, ranges, zero
// search results, transform values), apart from the map itself: a header
// that only passes a map by reference includes this one and declares
// `class SampledFunction;`.
#pragma once
#include <complex>
#include <functional>
#include <numbers>
#include <optional>

#include "engine/point.h"

namespace kurvelon {

class SampledFunction;

// The three curves of the main window.
enum class Curve { Function, Derivative, Integral };

// Why a zero finder found no zero.
enum class ZeroError : int {
    None = 0,
    DerivativeTooSmall = 1,
    IterationLimit = 2,
    NoFunction = 3,
    Inconsistent = 4,
    Diverging = 5,
    Cancelled = 6,  // the progress callback asked to stop
    // Bisection closed in on a change of sign where f is not small: a jump or
    // a pole. ZeroResult::at holds the last iterate.
    SignChange = 7,
};

// What a zero finder returns: the zero, or why there is none. The steps taken
// are in ZeroSequence() either way.
// The most iterations a zero search may be asked for: every step is kept for
// the report, so the count bounds both time and memory.
inline constexpr int kMaxIterations = 1000000;
// Called with the iterations done so far; false stops the search.
using ZeroProgress = std::function<bool(int iteration)>;
inline constexpr int kZeroProgressEvery = 1024;
// A curve read at one t: its value and the slope of its samples there.
struct CurveReading {
    double value = 0.0;
    double gradient = 0.0;
};

struct ZeroResult {
    std::optional<Point> zero;
    ZeroError error = ZeroError::None;
    Point at{};  // where a SignChange failure ended
};

// The axis ranges and sampling intervals a function map starts with.
struct Ranges {
    double min_t = -5, max_t = 5, t_inc = 0.1;
    double min_y = -1, max_y = 1;
    double min_f = 0, max_f = 5, f_inc = 0.05;
    double min_amp = 0, max_amp = 1;
    double min_phs = -std::numbers::pi, max_phs = std::numbers::pi;
};

// The lower and upper limit of one axis.
struct AxisLimits {
    double min = 0.0, max = 0.0;
    bool operator==(const AxisLimits&) const = default;
};

// Which arrays a transform fills (SampledFunction::CalcFourier).
enum class TransformArrays { All, Rectangular, Polar };

}  // namespace kurvelon
