#include "engine/differror.h"

#include <cmath>
#include <span>

#include "engine/sampled_function.h"

namespace kurvelon {

DerivativeMethod DifferenceMethodFor(DerivativeMethod selected) {
    return selected == DerivativeMethod::Exact ? DerivativeMethod::Forward : selected;
}

std::optional<DifferenceError> FindDifferenceError(const SampledFunction& map, DerivativeMethod method) {
    if (map.tokens.empty() || map.npoints < 2) return std::nullopt;
    const auto n = static_cast<std::size_t>(map.npoints);
    if (map.tValues.size() < n || map.yValues.size() < n || map.eValues.size() < n) return std::nullopt;
    DifferenceError e;
    e.method = DifferenceMethodFor(method);
    e.order = e.method == DerivativeMethod::Central ? 2 : 1;
    const std::vector<double> d =
        FindDerivative(std::span(map.yValues).first(n), std::span(map.tValues).first(n), e.method);
    e.values.resize(n);
    // The central difference's one-sided ends are of order 1; the largest
    // error is taken where the method has its own order.
    const std::size_t skip = e.method == DerivativeMethod::Central && n > 2 ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        e.values[i] = d[i] - map.eValues[i];
        if (i >= skip && i + skip < n && std::isfinite(e.values[i]))
            e.largest = std::max(e.largest, std::fabs(e.values[i]));
    }
    return e;
}

}  // namespace kurvelon
