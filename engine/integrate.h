// The running integral of sampled values.
#pragma once
#include <span>
#include <vector>

namespace kurvelon {

// The integration rule.
enum class IntegralMethod { Trapezoidal, Simpson };

// The integral of y over t (same length) that is 0 at start_time: the running
// integral from the first sample, less its value at start_time (read off
// linearly between the samples around it; past the last sample, the last
// value). The trapezoidal rule uses each pair's own step, Simpson's rule the
// mean step: even indices are Simpson sums from the first sample, odd ones a
// trapezoid followed by Simpson panels. A single sample gives {0}.
std::vector<double> FindIntegral(std::span<const double> y, std::span<const double> t, double start_time,
                                 IntegralMethod method);

}  // namespace kurvelon
