#include "app/convergencereport.h"

#include "expr/tr.h"

#include <cmath>

#include "app/rules.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {

// The rate is told for linear convergence only: for a higher order the one
// step it rests on says little.
bool RateShown(const Convergence& c) { return c.order && *c.order == 1.0 && c.rate; }

// Why a search that did not converge has no order: steps that shrank all
// through the second half of the run mean it was cut off while converging;
// steps that grew anywhere there, that it wandered off.
std::string NoOrder(const Convergence& c) {
    int ratios = 0, shrinking = 0;
    for (std::size_t k = c.rows.size() / 2; k < c.rows.size(); ++k)
        if (c.rows[k].ratio) {
            ++ratios;
            shrinking += *c.rows[k].ratio < 1.0;
        }
    if (ratios < 2) return Tr("no order: too few iterates");
    return shrinking == ratios ? Tr("no order: the search stopped before it converged")
                               : Tr("no order: the search diverged");
}

// A zero within 10^-accuracy of 0 has no significant figures to speak of: it
// is given to `accuracy` decimal places instead.
std::string ZeroText(double t, int accuracy) {
    const int digits = accuracy < 1 ? 1 : accuracy;
    if (std::fabs(t) >= std::pow(10.0, -digits))
        return cformat_any(Tr("%s to %d significant figures"),
                           cformat(("%." + std::to_string(digits) + "g").c_str(), t).c_str(), accuracy);
    std::string fixed = cformat(("%." + std::to_string(digits) + "f").c_str(), t);
    while (fixed.back() == '0') fixed.pop_back();
    if (fixed.back() == '.') fixed.pop_back();
    if (fixed == "-0") fixed = "0";
    return cformat_any(Tr("%s to %d decimal places"), fixed.c_str(), accuracy);
}

}  // namespace

std::string ConvergenceLine(int number, const Point& p, const ConvergenceRow& row) {
    std::string line = SequenceLine(number, p);
    if (row.step) line += Tr("  step ") + cformat("%.3g", *row.step);
    if (row.order) line += "  p " + cformat("%.3g", *row.order);
    return line;
}

std::string OrderLine(const Convergence& c, bool converged) {
    if (!converged) return "# " + NoOrder(c);
    if (!c.order) return Tr("# order undetermined");
    std::string line = Tr("# order ") + cformat("%.3g", *c.order);
    if (RateShown(c)) line += Tr(" rate ") + cformat("%.3g", *c.rate);
    return line;
}

std::string SettledLine(const Convergence& c, const Point& last, int accuracy, bool converged) {
    const std::string digits = "%." + std::to_string(accuracy < 1 ? 1 : accuracy) + "g";
    if (!converged) return NoOrder(c) + Tr("; no zero found, last t = ") + cformat(digits.c_str(), last.t);
    std::string line = Tr("Order of convergence: ");
    if (!c.order) {
        line += Tr("undetermined (too few steps clear of rounding)");
    } else {
        line += cformat("%.3g", *c.order);
        if (RateShown(c)) line += Tr(", rate ") + cformat("%.3g", *c.rate);
    }
    return line + Tr("; zero t = ") + ZeroText(last.t, accuracy);
}

std::string ConvergenceReport(const PointList& sequence, int accuracy, bool converged) {
    const std::size_t nitems = sequence.size();
    if (nitems == 0) return std::string();
    const Convergence c = AnalyseConvergence(sequence);
    return SequenceReport(
               sequence,
               [&c](int number, const Point& p) {
                   return ConvergenceLine(number, p, c.rows[static_cast<std::size_t>(number - 1)]);
               },
               true) +
           SettledLine(c, sequence[nitems - 1], accuracy, converged);
}

}  // namespace kurvelon
