// The Fourier transform of the samples and its one-sided spectrum.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/fmap.h"
#include "engine/transform.h"

namespace kurvelon {

namespace {

// Components below this fraction of the average power have their phase hidden.
constexpr double kNegligiblePower = 0.0001;

}  // namespace

double Fmap::FourierInterval() const {
    // A point list keeps the interval of the function before it, which says
    // nothing about the list: its own mean spacing is the sampling interval.
    if (user_defined && npoints >= 2 && tValues.size() >= static_cast<std::size_t>(npoints))
        return (tValues[npoints - 1] - tValues[0]) / (npoints - 1);
    return t_inc;
}

bool Fmap::CalcFourier(std::pmr::memory_resource* scratch) {
    if (npoints <= 0)
        return true;
    fourier.clear();
    fourier_polar.clear();
    freq.clear();
    nfpnts = 0;
    if (yValues.size() < static_cast<std::size_t>(npoints) || tValues.empty())
        return true;  // arrays out of step with npoints: nothing to transform

    const double interval = FourierInterval();
    const auto values = find_ft(std::span(yValues).first(static_cast<std::size_t>(npoints)), tValues[0],
                                interval, scratch);
    if (!values)
        return false;
    const std::vector<Complex> polar = port(*values, PolarConversion::ToPolar);
    auto keep = [](const std::vector<Complex>& from, std::vector<_mycomplex>& to) {
        to.resize(from.size());
        for (std::size_t k = 0; k < from.size(); ++k)
            to[k] = {from[k].real(), from[k].imag()};
    };
    keep(*values, fourier);
    keep(polar, fourier_polar);
    nfpnts = static_cast<int>(fourier.size());
    freq.assign(static_cast<std::size_t>(nfpnts), 0.0);
    if (nfpnts < 1)
        return true;

    const double max_freq = 1.0 / (interval * 2.0);  // the Nyquist frequency
    const double step = nfpnts > 1 ? max_freq / (nfpnts - 1) : 0.0;

    double lowest = 0.0;
    double highest = fourier_polar[0].x;
    double power = fourier_polar[0].x * fourier_polar[0].x;
    freq[0] = 0.0;
    auto enter_minimum = [&lowest](const _mycomplex& v) {
        if (v.x < lowest)
            lowest = v.x;
        if (v.y < lowest)
            lowest = v.y;
    };
    auto enter_maximum = [&highest, &power](double amplitude) {
        if (amplitude > highest)
            highest = amplitude;
        power += amplitude * amplitude;
    };
    enter_minimum(fourier[0]);
    // Interior values stand for both the positive and the negative frequency:
    // their amplitude is doubled for a one-sided spectrum.
    for (int k = 1; k <= nfpnts - 2; ++k) {
        freq[k] = k * step;
        enter_minimum(fourier[k]);
        fourier_polar[k].x *= 2.0;
        enter_maximum(fourier_polar[k].x);
    }
    if (nfpnts >= 2) {
        const int k = nfpnts - 1;
        freq[k] = k * step;
        enter_minimum(fourier[k]);
        enter_maximum(fourier_polar[k].x);
    }

    const double average_power = power / nfpnts;
    for (int k = 0; k < nfpnts; ++k) {
        if (fourier_polar[k].x < kNegligiblePower * average_power)
            fourier_polar[k].y = 0.0;
    }

    min_amp = lowest;
    max_amp = highest;
    return true;
}

}  // namespace kurvelon
