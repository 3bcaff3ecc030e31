// How fast a zero search converged, read from its iterates alone: the step
// between successive iterates and the order of convergence they show.
#pragma once
#include <optional>
#include <vector>

#include "engine/point.h"

namespace kurvelon {

// An order within this of 1 is linear convergence.
inline constexpr double kLinearBand = 0.25;

struct ConvergenceRow {
    std::optional<double> step;   // |t_k - t_(k-1)|; none for the first iterate
    std::optional<double> ratio;  // e_k / e_(k-1): the step over the one before
    std::optional<double> order;  // p_k from the steps k-1, k and k+1
};

struct Convergence {
    std::vector<ConvergenceRow> rows;  // one per iterate, in order
    // The order the run settled to: the last p_k whose three steps are all
    // clear of rounding, taken as exactly 1 when it is within kLinearBand of
    // 1. The rate of a linear run is the mean of its last two step ratios
    // (the ratios of an alternating iteration lie either side of |g'|, so a
    // pair straddles it); otherwise it is e_(k+1) / e_k^p of the last step.
    std::optional<double> order;
    std::optional<double> rate;
};

// The steps stand in for the errors: e_k ~ |t_k - t_(k-1)|, so
// p_k = ln(e_(k+1) / e_k) / ln(e_k / e_(k-1)). A step is dominated by
// rounding when it is zero or within a thousand units of rounding of the
// iterates it separates; orders that use such a step are not given.
Convergence AnalyseConvergence(const PointList& sequence);

}  // namespace kurvelon
