/*
 * Measures how the errors of two difference formulas and two integration rules shrink with the
 * step size. Both studies walk the same falling list of steps, store one row of two errors per
 * step and fill in the slopes once the rows are complete, since each slope looks back one row. The
 * floor row and the measured slope are then read from a finished study.
 */
#include "engine/errorstudy.h"

#include <algorithm>
#include <cmath>

#include "engine/sampled_function.h"

namespace kurvelon {

namespace {

// Equal ratios rather than equal differences: each step is about 0.4 of the one before, so a range
// of 8 runs from 2 down to 8e-12.
std::vector<double> StepSizes(const SampledFunction& map) {
    const double range = map.Limits().max_t - map.Limits().min_t;
    std::vector<double> h(kStudySteps);
    const double first = range / 4.0, last = range * 1e-12;
    for (int i = 0; i < kStudySteps; ++i)
        h[static_cast<std::size_t>(i)] = first * std::pow(last / first, i / double(kStudySteps - 1));
    return h;
}

// NaN and infinity become nullopt here, so the later comparisons and logarithms meet finite errors
// only.
std::optional<double> Error(double value, double exact) {
    const double e = std::fabs(value - exact);
    return std::isfinite(e) ? std::optional<double>(e) : std::nullopt;
}

void FillSlopes(std::vector<StudyRow>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (int m = 0; m < 2; ++m) {
            const auto& a = rows[i - 1].error[m];
            const auto& b = rows[i].error[m];
            // A logarithm needs a positive error, so an error of exactly 0 leaves the slope empty
            // on both sides of it. Halving h from 0.1 to 0.05 while the error drops from 0.04 to
            // 0.01 gives log(1/4) / log(1/2) = 2.
            if (a && b && *a > 0.0 && *b > 0.0)
                rows[i].slope[m] = std::log(*b / *a) / std::log(rows[i].h / rows[i - 1].h);
        }
}

double F(const SampledFunction::CurrentFunction& f, double t) {
    FnDeriv pair(0.0, 0.0, 0);
    f.Evaluate(t, pair);
    return pair.u;
}

// Composite five-point Gauss-Legendre, the panels doubled until two results
// agree to a few units of rounding.
double ReferenceIntegral(const SampledFunction::CurrentFunction& f, double a, double b) {
    static constexpr double x[] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                                   -0.9061798459386640};
    // The weights add up to 2, the length of the interval [-1, 1] the nodes lie in; the factor 0.5
    // * width below scales the sum to the panel.
    static constexpr double w[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                   0.2369268850561891};
    // A comparison with NaN is false, so the first pass can never be accepted and at least two
    // panel counts are compared.
    double previous = NAN;
    for (long long panels = 1; panels <= (1LL << 18); panels *= 2) {
        const double width = (b - a) / static_cast<double>(panels);
        double sum = 0.0;
        for (long long p = 0; p < panels; ++p) {
            const double mid = a + (static_cast<double>(p) + 0.5) * width;
            for (int k = 0; k < 5; ++k) sum += w[k] * F(f, mid + 0.5 * width * x[k]);
        }
        const double value = 0.5 * width * sum;
        if (std::fabs(value - previous) <= 8e-16 * std::fabs(value)) return value;
        previous = value;
    }
    // Without agreement the finest estimate is returned as it is; a function that gives NaN inside
    // the interval also ends here, after every doubling.
    return previous;
}

}  // namespace

std::optional<ErrorStudy> StudyDerivativeError(const SampledFunction& map, double t) {
    if (map.Tokens().empty()) return std::nullopt;
    const SampledFunction::CurrentFunction f = map.Current();
    FnDeriv at(0.0, 0.0, 0);
    f.Evaluate(t, at);
    ErrorStudy s;
    s.t = s.from = t;
    s.exact = at.du;
    for (const double h : StepSizes(map)) {
        StudyRow row;
        row.h = h;
        row.error[0] = Error((F(f, t + h) - at.u) / h, s.exact);
        row.error[1] = Error((F(f, t + h) - F(f, t - h)) / (2.0 * h), s.exact);
        s.rows.push_back(row);
    }
    FillSlopes(s.rows);
    return s;
}

std::optional<ErrorStudy> StudyIntegralError(const SampledFunction& map, double from, double t) {
    if (map.Tokens().empty() || t == from) return std::nullopt;
    const SampledFunction::CurrentFunction f = map.Current();
    ErrorStudy s;
    s.t = t;
    s.from = from;
    s.exact = ReferenceIntegral(f, from, t);
    // The length keeps its sign, so h is negative when t lies before `from` and the sums still
    // carry the integral's sign; only the stored row.h is made positive, for the logarithms.
    const double length = t - from;
    long long last_n = 0;
    for (const double target : StepSizes(map)) {
        long long n = std::max(2LL, std::llround(std::fabs(length) / target));
        // Simpson's rule pairs the intervals, so an odd count goes up by one: length 1 with target
        // 0.3 rounds to 3 and becomes 4.
        n += n % 2;
        // Two rows with the same h would make the slope's divisor log(1) = 0.
        if (n == last_n) continue;
        // The targets only get smaller, so every later count would be too large as well.
        if (n > kStudyMaxIntervals) break;
        last_n = n;
        const double h = length / static_cast<double>(n);
        // Both rules use the same points with different weights, so one pass over the interior
        // serves the two of them.
        double ends = F(f, from) + F(f, t), odd = 0.0, even = 0.0;
        for (long long k = 1; k < n; ++k) (k % 2 ? odd : even) += F(f, from + static_cast<double>(k) * h);
        StudyRow row;
        row.h = std::fabs(h);
        row.error[0] = Error(h * (0.5 * ends + odd + even), s.exact);
        row.error[1] = Error(h / 3.0 * (ends + 4.0 * odd + 2.0 * even), s.exact);
        s.rows.push_back(row);
    }
    FillSlopes(s.rows);
    return s;
}

std::optional<std::size_t> FloorRow(const ErrorStudy& study, int method) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < study.rows.size(); ++i) {
        const auto& e = study.rows[i].error[method];
        // The strict comparison keeps the earlier row, the one with the larger h, when errors are
        // equal.
        if (e && (!best || *e < *study.rows[*best].error[method])) best = i;
    }
    return best;
}

std::optional<double> MeasuredSlope(const ErrorStudy& study, int method) {
    const std::optional<std::size_t> floor = FloorRow(study, method);
    if (!floor) return std::nullopt;
    const double lowest = *study.rows[*floor].error[method];
    std::vector<double> slopes;
    for (std::size_t i = 1; i <= *floor; ++i) {
        const StudyRow& r = study.rows[i];
        const auto& before = study.rows[i - 1].error[method];
        // A slope exists only where both of its errors do, so r.error can be read without its own
        // test. With a lowest error of 1e-10, both rows must have at least 1e-9.
        if (r.slope[method] && before && *before >= kFloorFactor * lowest && *r.error[method] >= kFloorFactor * lowest)
            slopes.push_back(*r.slope[method]);
    }
    if (slopes.size() < 3) return std::nullopt;
    const auto mid = slopes.begin() + static_cast<std::ptrdiff_t>(slopes.size() / 2);
    // nth_element leaves nothing larger than *mid in front of it, so for an even count the largest
    // element there is the other middle value.
    std::nth_element(slopes.begin(), mid, slopes.end());
    if (slopes.size() % 2) return *mid;
    return (*mid + *std::max_element(slopes.begin(), mid)) / 2;
}

}  // namespace kurvelon
