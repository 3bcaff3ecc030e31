/*
 * Turns the state behind each picture into spoken text. Every Summarize function fills a fresh
 * PlotSummary with a name and a description, and returns early with a short text when there is
 * nothing to describe. Only SummarizeGraph also sets the value and number, and only when a cursor
 * is given. Numbers pass through G and lists through Listed, so all the summaries read alike;
 * nothing is kept between calls.
 */
#include "app/plot_summary.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {

// "%g" keeps six significant digits: 0.123456789 is spoken as 0.123457.
std::string G(double v) { return cformat("%g", v); }

std::string PointText(const Point& p) { return "(" + G(p.t) + ", " + G(p.y) + ")"; }

// A count for a "%lu" of a format.
unsigned long Count(std::size_t n) { return static_cast<unsigned long>(n); }

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    // front() and back() below need at least one item. For a, b, c the loop appends only the
    // middle item, giving "a, b", and the translated format then adds the last: "a, b and c". A
    // single item passes through unchanged.
    if (items.empty()) return std::string();
    std::string out = items.front();
    for (std::size_t i = 1; i + 1 < items.size(); ++i) out += ", " + items[i];
    // TRANSLATORS: the last two items of a list: "f(t), f'(t) and the integral".
    if (items.size() > 1) out = cformat_any(Tr("%s and %s"), out.c_str(), items.back().c_str());
    return out;
}

std::string CursorValue(const CursorReading& c) {
    return "t = " + G(c.at.t) + ", " + CurveName(c.curve) + " = " + G(c.at.y);
}

}  // namespace

const char* CurveName(Curve curve) {
    switch (curve) {
    case Curve::Function: return "f(t)";
    case Curve::Derivative: return "f'(t)";
    // TRANSLATORS: a curve of the plot, in "Curves shown: f(t) and the integral".
    case Curve::Integral: return Tr("the integral");
    }
    // Reached only by a value outside the cases above. Without a default label, a compiler can
    // warn when a new curve has no case here.
    return "";
}

