#include "engine/aliasing.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/sampled_function.h"
#include "engine/transform.h"

namespace kurvelon {

namespace {
// Values at or beyond this magnitude are the program's undefined samples.
constexpr double kUndefined = 1e100;
}  // namespace

double NyquistFrequency(double interval) { return interval > 0 ? 1.0 / (2.0 * interval) : 0.0; }

double FoldedTo(double frequency, double interval) {
    const double rate = 1.0 / interval;
    return std::fabs(frequency - rate * std::round(frequency / rate));
}

std::optional<FoldedFrequency> FindFolding(const SampledFunction& map) {
    const Ranges& r = map.Limits();
    if (map.Tokens().empty() || !(r.t_inc > 0) || !(r.max_t > r.min_t)) return std::nullopt;
    const double dt = r.t_inc / kAliasOversampling;
    const auto n = static_cast<std::size_t>(std::floor((r.max_t - r.min_t) / dt + 1e-9)) + 1;
    if (n < 4) return std::nullopt;
    std::vector<double> t(n), u(n), du(n);
    for (std::size_t k = 0; k < n; ++k) t[k] = r.min_t + static_cast<double>(k) * dt;
    if (!map.Current().Evaluate(t.data(), n, u.data(), du.data())) return std::nullopt;
    double mean = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        if (!std::isfinite(u[k]) || std::fabs(u[k]) >= kUndefined) return std::nullopt;
        mean += u[k] / static_cast<double>(n);
    }
    // Without its mean, a constant part does not set the scale; a Hann
    // window, so that the ends of a range that holds no whole number of
    // periods do not spread a low frequency over the whole spectrum.
    for (std::size_t k = 0; k < n; ++k) {
        u[k] -= mean;
        const double w =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n - 1));
        u[k] *= w;
    }
    const auto ft = find_ft(u, 0.0, dt);
    if (!ft || ft->size() < 3) return std::nullopt;
    const std::size_t m = ft->size();
    std::vector<double> amp(m);
    for (std::size_t k = 0; k < m; ++k) amp[k] = std::abs((*ft)[k]);
    // The frequency step of find_ft: the Nyquist frequency of the fast
    // samples over the values after the constant term.
    const double step = NyquistFrequency(dt) / static_cast<double>(m - 1);
    const double nyquist = NyquistFrequency(r.t_inc);
    // Above the Nyquist frequency peaks only: the skirt of a frequency just
    // below it reaches above without being content there.
    double largest = 0.0;
    for (const double a : amp) largest = std::max(largest, a);
    std::size_t above = 0;
    for (std::size_t k = 1; k + 1 < m; ++k) {
        if (!(amp[k] >= amp[k - 1] && amp[k] > amp[k + 1])) continue;
        if (static_cast<double>(k) * step > nyquist && (above == 0 || amp[k] > amp[above])) above = k;
    }
    if (above == 0 || !(largest > 0) || amp[above] < kAliasShare * largest) return std::nullopt;
    // The peak's place between bins from the parabola through the logarithms
    // of its amplitude and its neighbours' (exact for a Gaussian, close for
    // the Hann window's main lobe).
    double offset = 0.0;
    const double a = std::log(amp[above - 1]), b = std::log(amp[above]), c = std::log(amp[above + 1]);
    if (std::isfinite(a) && std::isfinite(c) && a - 2 * b + c < 0) offset = 0.5 * (a - c) / (a - 2 * b + c);
    FoldedFrequency f;
    f.frequency = (static_cast<double>(above) + offset) * step;
    f.folds_to = FoldedTo(f.frequency, r.t_inc);
    f.share = amp[above] / largest;
    return f;
}

}  // namespace kurvelon
