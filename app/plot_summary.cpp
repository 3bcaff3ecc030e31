#include "app/plot_summary.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/sampled_function.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {

std::string G(double v) { return cformat("%g", v); }

std::string PointText(const Point& p) { return "(" + G(p.t) + ", " + G(p.y) + ")"; }

std::string Range(const char* axis, double lo, double hi) {
    return std::string(axis) + " from " + G(lo) + " to " + G(hi);
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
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
    case Curve::Integral: return "the integral";
    }
    return "";
}

PlotSummary SummarizeGraph(const GraphScene& scene, const PlotGeometry& drawn,
                           const std::optional<CursorReading>& cursor, const Point* bisection_start) {
    const SampledFunction& map = scene.map;
    PlotSummary out;
    if (!map.FunctionDefined()) {
        out.name = "Plot, no function defined";
        out.description = std::string(kEmptyLine1) + kEmptyLine2;
        return out;
    }
    out.name = map.Name() ? "Plot of f(t) = " + *map.Name() : "Plot of " + FunctionLabel(map, scene.wave);

    std::vector<std::string> sentences;
    sentences.push_back(Range("t", drawn.min_t, drawn.max_t) + ", " + Range("y", drawn.min_y, drawn.max_y));
    std::vector<std::string> curves;
    if (scene.settings.function) curves.push_back(CurveName(Curve::Function));
    if (scene.settings.derivative) curves.push_back(CurveName(Curve::Derivative));
    if (scene.settings.integral) curves.push_back(CurveName(Curve::Integral));
    // Drawn from the formula between the samples, so for keypad functions only.
    if (scene.settings.true_curve && !map.Tokens().empty()) curves.push_back("the true curve");
    sentences.push_back(curves.empty() ? std::string("No curve shown") : "Curves shown: " + Listed(curves));
    if (scene.zero) sentences.push_back("Zero found at t = " + G(scene.zero->t) + ", f(t) = " + G(scene.zero->y));
    if (scene.path && !scene.path->points.empty()) {
        const IterationPath& p = *scene.path;
        std::string s = "Search path of " + std::to_string(p.points.size()) + " iterates from t = " +
                        G(p.points.front().t) + " to t = " + G(p.points.back().t);
        if (p.current >= 0) s += ", at " + IterateReadout(p, p.current);
        sentences.push_back(s);
    }
    if (bisection_start)
        sentences.push_back("Bisection starts at t = " + G(bisection_start->t) + ", the second point is to follow");
    if (!scene.points.empty()) {
        std::vector<std::string> marks;
        for (const Point& p : scene.points) marks.push_back(PointText(p));
        sentences.push_back((marks.size() == 1 ? "Mark at " : "Marks at ") + Listed(marks));
    }
    if (scene.tangent)
        sentences.push_back("Tangent at " + PointText(*scene.tangent) + ", gradient " + G(scene.tangentGradient));
    if (cursor) {
        out.value = CursorValue(*cursor);
        out.number = cursor->at.y;
        sentences.push_back("Cursor at " + out.value);
    }
    for (const std::string& s : sentences) out.description += (out.description.empty() ? "" : ". ") + s;
    out.description += ".";
    return out;
}

PlotSummary SummarizeCobweb(const IterationPath* path) {
    PlotSummary out;
    out.name = "Cobweb of the fix-point iteration";
    if (!path || path->points.empty()) {
        out.description = "No iteration yet.";
        return out;
    }
    const std::string fix = path->fix_name ? "fix(t) = " + *path->fix_name : std::string("fix(t)");
    out.description = "The lines y = t and y = " + fix + ", and the path of " + std::to_string(path->points.size()) +
                      " iterates from t = " + G(path->points.front().t) + " to t = " + G(path->points.back().t) +
                      (path->converged ? ", converged." : ", not converged.");
    return out;
}

PlotSummary SummarizeFourier(const FourierView& v) {
    PlotSummary out;
    const bool cartesian = v.fourier_type == FourierForm::RealImaginary;
    out.name = cartesian ? "Fourier transform, real and imaginary parts" : "Fourier transform, amplitude and phase";
    std::size_t n = v.nfpnts > 0 ? static_cast<std::size_t>(v.nfpnts) : 0;
    if (v.ft) n = std::min(n, v.ft->size());
    if (v.frequency) n = std::min(n, v.frequency->size());
    if (!v.ft || !v.frequency || n == 0) {
        out.description = "No transform yet.";
        return out;
    }
    out.description = Range("Frequency", v.min_f, v.max_f) + ", " +
                      Range(cartesian ? "value" : "amplitude", v.min_amp, v.max_amp) + ".";
    // The strongest frequency among those shown: what a glance at the
    // picture finds first.
    std::size_t shown = 0, best = n;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = (*v.frequency)[i], a = std::abs((*v.ft)[i]);
        if (!(f >= v.min_f && f <= v.max_f) || !std::isfinite(a)) continue;
        ++shown;
        if (best == n || a > std::abs((*v.ft)[best])) best = i;
    }
    out.description += " " + std::to_string(shown) + (shown == 1 ? " frequency shown" : " frequencies shown");
    if (best < n)
        out.description += ", the largest amplitude " + G(std::abs((*v.ft)[best])) + " at frequency " +
                           G((*v.frequency)[best]);
    out.description += ".";
    return out;
}

}  // namespace kurvelon