// Gathers one phrase for each thing present and joins them at the end, so the order of the blocks
// is the order in which they are heard. The ranges come from `drawn`, everything else from `scene`
// and the two optional arguments.
PlotSummary SummarizeGraph(const GraphScene& scene, const PlotGeometry& drawn,
                           const std::optional<CursorReading>& cursor, const Point* bisection_start) {
    const SampledFunction& map = scene.map;
    PlotSummary out;
    // Leaves before the cursor is looked at, so without a function the value and number keep their
    // defaults even if a cursor was passed.
    if (!map.FunctionDefined()) {
        out.name = Tr("Plot, no function defined");
        out.description = std::string(Tr(kEmptyLine1)) + Tr(kEmptyLine2);
        return out;
    }
    out.name = map.Name() ? cformat_any(Tr("Plot of f(t) = %s"), map.Name()->c_str())
                          // TRANSLATORS: %s is "Square Wave", "Triangular Wave" or "User-defined function".
                          : cformat_any(Tr("Plot of %s"), FunctionLabel(map, scene.wave).c_str());

    std::vector<std::string> sentences;
    sentences.push_back(cformat_any(Tr("t from %s to %s, y from %s to %s"), G(drawn.min_t).c_str(),
                                    G(drawn.max_t).c_str(), G(drawn.min_y).c_str(), G(drawn.max_y).c_str()));
    std::vector<std::string> curves;
    if (scene.settings.function) curves.push_back(CurveName(Curve::Function));
    if (scene.settings.derivative) curves.push_back(CurveName(Curve::Derivative));
    if (scene.settings.integral) curves.push_back(CurveName(Curve::Integral));
    // Drawn from the formula between the samples, so for keypad functions only.
    if (scene.settings.true_curve && !map.Tokens().empty()) curves.push_back(Tr("the true curve"));
    // Listed returns an empty string for no items, which would leave "Curves shown:" with nothing
    // after it.
    if (curves.empty())
        sentences.push_back(Tr("No curve shown"));
    else
        // TRANSLATORS: %s lists the curves: "f(t)", "f(t) and f'(t)".
        sentences.push_back(
            cformat_any(TrN("Curves shown: %s", "Curves shown: %s", Count(curves.size())), Listed(curves).c_str()));
    if (scene.zero)
        sentences.push_back(
            cformat_any(Tr("Zero found at t = %s, f(t) = %s"), G(scene.zero->t).c_str(), G(scene.zero->y).c_str()));
    // An empty path is skipped like a missing one, because front() and back() on an empty list are
    // undefined. A path of one point names the same t twice.
    if (scene.path && !scene.path->points.empty()) {
        const IterationPath& p = *scene.path;
        const unsigned long n = Count(p.points.size());
        const std::string from = G(p.points.front().t), to = G(p.points.back().t);
        // A negative `current` means there is no iterate to read out, so IterateReadout is never
        // called with a negative index.
        if (p.current >= 0)
            // TRANSLATORS: the last %s is the iterate stepped to: "k = 2  t = 1.5  f(t) = 0.25".
            sentences.push_back(cformat_any(TrN("Search path of %lu iterates from t = %s to t = %s, at %s",
                                                "Search path of %lu iterates from t = %s to t = %s, at %s", n),
                                            n, from.c_str(), to.c_str(), IterateReadout(p, p.current).c_str()));
        else
            sentences.push_back(cformat_any(TrN("Search path of %lu iterates from t = %s to t = %s",
                                                "Search path of %lu iterates from t = %s to t = %s", n),
                                            n, from.c_str(), to.c_str()));
    }
    if (bisection_start)
        sentences.push_back(cformat_any(Tr("Bisection starts at t = %s, the second point is to follow"),
                                        G(bisection_start->t).c_str()));
    if (!scene.points.empty()) {
        std::vector<std::string> marks;
        for (const Point& p : scene.points) marks.push_back(PointText(p));
        // TRANSLATORS: %s lists the marked points: "(1, 2) and (3, 4)".
        sentences.push_back(cformat_any(TrN("Mark at %s", "Marks at %s", Count(marks.size())), Listed(marks).c_str()));
    }
    if (scene.tangent)
        sentences.push_back(cformat_any(Tr("Tangent at %s, gradient %s"), PointText(*scene.tangent).c_str(),
                                        G(scene.tangentGradient).c_str()));
    // The same text serves as the summary's value and inside the description, so the two cannot
    // disagree.
    if (cursor) {
        out.value = CursorValue(*cursor);
        out.number = cursor->at.y;
        // TRANSLATORS: %s is the value there: "t = 1, f(t) = -1".
        sentences.push_back(cformat_any(Tr("Cursor at %s"), out.value.c_str()));
    }
    // Phrases must come without their own full stop, as the separators and the final one are added
    // here: "A" and "B" become "A. B.". The range and curve phrases are always present, so the
    // list is never empty.
    for (const std::string& s : sentences) out.description += (out.description.empty() ? "" : ". ") + s;
    out.description += ".";
    return out;
}

PlotSummary SummarizeCobweb(const IterationPath* path) {
    PlotSummary out;
    out.name = Tr("Cobweb of the fix-point iteration");
    // A null path and one without points get the same answer; below this, front() and back() are
    // valid.
    if (!path || path->points.empty()) {
        out.description = Tr("No iteration yet.");
        return out;
    }
    // Without a name the bare "fix(t)" stands in, so the sentence still reads "y = fix(t)".
    const std::string fix = path->fix_name ? "fix(t) = " + *path->fix_name : std::string("fix(t)");
    const unsigned long n = Count(path->points.size());
    const std::string from = G(path->points.front().t), to = G(path->points.back().t);
    // TRANSLATORS: the first %s is the fix-point function: "fix(t) = cos(t)" or "fix(t)".
    out.description =
        path->converged
            ? cformat_any(TrN("The lines y = t and y = %s, and the path of %lu iterates from t = %s to t = %s, "
                              "converged.",
                              "The lines y = t and y = %s, and the path of %lu iterates from t = %s to t = %s, "
                              "converged.",
                              n),
                          fix.c_str(), n, from.c_str(), to.c_str())
            : cformat_any(TrN("The lines y = t and y = %s, and the path of %lu iterates from t = %s to t = %s, not "
                              "converged.",
                              "The lines y = t and y = %s, and the path of %lu iterates from t = %s to t = %s, not "
                              "converged.",
                              n),
                          fix.c_str(), n, from.c_str(), to.c_str());
    return out;
}

