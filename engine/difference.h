// The derivative of sampled values by differences.
#pragma once
#include <span>
#include <vector>

namespace kurvelon {

// How the derivative curve is found. The values are the Display dialog's
// radio button ids.
enum class DerivativeMethod : int { Exact = 404, Forward = 405, Central = 406 };

// The difference derivative of y over t (same length). Forward differences
// use each pair's own step; central differences assume even spacing and use
// the mean step. A single sample has derivative 0; the exact method, which
// needs the function itself, gives zeros here.
std::vector<double> FindDerivative(std::span<const double> y, std::span<const double> t,
                                   DerivativeMethod method);

}  // namespace kurvelon
