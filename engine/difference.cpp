/*
 * Differences sampled values into a list of the same length, starting from zeros that remain
 * wherever no method writes.
 */
#include "engine/difference.h"

#include <cstddef>

namespace kurvelon {

std::vector<double> FindDerivative(std::span<const double> data, std::span<const double> tvals,
                                   DerivativeMethod method) {
    // The shorter span sets the length, so the loops cannot index past either one.
    const std::size_t n = data.size() < tvals.size() ? data.size() : tvals.size();
    std::vector<double> d(n, 0.0);
    if (n <= 1) return d;

    switch (method) {
    case DerivativeMethod::Exact: break;  // needs the function, not its samples
    case DerivativeMethod::Forward:
        for (std::size_t i = 0; i + 1 < n; ++i) d[i] = (data[i + 1] - data[i]) / (tvals[i + 1] - tvals[i]);
        // The last sample has no right neighbour, so it repeats the slope before it; n is at least
        // 2 here.
        d[n - 1] = d[n - 2];
        break;
    case DerivativeMethod::Central: {
        const double h = (tvals[n - 1] - tvals[0]) / static_cast<double>(n - 1);
        d[0] = (data[1] - data[0]) / h;
        for (std::size_t i = 1; i + 1 < n; ++i) d[i] = (data[i + 1] - data[i - 1]) / (2 * h);
        d[n - 1] = (data[n - 1] - data[n - 2]) / h;
        break;
    }
    }
    return d;
}

}  // namespace kurvelon
