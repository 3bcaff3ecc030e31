// Derivative and integral curves computed from the samples.
#include <algorithm>

#include "engine/sampled_function.h"

namespace kurvelon {

void SampledFunction::CalcDerivative(DerivativeMethod method) {
    if (npoints_ <= 0) return;
    dValues_.clear();
    const auto n = static_cast<std::size_t>(npoints_);
    if (method == DerivativeMethod::Exact) {
        // A point list has no exact derivatives; its missing values read as 0.
        dValues_.assign(n, 0.0);
        std::copy_n(eValues_.begin(), std::min(n, eValues_.size()), dValues_.begin());
    } else {
        const std::size_t count = std::min({n, yValues_.size(), tValues_.size()});
        dValues_ = FindDerivative(std::span(yValues_).first(count), std::span(tValues_).first(count), method);
    }
    WidenAxis(dValues_);
}

void SampledFunction::CalcIntegral(IntegralMethod method, double initial_t) {
    if (npoints_ <= 0) return;
    iValues_.clear();
    const auto n = static_cast<std::size_t>(npoints_);
    const std::size_t count = std::min({n, yValues_.size(), tValues_.size()});
    iValues_ = FindIntegral(std::span(yValues_).first(count), std::span(tValues_).first(count), initial_t, method);
    WidenAxis(iValues_);
}

// Only ever widens the y axis; undefined values are left out.
void SampledFunction::WidenAxis(const std::vector<double>& values) {
    double lo = UNDEFINED_LIMIT;
    double hi = -UNDEFINED_LIMIT;
    for (double v : values) {
        if (v > -UNDEFINED_LIMIT && v < lo) lo = v;
        if (v < UNDEFINED_LIMIT && v > hi) hi = v;
    }
    if (ranges_.min_y > lo) ranges_.min_y = lo;
    if (ranges_.max_y < hi) ranges_.max_y = hi;
}

}  // namespace kurvelon