PlotSummary SummarizeFourier(const FourierView& v) {
    PlotSummary out;
    // Chooses the wording only: the strongest frequency below is found by magnitude in both forms.
    const bool cartesian = v.fourier_type == FourierForm::RealImaginary;
    out.name = Tr(cartesian ? N_("Fourier transform, real and imaginary parts")
                            : N_("Fourier transform, amplitude and phase"));
    // A negative count becomes 0 here, since the cast would turn it into a huge one. The count is
    // then cut to the shorter array: 512 points with 300 values and 400 frequencies leave 300, so
    // the loop's index is valid in both.
    std::size_t n = v.nfpnts > 0 ? static_cast<std::size_t>(v.nfpnts) : 0;
    if (v.ft) n = std::min(n, v.ft->size());
    if (v.frequency) n = std::min(n, v.frequency->size());
    if (!v.ft || !v.frequency || n == 0) {
        out.description = Tr("No transform yet.");
        return out;
    }
    out.description = cformat_any(Tr(cartesian ? N_("Frequency from %s to %s, value from %s to %s.")
                                               : N_("Frequency from %s to %s, amplitude from %s to %s.")),
                                  G(v.min_f).c_str(), G(v.max_f).c_str(), G(v.min_amp).c_str(), G(v.max_amp).c_str());
    // The strongest frequency among those shown: what a glance at the
    // picture finds first.
    std::size_t shown = 0, best = n;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = (*v.frequency)[i], a = std::abs((*v.ft)[i]);
        // Written as a negated range test so that a NaN frequency is skipped too. Points with a
        // non-finite amplitude are neither counted nor compared.
        if (!(f >= v.min_f && f <= v.max_f) || !std::isfinite(a)) continue;
        ++shown;
        // `best` equal to n stands for none yet, so the first accepted point is taken even at
        // amplitude 0. The strict comparison keeps the earliest of equals: amplitudes 2, 5, 5 give
        // index 1.
        if (best == n || a > std::abs((*v.ft)[best])) best = i;
    }
    out.description += " ";
    // `best` is set with the first point counted, so the other branch runs only when `shown` is 0.
    if (best < n)
        out.description +=
            cformat_any(TrN("%lu frequency shown, the largest amplitude %s at frequency %s.",
                            "%lu frequencies shown, the largest amplitude %s at frequency %s.", Count(shown)),
                        Count(shown), G(std::abs((*v.ft)[best])).c_str(), G((*v.frequency)[best]).c_str());
    else
        out.description +=
            cformat_any(TrN("%lu frequency shown.", "%lu frequencies shown.", Count(shown)), Count(shown));
    return out;
}

PlotSummary SummarizeStepStudy(const StepStudy& study) {
    PlotSummary out;
    out.name = Tr("Error against step size");
    // One of the two results is enough to go on. The loop below then asks StudyLegend for every
    // series, including those of a result that is absent.
    if (!study.derivative && !study.integral) {
        out.description = Tr(kStudyNeedsKeypad);
        return out;
    }
    out.description = StudyHeading(study) + ".";
    for (int series = 0; series < kStudySeries; ++series) out.description += " " + StudyLegend(study, series) + ".";
    return out;
}

}  // namespace kurvelon
