// The error of a difference derivative: difference minus exact derivative at
// each sample, for functions whose exact derivative is known.
#pragma once
#include <optional>
#include <vector>

#include "engine/difference.h"

namespace kurvelon {

class SampledFunction;

struct DifferenceError {
    DerivativeMethod method = DerivativeMethod::Forward;
    std::vector<double> values;  // difference - exact, one per sample
    // The largest magnitude among them, leaving out the one-sided ends of the
    // central difference, which are of order 1 only.
    double largest = 0.0;
    // The order the method should show: halving the interval divides the
    // error by 2^order (forward 1, central 2), until rounding takes over.
    int order = 1;
    // What halving the interval does, measured: the largest magnitude over
    // that of the function sampled every half interval across the same t
    // range; nullopt where either is 0 or not a number.
    std::optional<double> halving_ratio;
};

// The difference method whose error is shown: the one selected, or the
// forward difference when the exact derivative is selected.
DerivativeMethod DifferenceMethodFor(DerivativeMethod selected);

// nullopt unless the map holds a keypad function with at least two samples.
std::optional<DifferenceError> FindDifferenceError(const SampledFunction& map, DerivativeMethod method);

}  // namespace kurvelon
