#include "engine/interpolate.h"

namespace kurvelon {

// Extrapolates when x lies outside x1..x2; x1 and x2 must differ, since their difference is the
// divisor.
double InterpLine(double x1, double y1, double x2, double y2, double x) {
    return (y2 - y1) * (x - x1) / (x2 - x1) + y1;
}

std::optional<Interpolated> InterpolateArray(std::span<const double> t_values, std::span<const double> y_values,
                                             double tval) {
    const int npnts = static_cast<int>(t_values.size() < y_values.size() ? t_values.size() : y_values.size());
    if (npnts < 2) return std::nullopt;
    const int last = npnts - 1;
    // The pair whose half-open interval [t_k, t_(k+1)) holds tval, so a
    // sample's own time is read too. Comparing with t_(k+1) itself rather
    // than with tval - t_k against the step leaves no time just below a
    // sample that rounding would let fall between two pairs.
    for (int k = 0; k < last; ++k) {
        if (t_values[k] <= tval && tval < t_values[k + 1])
            return Interpolated{InterpLine(t_values[k], y_values[k], t_values[k + 1], y_values[k + 1], tval),
                                (y_values[k + 1] - y_values[k]) / (t_values[k + 1] - t_values[k])};
    }
    // From the last sample on, for less than the last step, the curve is held
    // flat.
    const double step = t_values[last] - t_values[last - 1];
    if (t_values[last] <= tval && tval - t_values[last] < step)
        return Interpolated{y_values[last], (y_values[last] - y_values[last - 1]) / step};
    return std::nullopt;
}

}  // namespace kurvelon
