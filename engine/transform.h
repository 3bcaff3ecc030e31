// The discrete Fourier transform kernels. N real samples go through a complex
// transform of half the length, M = ceil(N/2), which works on the prime
// decomposition of M (a dedicated radix-2 routine when M is a power of two, a
// prime-factor transform otherwise).
//
// The kernels transform with e^{+i...} for a direction of 1 and e^{-i...} for
// -1, without scaling.
#pragma once
#include <complex>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace kurvelon {

using Complex = std::complex<double>;

// Where the prime-factor transform takes its scratch array from; tests pass
// std::pmr::null_memory_resource() to see an allocation failure.
inline std::pmr::memory_resource* DefaultScratch() { return std::pmr::get_default_resource(); }

// Complex transform of data.size() values in place, any length >= 1. False,
// with data unchanged, when the scratch array cannot be allocated.
[[nodiscard]] bool cfftp(std::span<Complex> data, int direction, std::pmr::memory_resource* scratch = DefaultScratch());

// One pass of cfftp for the prime factor `now`, from zin into zout (both
// after * now * before values long).
void fstep(std::span<const Complex> zin, int after, int now, int before, std::span<Complex> zout, int direction);

// Radix-2 complex transform in place; data.size() must be a power of two.
void cfft2(std::span<Complex> data, int direction);

// Transform of 2 * data.size() real samples packed as complex values (even
// samples real, odd imaginary), in place: data[0] holds the constant term as
// its real part and the highest term as its imaginary part. False, with data
// unchanged, when the scratch array cannot be allocated.
[[nodiscard]] bool rfft(std::span<Complex> data, int direction, std::pmr::memory_resource* scratch = DefaultScratch());

// The transform of real samples taken every `interval` from `start_time`:
// ceil(N/2) + 1 values from the constant term to the Nyquist frequency, scaled
// by 1/N (N rounded up to even) with e^{-i...}, their phases referred to t = 0.
// Empty for no samples; nullopt when the scratch array cannot be allocated.
std::optional<std::vector<Complex>> find_ft(std::span<const double> samples, double start_time, double interval,
                                            std::pmr::memory_resource* scratch = DefaultScratch());

// The number of values find_ft gives for n_samples samples: ceil(N/2) + 1,
// 0 for none.
std::size_t TransformLength(std::size_t n_samples);
// find_ft into `values`, TransformLength(samples.size()) long, with no other
// array of that length: the long lists' FFTW transform runs in place there.
// False when the scratch array or the plan cannot be allocated.
[[nodiscard]] bool find_ft_into(std::span<const double> samples, double start_time, double interval,
                                std::span<Complex> values, std::pmr::memory_resource* scratch = DefaultScratch());

// The longest sample list transformed by the kernels above (the most samples
// the program takes itself, plus one); longer point lists go through FFTW,
// which computes the same values in O(N log N) for any length.
inline constexpr int kLongestMixedRadix = 1501;
// Whether find_ft sends `n_samples` samples through FFTW.
inline bool TransformedByFftw(std::size_t n_samples) {
    return n_samples > static_cast<std::size_t>(kLongestMixedRadix);
}

// find_ft through the kernels above at every length, for comparing the two
// paths.
std::optional<std::vector<Complex>> find_ft_kernels(std::span<const double> samples, double start_time, double interval,
                                                    std::pmr::memory_resource* scratch = DefaultScratch());

enum class PolarConversion { ToPolar, ToRectangular };

// Rectangular (real, imaginary) to polar (amplitude, phase in radians) or
// back. Below a tiny amplitude the phase is meaningless and given as 0.
std::vector<Complex> port(std::span<const Complex> data, PolarConversion conversion);
// One value of port's conversion to polar form.
Complex PolarOf(Complex rectangular);
// A value in polar form keeps its amplitude as the real part and its phase
// as the imaginary part.
inline double Amplitude(Complex polar) { return polar.real(); }
inline double Phase(Complex polar) { return polar.imag(); }

}  // namespace kurvelon
