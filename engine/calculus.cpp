// Derivative and integral curves computed from the samples.
#include <algorithm>

#include "engine/sampled_function.h"

namespace kurvelon {

void SampledFunction::CalcDerivative(DerivativeMethod method) {
    if (npoints <= 0) return;
    dValues.clear();
    const auto n = static_cast<std::size_t>(npoints);
    if (method == DerivativeMethod::Exact) {
        // A point list has no exact derivatives; its missing values read as 0.
        dValues.assign(n, 0.0);
        std::copy_n(eValues.begin(), std::min(n, eValues.size()), dValues.begin());
    } else {
        const std::size_t count = std::min({n, yValues.size(), tValues.size()});
        dValues = FindDerivative(std::span(yValues).first(count), std::span(tValues).first(count), method);
    }
    WidenAxis(dValues);
}

void SampledFunction::CalcIntegral(IntegralMethod method, double initial_t) {
    if (npoints <= 0) return;
    iValues.clear();
    const auto n = static_cast<std::size_t>(npoints);
    const std::size_t count = std::min({n, yValues.size(), tValues.size()});
    iValues = FindIntegral(std::span(yValues).first(count), std::span(tValues).first(count), initial_t, method);
    WidenAxis(iValues);
}

// Only ever widens the y axis; undefined values are left out.
void SampledFunction::WidenAxis(const std::vector<double>& values) {
    double lo = UNDEFINED_LIMIT;
    double hi = -UNDEFINED_LIMIT;
    for (double v : values) {
        if (v > -UNDEFINED_LIMIT && v < lo) lo = v;
        if (v < UNDEFINED_LIMIT && v > hi) hi = v;
    }
    if (min_y > lo) min_y = lo;
    if (max_y < hi) max_y = hi;
}

}  // namespace kurvelon
