// Derivative and integral curves computed from the samples.
#include <algorithm>

#include "engine/fmap.h"

namespace kurvelon {

void Fmap::CalcDerivative(int method) {
    if (npoints <= 0) return;
    dValues.clear();
    const auto n = static_cast<std::size_t>(npoints);
    if (method == DERIV_EXACT) {
        // A point list has no exact derivatives; its missing values read as 0.
        dValues.assign(n, 0.0);
        std::copy_n(eValues.begin(), std::min(n, eValues.size()), dValues.begin());
    } else {
        const int count = static_cast<int>(std::min({n, yValues.size(), tValues.size()}));
        dValues = FindDerivative(yValues.data(), tValues.data(), count, method);
    }
    WidenAxis(dValues);
}

void Fmap::CalcIntegral(int method, double initial_t) {
    if (npoints <= 0) return;
    iValues.clear();
    const auto n = static_cast<std::size_t>(npoints);
    const int count = static_cast<int>(std::min({n, yValues.size(), tValues.size()}));
    iValues = FindIntegral(yValues.data(), tValues.data(), count, initial_t, method);
    WidenAxis(iValues);
}

// A single sample has no neighbour to difference with: its derivative is 0
// under both methods. A method code other than the two difference methods
// gives zeros.
std::vector<double> Fmap::FindDerivative(const double* data, const double* tvals, int number,
                                         int method) {
    if (number <= 0) return {};
    const auto n = static_cast<std::size_t>(number);
    std::vector<double> d(n, 0.0);
    if (n == 1) return d;

    if (method == DERIV_FORWARD) {
        // The actual step of each pair, so uneven spacing is allowed.
        for (std::size_t i = 0; i + 1 < n; ++i)
            d[i] = (data[i + 1] - data[i]) / (tvals[i + 1] - tvals[i]);
        d[n - 1] = d[n - 2];
    } else if (method == DERIV_CENTRAL) {
        // The mean step: central differences assume even spacing.
        const double h = (tvals[n - 1] - tvals[0]) / static_cast<double>(n - 1);
        d[0] = (data[1] - data[0]) / h;
        for (std::size_t i = 1; i + 1 < n; ++i) d[i] = (data[i + 1] - data[i - 1]) / (2 * h);
        d[n - 1] = (data[n - 1] - data[n - 2]) / h;
    }
    return d;
}

// The integral runs both ways from start_time: s is the running integral at
// start_time, subtracted from every value at the end. A single sample gives
// {0} under both rules (Simpson's rule has no second sample to write). A
// method code other than the two rules gives zeros.
std::vector<double> Fmap::FindIntegral(const double* data, const double* tvals, int number,
                                       double start_time, int method) {
    if (number <= 0) return {};
    const auto n = static_cast<std::size_t>(number);
    std::vector<double> I(n, 0.0);
    double s = 0.0;
    bool found = false;

    if (method == INTEG_TRAPEZOIDAL) {
        for (std::size_t i = 1; i < n; ++i) {
            I[i] = (data[i - 1] + data[i]) * 0.5 * (tvals[i] - tvals[i - 1]) + I[i - 1];
            if (!found && tvals[i] >= start_time) {
                s = (I[i] - I[i - 1]) * (start_time - tvals[i - 1]) / (tvals[i] - tvals[i - 1]) + I[i - 1];
                found = true;
            }
        }
        if (!found) s = I[n - 1];
    } else if (method == INTEG_SIMPSON) {
        if (n == 1) return I;
        const double h = (tvals[n - 1] - tvals[0]) / static_cast<double>(n - 1);
        I[1] = (data[1] + data[0]) * 0.5 * h;
        // Even indices are Simpson sums from the first sample, odd ones a
        // trapezoid followed by Simpson panels.
        for (std::size_t i = 2; i < n; ++i) {
            I[i] = (data[i - 2] + 4 * data[i - 1] + data[i]) * h / 3 + I[i - 2];
            if (!found && tvals[i] > start_time) {
                s = (I[i] - I[i - 1]) * (start_time - tvals[i - 1]) / h + I[i - 1];
                found = true;
            }
        }
        if (!found) s = I[n - 1];
    } else {
        return I;
    }

    for (double& v : I) v -= s;
    return I;
}

// Only ever widens the y axis; undefined values are left out.
void Fmap::WidenAxis(const std::vector<double>& values) {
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
