/*
 * Turns a sequence of iterates into steps, step ratios and convergence orders: a first pass marks
 * the steps clear of rounding, and a second takes orders only from three such steps in a row.
 */
#include "engine/convergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kurvelon {

namespace {

constexpr double kRoundingUnits = 1000.0;

// The limit is relative: for iterates near 1, steps up to about 2.2e-13 fail.
bool ClearOfRounding(double step, double t1, double t2) {
    const double scale = std::max({std::fabs(t1), std::fabs(t2), std::numeric_limits<double>::min()});
    return std::isfinite(step) && step > kRoundingUnits * std::numeric_limits<double>::epsilon() * scale;
}

}  // namespace

Convergence AnalyseConvergence(const PointList& sequence) {
    Convergence c;
    const std::size_t n = sequence.size();
    c.rows.resize(n);
    std::vector<bool> usable(n, false);
    for (std::size_t k = 1; k < n; ++k) {
        const double step = std::fabs(sequence[k].t - sequence[k - 1].t);
        c.rows[k].step = step;
        usable[k] = ClearOfRounding(step, sequence[k].t, sequence[k - 1].t);
        if (k >= 2 && usable[k] && usable[k - 1]) c.rows[k].ratio = step / *c.rows[k - 1].step;
    }
    // Needs at least four iterates; steps 0.1, 0.01, 0.0001 give ln(0.01)/ln(0.1) = 2 and rate
    // 0.0001/0.01^2 = 1.
    for (std::size_t k = 2; k + 1 < n; ++k) {
        if (!usable[k - 1] || !usable[k] || !usable[k + 1]) continue;
        const double before = *c.rows[k - 1].step, now = *c.rows[k].step, next = *c.rows[k + 1].step;
        const double denominator = std::log(now / before);
        if (denominator == 0.0) continue;  // two equal steps say nothing about the order
        const double p = std::log(next / now) / denominator;
        if (!std::isfinite(p)) continue;
        c.rows[k].order = p;
        // Later passes overwrite this, so the last finite order stays.
        c.order = p;
        c.rate = next / std::pow(now, p);
    }
    if (c.order && std::fabs(*c.order - 1.0) < kLinearBand) {
        std::vector<double> last;
        // An order implies ratios at its row and the next, so two are found and last[0] exists.
        for (std::size_t k = n; k-- > 0 && last.size() < 2;)
            if (c.rows[k].ratio) last.push_back(*c.rows[k].ratio);
        c.order = 1.0;
        c.rate = (last[0] + last.back()) / 2.0;
    }
    return c;
}

}  // namespace kurvelon
