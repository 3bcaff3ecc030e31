// The derivative of sampled values by differences.
#pragma once
#include <span>
#include <vector>

namespace kurvelon {

// How the derivative curve is found.
enum class DerivativeMethod { Exact, Forward, Central };

// The difference derivative of y over t (same length). Forward differences
// use each pair's own step; central differences assume even spacing and use
// the mean step. A single sample has derivative 0; the exact method, which
// needs the function itself, gives zeros here.
std::vector<double> FindDerivative(std::span<const double> y, std::span<const double> t, DerivativeMethod method);

}  // namespace kurvelon
