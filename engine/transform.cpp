#include "engine/transform.h"

#include "engine/fftw_transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <numbers>
#include <utility>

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

// A complex array is an array of (real, imaginary) doubles; the radix-2
// routine and the unpacking step index that array directly.
double* AsDoubles(std::span<Complex> data) { return reinterpret_cast<double*>(data.data()); }

}  // namespace

static bool FindFtInto(std::span<const double> samples, double start_time, double interval, std::span<Complex> values,
                       std::pmr::memory_resource* scratch, bool with_fftw);
static std::optional<std::vector<Complex>> FindFt(std::span<const double> samples, double start_time, double interval,
                                                  std::pmr::memory_resource* scratch, bool with_fftw);

bool cfftp(std::span<Complex> data, int direction, std::pmr::memory_resource* scratch) {
    const int n = static_cast<int>(data.size());
    if (n < 1) return true;
    std::pmr::vector<Complex> z2(scratch);
    try {
        z2.assign(data.begin(), data.end());
    } catch (const std::bad_alloc&) {
        return false;
    }

    int after = 1;
    int before = n;
    int index = 0;
    std::span<Complex> source = data;
    std::span<Complex> other(z2);
    while (before > 1) {
        // The index is kept between factors, so a repeated factor is found
        // again where the last one was.
        while (index <= nextmx && before % prime[index] != 0) ++index;
        int now;
        if (index > nextmx) {
            now = before;  // no table prime divides the rest: one direct pass
            before = 1;
        } else {
            now = prime[index];
            before /= now;
        }
        fstep(source, after, now, before, other, direction);
        std::swap(source, other);
        after *= now;
    }
    if (source.data() != data.data()) std::copy(source.begin(), source.end(), data.begin());
    return true;
}

void fstep(std::span<const Complex> zin, int after, int now, int before, std::span<Complex> zout, int direction) {
    // The products are written out so that every value is rounded in the
    // same order whatever the library's complex product does.
    const double angle = direction * kTwoPi / (static_cast<double>(now) * after);
    const double omega_x = std::cos(angle);
    const double omega_y = std::sin(angle);
    double w_x = 1.0;
    double w_y = 0.0;
    const int stride = before * after;
    for (int j = 0; j < now; ++j) {
        for (int a = 0; a < after; ++a) {
            for (int b = 0; b < before; ++b) {
                const int base = b * after + a;
                double v_x = zin[(now - 1) * stride + base].real();
                double v_y = zin[(now - 1) * stride + base].imag();
                for (int m = now - 2; m >= 0; --m) {
                    const Complex& z = zin[m * stride + base];
                    const double vx = v_x * w_x - v_y * w_y;
                    const double vy = v_y * w_x + w_y * v_x;
                    v_x = vx + z.real();
                    v_y = vy + z.imag();
                }
                zout[b * (now * after) + j * after + a] = Complex(v_x, v_y);
            }
            const double wx = w_x * omega_x - w_y * omega_y;
            const double wy = w_y * omega_x + omega_y * w_x;
            w_x = wx;
            w_y = wy;
        }
    }
}

