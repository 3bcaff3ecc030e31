#include "engine/differror.h"

#include <cmath>
#include <span>

#include "engine/sampled_function.h"

namespace kurvelon {

DerivativeMethod DifferenceMethodFor(DerivativeMethod selected) {
    return selected == DerivativeMethod::Exact ? DerivativeMethod::Forward : selected;
}

namespace {

// difference - exact at each of n samples, and the largest magnitude where
// the method has its own order (the central difference's one-sided ends are
// of order 1).
double ErrorValues(std::span<const double> t, std::span<const double> f, std::span<const double> exact,
                   DerivativeMethod method, std::vector<double>& values) {
    const std::size_t n = t.size();
    const std::vector<double> d = FindDerivative(f, t, method);
    values.resize(n);
    const std::size_t skip = method == DerivativeMethod::Central && n > 2 ? 1 : 0;
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        values[i] = d[i] - exact[i];
        if (i >= skip && i + skip < n && std::isfinite(values[i])) largest = std::max(largest, std::fabs(values[i]));
    }
    return largest;
}

// The largest error of the method with the map's function sampled every
// half interval over its t range; nullopt when it cannot be evaluated.
std::optional<double> LargestAtHalfInterval(const SampledFunction& map, DerivativeMethod method) {
    const Ranges& r = map.Limits();
    const double half = r.t_inc / 2;
    const int count = SampledFunction::SampleCount(r.min_t, r.max_t, half);
    if (count < 2) return std::nullopt;
    const auto n = static_cast<std::size_t>(count);
    std::vector<double> t(n), f(n), exact(n), values;
    for (int k = 0; k < count; ++k) t[static_cast<std::size_t>(k)] = SampledFunction::SampleTime(r.min_t, half, k);
    if (!map.Current().Evaluate(t.data(), n, f.data(), exact.data())) return std::nullopt;
    return ErrorValues(t, f, exact, method, values);
}

}  // namespace

std::optional<DifferenceError> FindDifferenceError(const SampledFunction& map, DerivativeMethod method) {
    if (map.Tokens().empty() || map.NumSamples() < 2) return std::nullopt;
    const auto n = static_cast<std::size_t>(map.NumSamples());
    if (map.Times().size() < n || map.Values().size() < n || map.ExactSlopes().size() < n) return std::nullopt;
    DifferenceError e;
    e.method = DifferenceMethodFor(method);
    e.order = e.method == DerivativeMethod::Central ? 2 : 1;
    e.largest =
        ErrorValues(map.Times().first(n), map.Values().first(n), map.ExactSlopes().first(n), e.method, e.values);
    const std::optional<double> half = LargestAtHalfInterval(map, e.method);
    if (half && *half > 0 && e.largest > 0 && std::isfinite(*half) && std::isfinite(e.largest))
        e.halving_ratio = e.largest / *half;
    return e;
}

}  // namespace kurvelon
