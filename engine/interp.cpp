// Reading the sampled curves between samples, and the curve hit test.
#include <algorithm>
#include <cmath>

#include "engine/fmap.h"

namespace kurvelon {

// Fewer than two samples have no step, so nothing is found.
int Fmap::InterpolateArray(int npnts, const double* t_values, const double* y_values, double tval,
                           double& rvalue, double& gradient) {
    if (npnts < 2) return 0;
    const int last = npnts - 1;
    double step = 0.0;
    for (int k = 0; k < npnts; ++k) {
        if (k < last) step = t_values[k + 1] - t_values[k];
        if (t_values[k] < tval && tval - t_values[k] < step) {
            if (k < last) {
                rvalue = InterpLine(t_values[k], y_values[k], t_values[k + 1], y_values[k + 1], tval);
                gradient = (y_values[k + 1] - y_values[k]) / (t_values[k + 1] - t_values[k]);
            } else {
                // Just after the last sample the curve is held flat.
                rvalue = y_values[last];
                gradient = (y_values[last] - y_values[last - 1]) / (t_values[last] - t_values[last - 1]);
            }
            return 1;
        }
    }
    return 0;
}

int Fmap::CheckPointNearCurve(TPoint& APoint, int WhichCurve, int method, double& gradient) const {
    if (npoints <= 0) return 0;

    const std::vector<double>* samples = nullptr;
    switch (WhichCurve) {
    case CURVE_FUNCTION: samples = &yValues; break;
    case CURVE_DERIVATIVE: samples = &dValues; break;
    case CURVE_INTEGRAL: samples = &iValues; break;
    default: return 0;
    }
    // A curve not yet computed (or computed for fewer samples) is read only as
    // far as it goes.
    const std::size_t avail =
        std::min({static_cast<std::size_t>(npoints), tValues.size(), samples->size()});
    const int n = static_cast<int>(avail);

    const bool function_defined = !ButtonList.empty() || FuncWaveValues.has_value();
    const bool exact = (function_defined && WhichCurve == CURVE_FUNCTION) ||
                       (WhichCurve == CURVE_DERIVATIVE && method == DERIV_EXACT);

    double value = 0.0;
    // The slope is always the sampled one, also for an exact reading.
    if (!InterpolateArray(n, tValues.data(), samples->data(), APoint.X, value, gradient)) return 0;
    if (exact) {
        FnDeriv pair(0.0, 0.0, 0);
        EvaluateCurrent(APoint.X, pair);
        value = (WhichCurve == CURVE_FUNCTION) ? pair.u : pair.du;
    }

    if (std::fabs(min_y - max_y) <= 1e-9) return 0;
    const double checkval = std::fabs((APoint.Y - value) / (min_y - max_y));
    if (checkval < 0.05) {
        APoint.Y = value;
        return 1;
    }
    return 0;
}

}  // namespace kurvelon
