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
    if (user_defined && npoints >= 2 && tValues.size() >= static_cast<std::size_t>(npoints))
        return (tValues[npoints - 1] - tValues[0]) / (npoints - 1);
    return t_inc;
}

bool SampledFunction::CalcFourier(FourierArrays arrays, std::pmr::memory_resource* scratch) {
    if (npoints <= 0)
        return true;
    // Cleared, not freed: a list transformed again reuses the arrays.
    fourier.clear();
    fourier_polar.clear();
    freq.clear();
    nfpnts = 0;
    if (yValues.size() < static_cast<std::size_t>(npoints) || tValues.empty())
        return true;  // arrays out of step with npoints: nothing to transform

    const double interval = FourierInterval();
    const std::span<const double> samples = std::span(yValues).first(static_cast<std::size_t>(npoints));
    // The transform is computed where it is kept, in `fourier`, so no array
    // of its length is made beside the ones kept.
    fourier.resize(TransformLength(samples.size()));
    if (!find_ft_into(samples, tValues[0], interval, fourier, scratch)) {
        fourier.clear();
        return false;
    }
    nfpnts = static_cast<int>(fourier.size());
    if (nfpnts < 1)
        return true;

    const double max_freq = 1.0 / (interval * 2.0);  // the Nyquist frequency
    fourier_step_ = nfpnts > 1 ? max_freq / (nfpnts - 1) : 0.0;
    if (arrays == FourierArrays::All) {
        freq.resize(static_cast<std::size_t>(nfpnts));
        for (int k = 0; k < nfpnts; ++k)
            freq[k] = FourierFrequency(k);
    }

    // Interior values stand for both the positive and the negative frequency:
    // their amplitude is doubled for a one-sided spectrum.
    auto one_sided = [n = nfpnts](int k, double amplitude) {
        return k >= 1 && k <= n - 2 ? amplitude * 2.0 : amplitude;
    };
    double lowest = 0.0;
    double highest = 0.0;
    double power = 0.0;
    auto enter = [&](int k, Complex v, double amplitude) {
        if (v.real() < lowest)
            lowest = v.real();
        if (v.imag() < lowest)
            lowest = v.imag();
        if (k == 0 || amplitude > highest)
            highest = amplitude;
        power += amplitude * amplitude;
    };
    if (arrays == FourierArrays::Rectangular) {
        for (int k = 0; k < nfpnts; ++k)
            enter(k, fourier[k], one_sided(k, std::hypot(fourier[k].real(), fourier[k].imag())));
        min_amp = lowest;
        max_amp = highest;
        return true;
    }

    // The polar form goes into its own array, or for Polar over the
    // rectangular values, which are then no longer kept.
    std::vector<Complex>& polar = arrays == FourierArrays::Polar ? fourier : fourier_polar;
    polar.resize(static_cast<std::size_t>(nfpnts));
    for (int k = 0; k < nfpnts; ++k) {
        const Complex v = fourier[k];
        const Complex p = PolarOf(v);
        polar[k] = Complex(one_sided(k, Amplitude(p)), Phase(p));
        enter(k, v, Amplitude(polar[k]));
    }
    const double average_power = power / nfpnts;
    for (int k = 0; k < nfpnts; ++k) {
        if (Amplitude(polar[k]) < kNegligiblePower * average_power)
            polar[k].imag(0.0);  // the phase
    }
    if (arrays == FourierArrays::Polar)
        fourier_polar.swap(fourier);

    min_amp = lowest;
    max_amp = highest;
    return true;
}

}  // namespace kurvelon
