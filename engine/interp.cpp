// The curve hit test: is a point of the drawing on one of the curves?
#include <algorithm>
#include <cmath>

#include "engine/fmap.h"
#include "engine/interpolate.h"

namespace kurvelon {

int Fmap::CheckPointNearCurve(TPoint& APoint, Curve WhichCurve, DerivativeMethod method, double& gradient) const {
    if (npoints <= 0) return 0;

    const std::vector<double>* samples = nullptr;
    switch (WhichCurve) {
    case Curve::Function: samples = &yValues; break;
    case Curve::Derivative: samples = &dValues; break;
    case Curve::Integral: samples = &iValues; break;
    default: return 0;
    }
    // A curve not yet computed (or computed for fewer samples) is read only as
    // far as it goes.
    const std::size_t avail =
        std::min({static_cast<std::size_t>(npoints), tValues.size(), samples->size()});

    const bool function_defined = !ButtonList.empty() || FuncWaveValues.has_value();
    const bool exact = (function_defined && WhichCurve == Curve::Function) ||
                       (WhichCurve == Curve::Derivative && method == DerivativeMethod::Exact);

    // The slope is always the sampled one, also for an exact reading.
    const auto read = InterpolateArray(std::span(tValues).first(avail), std::span(*samples).first(avail), APoint.X);
    if (!read) return 0;
    double value = read->value;
    gradient = read->gradient;
    if (exact) {
        FnDeriv pair(0.0, 0.0, 0);
        EvaluateCurrent(APoint.X, pair);
        value = (WhichCurve == Curve::Function) ? pair.u : pair.du;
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
