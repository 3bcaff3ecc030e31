/*
 * Accumulates a running integral from the first sample, takes a linear reading of it at the start
 * time during the same pass, then subtracts that reading from each entry.
 */
#include "engine/integrate.h"

#include <cstddef>

namespace kurvelon {

std::vector<double> FindIntegral(std::span<const double> data, std::span<const double> tvals, double start_time,
                                 IntegralMethod method) {
    const std::size_t n = data.size() < tvals.size() ? data.size() : tvals.size();
    std::vector<double> I(n, 0.0);
    if (n == 0) return I;
    double s = 0.0;
    bool found = false;

    bool ruled = false;  // stays false for a value that names no rule
    switch (method) {
    case IntegralMethod::Trapezoidal:
        ruled = true;
        for (std::size_t i = 1; i < n; ++i) {
            I[i] = (data[i - 1] + data[i]) * 0.5 * (tvals[i] - tvals[i - 1]) + I[i - 1];
            // A start before tvals[0] extends the first segment backwards: t = 0, 1 with y = 2, 2
            // and start -1 gives s = -2, so the result is 2, 4.
            if (!found && tvals[i] >= start_time) {
                s = (I[i] - I[i - 1]) * (start_time - tvals[i - 1]) / (tvals[i] - tvals[i - 1]) + I[i - 1];
                found = true;
            }
        }
        if (!found) s = I[n - 1];
        break;
    case IntegralMethod::Simpson: {
        ruled = true;
        // With one sample, h would divide by zero and I[1] would lie outside the array.
        if (n == 1) return I;
        const double h = (tvals[n - 1] - tvals[0]) / static_cast<double>(n - 1);
        I[1] = (data[1] + data[0]) * 0.5 * h;
        for (std::size_t i = 2; i < n; ++i) {
            // For y = 0, 1, 4 and h = 1, I[2] = (0 + 4 + 4) / 3 + I[0] = 8/3.
            I[i] = (data[i - 2] + 4 * data[i - 1] + data[i]) * h / 3 + I[i - 2];
            if (!found && tvals[i] > start_time) {
                s = (I[i] - I[i - 1]) * (start_time - tvals[i - 1]) / h + I[i - 1];
                found = true;
            }
        }
        if (!found) s = I[n - 1];
        break;
    }
    }
    if (!ruled) return I;

    for (double& v : I) v -= s;
    return I;
}

}  // namespace kurvelon
