// The discrete Fourier transform of the samples: N real samples go through a
// complex transform of half the length, M = ceil(N/2), which works on the
// prime decomposition of M (a dedicated radix-2 routine when M is a power of
// two, a prime-factor transform otherwise).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/fmap.h"

namespace kurvelon {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Factors tried one after another by the prime-factor transform; a length
// with no factor here is transformed as one direct pass.
constexpr int prime[12] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
constexpr int nextmx = 11;  // index of the table's last entry

// Below this amplitude a phase is meaningless and shown as 0.
constexpr double kPhaseAmplitudeFloor = 1e-9;
// A start time this close to 0 needs no phase correction.
constexpr double kStartTimeTolerance = 0.0001;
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

void Fmap::CalcFourier() {
    if (npoints <= 0)
        return;
    fourier.clear();
    fourier_polar.clear();
    freq.clear();
    if (yValues.size() < static_cast<std::size_t>(npoints) || tValues.empty()) {
        nfpnts = 0;  // arrays out of step with npoints: nothing to transform
        return;
    }

    const double interval = FourierInterval();
    fourier = find_ft(yValues.data(), npoints, tValues[0], interval, &nfpnts);
    fourier_polar = port(fourier, nfpnts, 1);
    freq.assign(static_cast<std::size_t>(nfpnts), 0.0);
    if (nfpnts < 1 || fourier_polar.size() < static_cast<std::size_t>(nfpnts))
        return;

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
}

std::vector<_mycomplex> Fmap::find_ft(const double* data, int number, double start_time, double tint,
                                      int* npnts) const {
    if (number <= 0 || data == nullptr) {
        if (npnts)
            *npnts = 0;
        return {};
    }
    const int M = (number + 1) / 2;
    const int L = 2 * M;
    if (npnts)
        *npnts = M + 1;

    // Pack the real samples as M complex values (even samples real, odd
    // imaginary); an odd count is padded with a zero. The extra pair holds
    // the Nyquist term once unpacked.
    std::vector<double> packed(static_cast<std::size_t>(2 * (M + 1)), 0.0);
    std::copy(data, data + number, packed.begin());
    rfft(packed.data(), M, 1);

    packed[2 * M] = packed[1];
    packed[2 * M + 1] = 0.0;
    packed[1] = 0.0;

    // The routines transform with e^{+i...}; negating the imaginary part
    // gives the e^{-i...} convention of the result.
    std::vector<_mycomplex> values(static_cast<std::size_t>(M + 1));
    for (int i = 0; i <= M; ++i) {
        values[i].x = packed[2 * i] / L;
        values[i].y = packed[2 * i + 1] / (-L);
    }

    // Refer the phases to t = 0 rather than to the first sample. The values
    // are rotated directly: a trip through amplitude and phase would lose the
    // phase of small values.
    if (std::fabs(start_time) > kStartTimeTolerance) {
        const double step = (1.0 / (tint * 2.0)) / M;
        for (int k = 0; k <= M; ++k) {
            const double angle = -(k * (start_time * kTwoPi) * step);
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const _mycomplex v = values[k];
            values[k].x = v.x * c - v.y * s;
            values[k].y = v.y * c + s * v.x;
        }
    }
    return values;
}

std::vector<_mycomplex> Fmap::port(const std::vector<_mycomplex>& data, int npnts, int isign) const {
    if (npoints < 1 || npnts <= 0)
        return {};
    const std::size_t count = std::min(static_cast<std::size_t>(npnts), data.size());
    std::vector<_mycomplex> out(count);
    for (std::size_t k = 0; k < count; ++k) {
        const _mycomplex& v = data[k];
        if (isign == 1) {
            const double amplitude = std::hypot(v.x, v.y);
            out[k].x = amplitude;
            out[k].y = amplitude > kPhaseAmplitudeFloor ? std::atan2(v.y, v.x) : 0.0;
        } else {
            out[k].x = v.x * std::cos(v.y);
            out[k].y = v.x * std::sin(v.y);
        }
    }
    return out;
}

void Fmap::rfft(double* data, int number, int inverse_flag) {
    if (data == nullptr || number < 1)
        return;
    const int M = number;
    const double theta = std::numbers::pi / M;

    // For M = 1 the ratio is 0/0, not a number, and M counts as a power of
    // two. The exact bit test only matters for lengths past about a million,
    // where the logarithm test can no longer tell 2^k + 1 from 2^k and the
    // radix-2 routine would run on a length it cannot handle.
    const double p = std::log(static_cast<double>(M)) / std::log(2.0);
    const int q = static_cast<int>(p + 0.5);
    const bool power_of_two = !(std::fabs((p - q) / p) > 1e-7) && (M & (M - 1)) == 0;

    if (power_of_two) {
        cfft2(data, M, inverse_flag);
    } else {
        std::vector<_mycomplex> z(static_cast<std::size_t>(M));
        for (int k = 0; k < M; ++k)
            z[k] = {data[2 * k], data[2 * k + 1]};
        cfftp(z.data(), M, inverse_flag);
        for (int k = 0; k < M; ++k) {
            data[2 * k] = z[k].x;
            data[2 * k + 1] = z[k].y;
        }
    }

    // Separate the transforms of the even and the odd samples, pairing each
    // value with its mirror M - k.
    double wtemp = std::sin(0.5 * theta);
    const double wpr = -2.0 * wtemp * wtemp;
    const double wpi = std::sin(theta);
    double wr = 1.0 + wpr;
    double wi = wpi;
    for (int k = 1; 2 * k < M; ++k) {
        const int e = 2 * k;
        const int o = e + 1;
        const int re = 2 * M - 2 * k;
        const int ro = re + 1;
        const double h1r = 0.5 * (data[e] + data[re]);
        const double h1i = 0.5 * (data[o] - data[ro]);
        const double h2r = 0.5 * (data[o] + data[ro]);
        const double h2i = -0.5 * (data[e] - data[re]);
        data[e] = h1r + wr * h2r - wi * h2i;
        data[o] = h1i + wr * h2i + wi * h2r;
        data[re] = h1r - wr * h2r + wi * h2i;
        data[ro] = -h1i + wr * h2i + wi * h2r;
        wtemp = wr;
        wr = wtemp * wpr - wi * wpi + wr;
        wi = wi * wpr + wtemp * wpi + wi;
    }
    const double h1r = data[0];
    data[0] = h1r + data[1];
    data[1] = h1r - data[1];
}

void Fmap::cfft2(double* data, int orig_number, int inverse_flag) {
    if (data == nullptr || orig_number < 1)
        return;
    const int n = 2 * orig_number;

    int j = 0;
    for (int i = 0; i < n - 1; i += 2) {
        if (j > i) {
            std::swap(data[j], data[i]);
            std::swap(data[j + 1], data[i + 1]);
        }
        int m = n / 2;
        while (m >= 2 && j >= m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }

    int mmax = 2;
    while (n > mmax) {
        const int istep = 2 * mmax;
        const double theta = kTwoPi / (inverse_flag * mmax);
        double wtemp = std::sin(0.5 * theta);
        const double wpr = -2.0 * wtemp * wtemp;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (int m = 1; m < mmax; m += 2) {
            for (int i = m - 1; i < n; i += istep) {
                const int k = i + mmax;
                const double tempr = wr * data[k] - wi * data[k + 1];
                const double tempi = wr * data[k + 1] + wi * data[k];
                data[k] = data[i] - tempr;
                data[k + 1] = data[i + 1] - tempi;
                data[i] += tempr;
                data[i + 1] += tempi;
            }
            wtemp = wr;
            wr = wtemp * wpr - wi * wpi + wr;
            wi = wi * wpr + wtemp * wpi + wi;
        }
        mmax = istep;
    }
}

void Fmap::cfftp(_mycomplex* z1, int n, int inverse_flag) {
    if (z1 == nullptr || n < 1)
        return;
    std::vector<_mycomplex> z2;
    try {
        z2.assign(z1, z1 + n);
    } catch (const std::bad_alloc&) {
        return;  // no scratch space: the values stay untransformed
    }

    int after = 1;
    int before = n;
    int index = 0;
    _mycomplex* source = z1;
    _mycomplex* other = z2.data();
    while (before > 1) {
        // The index is kept between factors, so a repeated factor is found
        // again where the last one was.
        while (index <= nextmx && before % prime[index] != 0)
            ++index;
        int now;
        if (index > nextmx) {
            now = before;  // no table prime divides the rest: one direct pass
            before = 1;
        } else {
            now = prime[index];
            before /= now;
        }
        fstep(source, after, now, before, other, inverse_flag);
        std::swap(source, other);
        after *= now;
    }
    if (source != z1)
        std::copy(source, source + n, z1);
}

void Fmap::fstep(const _mycomplex* zin, int after, int now, int before, _mycomplex* zout,
                 int inverse_flag) {
    const double angle = inverse_flag * kTwoPi / (static_cast<double>(now) * after);
    const _mycomplex omega{std::cos(angle), std::sin(angle)};
    _mycomplex w{1.0, 0.0};
    const int stride = before * after;
    for (int j = 0; j < now; ++j) {
        for (int a = 0; a < after; ++a) {
            for (int b = 0; b < before; ++b) {
                const int base = b * after + a;
                _mycomplex v = zin[(now - 1) * stride + base];
                for (int m = now - 2; m >= 0; --m) {
                    const _mycomplex& z = zin[m * stride + base];
                    const double vx = v.x * w.x - v.y * w.y;
                    const double vy = v.y * w.x + w.y * v.x;
                    v.x = vx + z.x;
                    v.y = vy + z.y;
                }
                zout[b * (now * after) + j * after + a] = v;
            }
            const double wx = w.x * omega.x - w.y * omega.y;
            const double wy = w.y * omega.x + omega.y * w.x;
            w.x = wx;
            w.y = wy;
        }
    }
}

}  // namespace kurvelon
