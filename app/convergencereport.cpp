/*
 * Turns the convergence analysis of a zero search into text. ConvergenceReport analyses the
 * sequence once, hands SequenceReport a formatter that adds each iterate's step and order, and
 * closes with the settled order and the last iterate. OrderLine gives the order alone, as a line
 * starting with "#".
 */
#include "app/convergencereport.h"

#include <cmath>

#include "app/rules.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {
// An order within this of 1 is linear convergence, told with its rate.
constexpr double kLinearBand = 0.25;
}  // namespace

std::string ConvergenceLine(int number, const TPoint& p, const ConvergenceRow& row) {
    std::string line = SequenceLine(number, p);
    if (row.step) line += "  step " + cformat("%.3g", *row.step);
    if (row.order) line += "  p " + cformat("%.3g", *row.order);
    return line;
}

std::string OrderLine(const Convergence& c) {
    return c.order ? "# order " + cformat("%.3g", *c.order) : std::string("# order undetermined");
}

std::string SettledLine(const Convergence& c, const TPoint& last, int accuracy, bool converged) {
    std::string line = "Order of convergence: ";
    if (!c.order) {
        line += "undetermined (too few steps clear of rounding)";
    } else {
        line += cformat("%.3g", *c.order);
        // The band is open: an order of 1.2 is 0.2 from 1 and gets its rate, while 1.25 does not.
        if (std::fabs(*c.order - 1.0) < kLinearBand && c.rate) line += ", rate " + cformat("%.3g", *c.rate);
    }
    const std::string digits = "%." + std::to_string(accuracy < 1 ? 1 : accuracy) + "g";
    if (converged)
        line += "; zero t = " + cformat(digits.c_str(), last.X) + " to " + std::to_string(accuracy) +
                " significant figures";
    else
        line += "; no zero found, last t = " + cformat(digits.c_str(), last.X);
    return line;
}

std::string ConvergenceReport(const TPointArray& sequence, int accuracy, bool converged) {
    const std::size_t nitems = sequence.getItemsInContainer();
    // Leaving here also keeps nitems - 1 below from wrapping around.
    if (nitems == 0) return std::string();
    const Convergence c = AnalyseConvergence(sequence);
    return SequenceReport(sequence,
                          [&c](int number, const TPoint& p) {
                              // Iterates are numbered from 1 and rows from 0, so iterate 1 reads
                              // rows[0].
                              return ConvergenceLine(number, p, c.rows[static_cast<std::size_t>(number - 1)]);
                          }) +
           SettledLine(c, sequence[nitems - 1], accuracy, converged);
}

}  // namespace kurvelon
