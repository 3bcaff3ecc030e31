// The texts of a zero search's convergence: the right-click report with a
// step and an order for each iterate, and the batch tool's lines.
#pragma once
#include <string>

#include "engine/convergence.h"
#include "engine/point.h"

namespace kurvelon {

// "(n,t,f(t))" followed by "  step S" and "  p P" where they exist.
std::string ConvergenceLine(int number, const Point& p, const ConvergenceRow& row);
// "# order P" ("%.3g"), for linear convergence "# order 1 rate R", or
// "# order undetermined" when too few steps are clear of rounding; for a
// search that did not converge "# no order: ..." with the reason.
std::string OrderLine(const Convergence& c, bool converged);
// The last line of the report: the settled order (with its rate when the
// order is 1) and the zero to `accuracy` significant figures (decimal places
// for a zero within 10^-accuracy of 0); for a search that did not converge
// no order, why, and the last value.
std::string SettledLine(const Convergence& c, const Point& last, int accuracy, bool converged);
// The right-click report: the two header lines of the sequence report,
// every iterate with its step and order, then SettledLine. Empty for
// an empty sequence.
std::string ConvergenceReport(const PointList& sequence, int accuracy, bool converged);

}  // namespace kurvelon
