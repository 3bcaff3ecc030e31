// Reading sampled curves between their samples.
#pragma once
#include <optional>
#include <span>

namespace kurvelon {

// The straight line through (x1, y1) and (x2, y2), at x.
double InterpLine(double x1, double y1, double x2, double y2, double x);

struct Interpolated {
    double value = 0.0;
    double gradient = 0.0;
};

// The curve y over t (same length, t rising) read at tval: linearly between
// the sample at or before tval and the next, held flat from the last sample
// for less than one step. Every tval from the first sample on is read, a
// sample's own time included; nullopt outside, and for fewer than two
// samples.
std::optional<Interpolated> InterpolateArray(std::span<const double> t, std::span<const double> y, double tval);

}  // namespace kurvelon
