// The Fourier transform of the samples and its one-sided spectrum.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/sampled_function.h"
#include "engine/transform.h"

namespace kurvelon {

namespace {

// Components below this fraction of the average power have their phase hidden.
constexpr double kNegligiblePower = 0.0001;

}  // namespace

double SampledFunction::FourierInterval() const {
    // A point list keeps the interval of the function before it, which says
    // nothing about the list: its own mean spacing is the sampling interval.
    if (user_defined_ && npoints_ >= 2 && tValues_.size() >= static_cast<std::size_t>(npoints_))
        return (tValues_[npoints_ - 1] - tValues_[0]) / (npoints_ - 1);
    return ranges_.t_inc;
}

bool SampledFunction::CalcFourier(FourierArrays arrays, std::pmr::memory_resource* scratch) {
    if (npoints_ <= 0) return true;
    // Cleared, not freed: a list transformed again reuses the arrays.
    fourier_.clear();
    fourier_polar_.clear();
    freq_.clear();
    nfpnts_ = 0;
    if (yValues_.size() < static_cast<std::size_t>(npoints_) || tValues_.empty())
        return true;  // arrays out of step with the count: nothing to transform

    const double interval = FourierInterval();
    const std::span<const double> samples = std::span(yValues_).first(static_cast<std::size_t>(npoints_));
    // The transform is computed where it is kept, in `fourier_`, so no array
    // of its length is made beside the ones kept.
    fourier_.resize(TransformLength(samples.size()));
    if (!find_ft_into(samples, tValues_[0], interval, fourier_, scratch)) {
        fourier_.clear();
        return false;
    }
    nfpnts_ = static_cast<int>(fourier_.size());
    if (nfpnts_ < 1) return true;

    const double max_freq = 1.0 / (interval * 2.0);  // the Nyquist frequency
    fourier_step_ = nfpnts_ > 1 ? max_freq / (nfpnts_ - 1) : 0.0;
    if (arrays == FourierArrays::All) {
        freq_.resize(static_cast<std::size_t>(nfpnts_));
        for (int k = 0; k < nfpnts_; ++k) freq_[k] = FourierFrequency(k);
    }

    // Interior values stand for both the positive and the negative frequency:
    // their amplitude is doubled for a one-sided spectrum.
    auto one_sided = [n = nfpnts_](int k, double amplitude) {
        return k >= 1 && k <= n - 2 ? amplitude * 2.0 : amplitude;
    };
    double lowest = 0.0;
    double highest = 0.0;
    double power = 0.0;
    auto enter = [&](int k, Complex v, double amplitude) {
        if (v.real() < lowest) lowest = v.real();
        if (v.imag() < lowest) lowest = v.imag();
        if (k == 0 || amplitude > highest) highest = amplitude;
        power += amplitude * amplitude;
    };
    if (arrays == FourierArrays::Rectangular) {
        for (int k = 0; k < nfpnts_; ++k)
            enter(k, fourier_[k], one_sided(k, std::hypot(fourier_[k].real(), fourier_[k].imag())));
        ranges_.min_amp = lowest;
        ranges_.max_amp = highest;
        return true;
    }

    // The polar form goes into its own array, or for Polar over the
    // rectangular values, which are then no longer kept.
    std::vector<Complex>& polar = arrays == FourierArrays::Polar ? fourier_ : fourier_polar_;
    polar.resize(static_cast<std::size_t>(nfpnts_));
    for (int k = 0; k < nfpnts_; ++k) {
        const Complex v = fourier_[k];
        const Complex p = PolarOf(v);
        polar[k] = Complex(one_sided(k, Amplitude(p)), Phase(p));
        enter(k, v, Amplitude(polar[k]));
    }
    const double average_power = power / nfpnts_;
    for (int k = 0; k < nfpnts_; ++k) {
        if (Amplitude(polar[k]) < kNegligiblePower * average_power) polar[k].imag(0.0);  // the phase
    }
    if (arrays == FourierArrays::Polar) fourier_polar_.swap(fourier_);

    ranges_.min_amp = lowest;
    ranges_.max_amp = highest;
    return true;
}

}  // namespace kurvelon
