// The texts of a zero search's convergence: the right-click report with a
// step and an order for each iterate, and the batch tool's lines.
#pragma once
#include <string>

#include "engine/convergence.h"
#include "engine/point.h"

namespace kurvelon {

// "(n,t,f(t))" followed by "  step S" and "  p P" where they exist.
std::string ConvergenceLine(int number, const TPoint& p, const ConvergenceRow& row);
// "# order P" ("%.3g"), or "# order undetermined" when too few steps are
// clear of rounding.
std::string OrderLine(const Convergence& c);
// The last line of the report: the settled order (with its rate when the
// order is about 1) and the zero to `accuracy` significant figures, or the
// last value when the search found no zero.
std::string SettledLine(const Convergence& c, const TPoint& last, int accuracy, bool converged);
// The right-click report: the two header lines of the sequence report, the
// last 20 iterates with their steps and orders, then SettledLine. Empty for
// an empty sequence.
std::string ConvergenceReport(const TPointArray& sequence, int accuracy, bool converged);

}  // namespace kurvelon
