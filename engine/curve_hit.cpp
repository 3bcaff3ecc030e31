// The curve hit test: is a point of the drawing on one of the curves?
#include <algorithm>
#include <cmath>

#include "engine/sampled_function.h"
#include "engine/interpolate.h"

namespace kurvelon {

namespace {
// A click this close to a curve, as a fraction of the y axis, is on it.
constexpr double kNearFraction = 0.05;
}  // namespace

std::optional<CurveReading> SampledFunction::ReadCurve(Curve WhichCurve, DerivativeMethod method, double t) const {
    if (npoints_ <= 0) return std::nullopt;

    const std::vector<double>* samples = nullptr;
    switch (WhichCurve) {
    case Curve::Function: samples = &yValues_; break;
    case Curve::Derivative: samples = &dValues_; break;
    case Curve::Integral: samples = &iValues_; break;
    }
    if (!samples) return std::nullopt;  // a value that names no curve
    // A curve not yet computed (or computed for fewer samples) is read only as
    // far as it goes.
    const std::size_t avail = std::min({static_cast<std::size_t>(npoints_), tValues_.size(), samples->size()});

    const bool function_defined = !tokens_.empty() || wave_.has_value();
    const bool exact = (function_defined && WhichCurve == Curve::Function) ||
                       (WhichCurve == Curve::Derivative && method == DerivativeMethod::Exact);

    // The slope is always the sampled one, also for an exact reading.
    const auto read = InterpolateArray(std::span(tValues_).first(avail), std::span(*samples).first(avail), t);
    if (!read) return std::nullopt;
    CurveReading r{read->value, read->gradient};
    if (exact) {
        FnDeriv pair(0.0, 0.0, 0);
        EvaluateCurrent(t, pair);
        r.value = (WhichCurve == Curve::Function) ? pair.u : pair.du;
    }
    return r;
}

// The vertical distance of a click from a curve value, as a fraction of the
// y axis; nullopt when the y axis has no usable height.
std::optional<double> SampledFunction::Nearness(double y, double value) const {
    if (std::fabs(ranges_.min_y - ranges_.max_y) <= 1e-9) return std::nullopt;
    return std::fabs((y - value) / (ranges_.min_y - ranges_.max_y));
}

std::optional<Curve> SampledFunction::NearestCurve(Point& APoint, std::span<const Curve> shown, DerivativeMethod method,
                                                   double& gradient) const {
    std::optional<Curve> best;
    double best_distance = kNearFraction;
    CurveReading best_reading;
    for (const Curve c : shown) {
        const auto r = ReadCurve(c, method, APoint.t);
        if (!r) continue;
        const auto d = Nearness(APoint.y, r->value);
        // Strictly nearer only: of two curves at the same distance the one
        // listed first wins.
        if (d && *d < best_distance) {
            best = c;
            best_distance = *d;
            best_reading = *r;
        }
    }
    if (!best) return std::nullopt;
    APoint.y = best_reading.value;
    gradient = best_reading.gradient;
    // A keypad function knows its own slope at the point; the chord between
    // the samples around it can be far off near a maximum.
    if (ExactGradient(*best)) {
        FnDeriv pair(0.0, 0.0, 0);
        EvaluateCurrent(APoint.t, pair);
        gradient = pair.du;
    }
    return best;
}

}  // namespace kurvelon
