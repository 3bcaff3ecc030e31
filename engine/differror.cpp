#include "engine/differror.h"

#include <cmath>
#include <span>

#include "engine/sampled_function.h"

namespace kurvelon {

DerivativeMethod DifferenceMethodFor(DerivativeMethod selected) {
    return selected == DerivativeMethod::Exact ? DerivativeMethod::Forward : selected;
}

std::optional<DifferenceError> FindDifferenceError(const SampledFunction& map, DerivativeMethod method) {
    if (map.Tokens().empty() || map.NumSamples() < 2) return std::nullopt;
    const auto n = static_cast<std::size_t>(map.NumSamples());
    if (map.Times().size() < n || map.Values().size() < n || map.ExactSlopes().size() < n) return std::nullopt;
    DifferenceError e;
    e.method = DifferenceMethodFor(method);
    e.order = e.method == DerivativeMethod::Central ? 2 : 1;
    const std::vector<double> d = FindDerivative(map.Values().first(n), map.Times().first(n), e.method);
    e.values.resize(n);
    // The central difference's one-sided ends are of order 1; the largest
    // error is taken where the method has its own order.
    const std::size_t skip = e.method == DerivativeMethod::Central && n > 2 ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        e.values[i] = d[i] - map.ExactSlopes()[i];
        if (i >= skip && i + skip < n && std::isfinite(e.values[i]))
            e.largest = std::max(e.largest, std::fabs(e.values[i]));
    }
    return e;
}

}  // namespace kurvelon
