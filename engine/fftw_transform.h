// The transform of long real sample lists through FFTW. Lists longer than
// anything the program samples itself (point files) would make the
// prime-factor transform quadratic in a large leftover factor; FFTW computes
// the same sums in O(N log N) for any length.
#pragma once
#include <complex>
#include <span>
#include <vector>

namespace kurvelon {

// X_k = sum_{n<length} x_n e^{-2 pi i k n / length} for k = 0 ... length / 2,
// unscaled, where x_n = samples[n] and 0 past the samples. `length` is even
// and at least samples.size(). X_0 and X_{length/2} have imaginary part 0.
std::vector<std::complex<double>> RealTransformFftw(std::span<const double> samples, int length);

}  // namespace kurvelon