void cfft2(std::span<Complex> values, int direction) {
    if (values.empty()) return;
    double* data = AsDoubles(values);
    const int n = 2 * static_cast<int>(values.size());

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
        const double theta = kTwoPi / (direction * mmax);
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

bool rfft(std::span<Complex> values, int direction, std::pmr::memory_resource* scratch) {
    const int M = static_cast<int>(values.size());
    if (M < 1) return true;
    const double theta = std::numbers::pi / M;

    // For M = 1 the ratio is 0/0, not a number, and M counts as a power of
    // two. The exact bit test only matters for lengths past about a million,
    // where the logarithm test can no longer tell 2^k + 1 from 2^k and the
    // radix-2 routine would run on a length it cannot handle.
    const double p = std::log(static_cast<double>(M)) / std::log(2.0);
    const int q = static_cast<int>(p + 0.5);
    const bool power_of_two = !(std::fabs((p - q) / p) > 1e-7) && (M & (M - 1)) == 0;

    if (power_of_two)
        cfft2(values, direction);
    else if (!cfftp(values, direction, scratch))
        return false;

    // Separate the transforms of the even and the odd samples, pairing each
    // value with its mirror M - k.
    double* data = AsDoubles(values);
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
    return true;
}

std::optional<std::vector<Complex>> find_ft(std::span<const double> samples, double start_time, double interval,
                                            std::pmr::memory_resource* scratch) {
    return FindFt(samples, start_time, interval, scratch, TransformedByFftw(samples.size()));
}

std::optional<std::vector<Complex>> find_ft_kernels(std::span<const double> samples, double start_time, double interval,
                                                    std::pmr::memory_resource* scratch) {
    return FindFt(samples, start_time, interval, scratch, false);
}

bool find_ft_into(std::span<const double> samples, double start_time, double interval, std::span<Complex> values,
                  std::pmr::memory_resource* scratch) {
    return FindFtInto(samples, start_time, interval, values, scratch, TransformedByFftw(samples.size()));
}

std::size_t TransformLength(std::size_t n_samples) { return n_samples == 0 ? 0 : (n_samples + 1) / 2 + 1; }

static std::optional<std::vector<Complex>> FindFt(std::span<const double> samples, double start_time, double interval,
                                                  std::pmr::memory_resource* scratch, bool with_fftw) {
    std::vector<Complex> values(TransformLength(samples.size()));
    if (!FindFtInto(samples, start_time, interval, values, scratch, with_fftw)) return std::nullopt;
    return values;
}

static bool FindFtInto(std::span<const double> samples, double start_time, double interval, std::span<Complex> values,
                       std::pmr::memory_resource* scratch, bool with_fftw) {
    const int number = static_cast<int>(samples.size());
    if (number <= 0) return true;
    const int M = (number + 1) / 2;
    const int L = 2 * M;

    if (with_fftw) {
        // Already in the e^{-i...} convention.
        try {
            RealTransformFftwInto(samples, L, AsDoubles(values));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (Complex& v : values) v = Complex(v.real() / L, v.imag() / L);
    } else {
        // Pack the real samples as M complex values (even samples real, odd
        // imaginary); an odd count is padded with a zero. The extra value
        // holds the Nyquist term once unpacked.
        std::fill(values.begin(), values.end(), Complex());
        std::copy(samples.begin(), samples.end(), AsDoubles(values));
        if (!rfft(values.first(static_cast<std::size_t>(M)), 1, scratch)) return false;

        values[M] = Complex(values[0].imag(), 0.0);
        values[0].imag(0.0);

        // The kernels transform with e^{+i...}; negating the imaginary part
        // gives the e^{-i...} convention of the result.
        for (int i = 0; i <= M; ++i) values[i] = Complex(values[i].real() / L, values[i].imag() / (-L));
    }

    // Refer the phases to t = 0 rather than to the first sample. The values
    // are rotated directly: a trip through amplitude and phase would lose the
    // phase of small values.
    if (std::fabs(start_time) > kStartTimeTolerance) {
        const double step = (1.0 / (interval * 2.0)) / M;
        // Long lists take each rotation as the product of two tabulated ones
        // (k = high * kBlock + low): two sines and cosines per kBlock values
        // instead of one per value, accurate to a few units in the last place.
        constexpr int kBlock = 1024;
        std::vector<Complex> low_turns;
        if (with_fftw) {
            low_turns.resize(kBlock);
            for (int low = 0; low < kBlock; ++low) {
                const double angle = -(low * (start_time * kTwoPi) * step);
                low_turns[low] = Complex(std::cos(angle), std::sin(angle));
            }
        }
        Complex high_turn(1.0, 0.0);
        for (int k = 0; k <= M; ++k) {
            double c;
            double s;
            if (with_fftw) {
                if (k % kBlock == 0) {
                    const double angle = -(static_cast<double>(k) * (start_time * kTwoPi) * step);
                    high_turn = Complex(std::cos(angle), std::sin(angle));
                }
                const Complex turn = high_turn * low_turns[k % kBlock];
                c = turn.real();
                s = turn.imag();
            } else {
                const double angle = -(k * (start_time * kTwoPi) * step);
                c = std::cos(angle);
                s = std::sin(angle);
            }
            const double x = values[k].real();
            const double y = values[k].imag();
            values[k] = Complex(x * c - y * s, y * c + s * x);
        }
    }
    return true;
}

Complex PolarOf(Complex v) {
    const double amplitude = std::hypot(v.real(), v.imag());
    return Complex(amplitude, amplitude > kPhaseAmplitudeFloor ? std::atan2(v.imag(), v.real()) : 0.0);
}

std::vector<Complex> port(std::span<const Complex> data, PolarConversion conversion) {
    std::vector<Complex> out(data.size());
    for (std::size_t k = 0; k < data.size(); ++k) {
        const double x = data[k].real();
        const double y = data[k].imag();
        if (conversion == PolarConversion::ToPolar) {
            out[k] = PolarOf(data[k]);
        } else {
            out[k] = Complex(x * std::cos(y), x * std::sin(y));
        }
    }
    return out;
}

}  // namespace kurvelon
