// The error of the difference derivatives and the integration rules against
// the step size h, for a keypad function at one t: the classic log-log study
// (slope 1 forward, 2 central and trapezoidal, 4 Simpson, until rounding
// takes over at small h).
#pragma once
#include <optional>
#include <vector>

namespace kurvelon {

class SampledFunction;

// The step sizes run from the t range / 4 down to 1e-12 of the range, evenly
// on a log scale.
inline constexpr int kStudySteps = 30;
// A composite rule takes at most this many intervals; smaller steps of the
// integral are left out (they would cost too long to compute).
inline constexpr long long kStudyMaxIntervals = 1LL << 24;

struct StudyRow {
    double h = 0.0;
    // |method - exact| of the two methods, nullopt where it is not a number
    // (the function undefined at a point the step reaches).
    std::optional<double> error[2];
    // The local slope d ln|error| / d ln h from the row before.
    std::optional<double> slope[2];
};

struct ErrorStudy {
    double t = 0.0;
    double from = 0.0;           // the integral's initial t (the integral study only)
    double exact = 0.0;          // f'(t), or the integral from `from` to t
    std::vector<StudyRow> rows;  // largest h first
};

// Forward (error[0]) and central (error[1]) differences at t against the
// exact derivative. nullopt unless the map holds a keypad function.
std::optional<ErrorStudy> StudyDerivativeError(const SampledFunction& map, double t);
// The trapezoidal (error[0]) and Simpson (error[1]) integrals from `from` to
// t with an even number n of intervals, h = (t - from) / n, n the nearest to
// each step size of the study (steps that give the same n once), against a
// Gauss-Legendre integral converged to rounding. nullopt unless the map
// holds a keypad function and t differs from `from`.
std::optional<ErrorStudy> StudyIntegralError(const SampledFunction& map, double from, double t);

// The slope a method shows, d ln|error| / d ln h, where truncation rules:
// the median of the local slopes from the largest h down to the smallest
// error (the rounding floor), leaving out the rows within a factor
// kFloorFactor of that error. nullopt with fewer than three such slopes (a
// method exact but for rounding).
inline constexpr double kFloorFactor = 10.0;
std::optional<double> MeasuredSlope(const ErrorStudy& study, int method);
// The row of the smallest error of a method, if any error is a number.
std::optional<std::size_t> FloorRow(const ErrorStudy& study, int method);

}  // namespace kurvelon
