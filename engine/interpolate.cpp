/*
 * Scans the samples in order for the interval holding the requested time, and returns the value on
 * its chord together with the chord's slope.
 */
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
    double step = 0.0;
    for (int k = 0; k < npnts; ++k) {
        // The last sample has no successor and reuses the previous step: for times 0, 1, 3 it is
        // 2, so 4 still reads and 5.5 does not.
        if (k < last) step = t_values[k + 1] - t_values[k];
        if (t_values[k] < tval && tval - t_values[k] < step) {
            if (k < last)
                return Interpolated{
                    InterpLine(t_values[k], y_values[k], t_values[k + 1], y_values[k + 1], tval),
                    (y_values[k + 1] - y_values[k]) / (t_values[k + 1] - t_values[k])};
            // Just after the last sample the curve is held flat.
            return Interpolated{y_values[last],
                                (y_values[last] - y_values[last - 1]) / (t_values[last] - t_values[last - 1])};
        }
    }
    return std::nullopt;
}

}  // namespace kurvelon
