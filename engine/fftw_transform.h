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

// The same values written into `out`, length + 2 doubles, as (real,
// imaginary) pairs. When there are `length` samples FFTW reads them where
// they are, so no other array of the length is made; fewer samples are
// padded in a temporary copy. The plan is kept for the next list of the same
// length. Throws std::bad_alloc when FFTW cannot plan or the copy cannot be
// made.
void RealTransformFftwInto(std::span<const double> samples, int length, double* out);

// Frees the kept plans. A plan's tables take about half a complex value per
// sample; a caller that transforms once and then needs its memory for other
// work (the batch tool writing the values out) lets them go.
void ReleaseFftwPlans();

}  // namespace kurvelon
