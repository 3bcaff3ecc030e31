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

// Steps, ratios and orders: three figures tell them.
std::string Short(double v) { return cformat("%.3g", v); }
std::string Full(double v) { return cformat("%.16g", v); }

}  // namespace

std::string ConvergenceLine(int number, const Point& p, const ConvergenceRow& row) {
    std::string line = SequenceLine(number, p);
    if (row.step) line += Tr("  step ") + Short(*row.step);
    if (row.order) line += "  p " + Short(*row.order);
    return line;
}

std::string OrderLine(const Convergence& c, bool converged) {
    if (!converged) return "# " + NoOrder(c);
    if (!c.order) return Tr("# order undetermined");
    std::string line = Tr("# order ") + Short(*c.order);
    if (RateShown(c)) line += Tr(" rate ") + Short(*c.rate);
    return line;
}

std::string SettledLine(const Convergence& c, const Point& last, int accuracy, bool converged) {
    const std::string digits = "%." + std::to_string(accuracy < 1 ? 1 : accuracy) + "g";
    if (!converged) return NoOrder(c) + Tr("; no zero found, last t = ") + cformat(digits.c_str(), last.t);
    std::string line = Tr("Order of convergence: ");
    if (!c.order) {
        line += Tr("undetermined (too few steps clear of rounding)");
    } else {
        line += Short(*c.order);
        if (RateShown(c)) line += Tr(", rate ") + Short(*c.rate);
    }
    return line + Tr("; zero t = ") + ZeroText(last.t, accuracy);
}

IterationTable MakeIterationTable(const PointList& sequence, int accuracy, bool converged) {
    IterationTable table;
    table.convergence = AnalyseConvergence(sequence);
    const std::size_t n = sequence.size();
    table.rows.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const ConvergenceRow& c = table.convergence.rows[k];
        const auto cell = [](const std::optional<double>& v) { return v ? Short(*v) : std::string(); };
        table.rows.push_back({std::to_string(k + 1), Full(sequence[k].t), Full(sequence[k].y), cell(c.step),
                              cell(c.ratio), cell(c.order)});
    }
    if (n > 0) table.settled = SettledLine(table.convergence, sequence[n - 1], accuracy, converged);
    return table;
}

std::string IterationTableText(const IterationTable& table, const std::vector<std::size_t>& rows) {
    const auto line = [](const IterationRow& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) text += (c ? "\t" : "") + cells[c];
        return text + "\n";
    };
    std::string text = line(kIterationHeadings);
    if (rows.empty()) {
        for (const IterationRow& r : table.rows) text += line(r);
    } else {
        for (std::size_t r : rows)
            if (r < table.rows.size()) text += line(table.rows[r]);
    }
    return text;
}

}  // namespace kurvelon
