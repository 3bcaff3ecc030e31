// The texts of a zero search's convergence: the right-click report's table
// with a step, a ratio and an order for each iterate, and the batch tool's
// lines.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/convergence.h"
#include "engine/point.h"
#include "expr/tr.h"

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
// The right-click report as a table: a row of cells per iterate under the
// column headings, and SettledLine under the table. The cells are written
// as the batch tool's lines write them: t and f(t) with 16 significant
// digits, step, ratio and order with 3; a cell stays empty where the
// iterate has no such number.
inline constexpr std::size_t kIterationColumns = 6;
using IterationRow = std::array<std::string, kIterationColumns>;
inline const IterationRow kIterationHeadings{"k",
                                             "t_k",
                                             "f(t_k)",
                                             "step",
                                             "e_k/e_{k\u2212"
                                             "1}",
                                             "p_k"};

// The table window's title (the page's report box takes it too).
inline constexpr const char* kIterationTableTitle = N_("Kurvelon: Iteration table");

struct IterationTable {
    std::vector<IterationRow> rows;
    std::string settled;
    Convergence convergence;  // the numbers behind the cells, for the plot of the steps
};
IterationTable MakeIterationTable(const PointList& sequence, int accuracy, bool converged);
// The table as tab-separated text for the clipboard: the headings, then the
// rows numbered in `rows` (from 0; every row when empty), one line each.
std::string IterationTableText(const IterationTable& table, const std::vector<std::size_t>& rows = {});

}  // namespace kurvelon
