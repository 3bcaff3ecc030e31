/*
 * Draws the teaching overlays on a graph whose PlotGeometry the caller has already worked out.
 * PlotTrueCurve and PlotSamples use that geometry as it is, so their output lines up with the
 * other curves. PlotDifferenceError keeps its horizontal part but puts in a vertical scale of its
 * own, sized by ErrorAxisLimit and labelled along the right edge, with the two legend functions
 * supplying its text. Each drawing function returns or draws nothing when the map has no data for
 * it.
 */
#include "app/teachcurves.h"

#include "expr/tr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sampled_function.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {
constexpr int kDotRadius = 2;
constexpr int kErrorTick = 5;
// A measured halving ratio this close to 2^order names the order.
constexpr double kOrderTolerance = 0.05;
}  // namespace

void PlotTrueCurve(const GraphScene& scene, DC& dc, const PlotGeometry& g) {
    const SampledFunction& map = scene.map;
    if (map.Tokens().empty() || map.NumSamples() <= 0 || map.Times().empty()) return;
    // The columns between the first and the last sample that the plot shows.
    const double t_first = map.Times().front(), t_last = map.Times()[static_cast<std::size_t>(map.NumSamples()) - 1];
    const int x_first = std::max(g.pt1, TPix(g, t_first)), x_last = std::min(g.pt2, TPix(g, t_last));
    if (x_last <= x_first) return;
    const auto n = static_cast<std::size_t>(x_last - x_first + 1);
    std::vector<double> t(n), u(n), du(n);
    // The inverse of TPix for each column. A pixel is a rounded position, so the end columns can
    // map slightly outside the samples; the clamp keeps t within t_first ... t_last.
    for (std::size_t i = 0; i < n; ++i)
        t[i] = std::clamp(g.min_t + (x_first + static_cast<int>(i) - g.pt1) / g.t_scale, t_first, t_last);
    if (!map.Current().Evaluate(t.data(), n, u.data(), du.data())) return;
    dc.SelectPen(Pen{1, kTrueCurveColour});
    const ClipToPlot clip(dc, g, scene.view != nullptr);
    PlotLinesEverySample(dc, g.pt1, g.py1, t.data(), u.data(), static_cast<int>(n), g.t_scale, g.y_scale, g.min_t,
                         g.min_y, g.max_y);
}

void PlotSamples(const GraphScene& scene, DC& dc, const PlotGeometry& g) {
    const SampledFunction& map = scene.map;
    // The shortest of the three lengths bounds both arrays. A negative sample count is raised to 0
    // before the cast, which would otherwise make it a huge unsigned number.
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(map.NumSamples(), 0)), map.Times().size(), map.Values().size()});
    dc.SelectPen(Pen{1, scene.pens.function.colour});
    const ClipToPlot clip(dc, g, scene.view != nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = map.Values()[i];
        if (!InYBand(g, v)) continue;
        const int x = TPix(g, map.Times()[i]);
        const int y = YPix(g, v);
        dc.Ellipse(x - kDotRadius, y + kDotRadius, x + kDotRadius, y - kDotRadius);
    }
}

// Tries 1, 2, 5 and 10 times the power of ten at or below the value. For 0.034 the decade is 0.01,
// and 0.01 and 0.02 are too small, so the limit is 0.05; 0.07 goes on to 0.1. The negated
// comparison also catches NaN, which fails every comparison.
double ErrorAxisLimit(double largest) {
    if (!(largest > 0) || !std::isfinite(largest)) return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(largest)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= largest) return m * decade;
    // Reached only if rounding in log10 or pow leaves 10 * decade just below the value.
    return 10 * decade;
}

std::string ErrorLegendLine1(const DifferenceError& e) {
    return e.method == DerivativeMethod::Central ? Tr("error of the central difference, right axis")
                                                 : Tr("error of the forward difference, right axis");
}

std::string ErrorLegendLine2(const DifferenceError& e) {
    std::string line = cformat_any(Tr("largest %s"), cformat("%.3g", e.largest).c_str());
    if (!e.halving_ratio) return line;
    // The ratio is the old error over the new one. At 1 or more it reads as a division; below 1
    // the error grew, so 0.5 is shown by its reciprocal as "error x 2".
    const double r = *e.halving_ratio;
    line += r >= 1 ? cformat_any(Tr("; half dt: error / %s"), cformat("%.3g", r).c_str())
                   : cformat_any(Tr("; half dt: error x %s"), cformat("%.3g", 1 / r).c_str());
    // ldexp gives 2^order. For order 2, a ratio of 3.9 is 2.5 % off 4 and names the order, while
    // 3.7 is 7.5 % off and does not.
    if (std::fabs(r / std::ldexp(1.0, e.order) - 1) <= kOrderTolerance) line += cformat_any(Tr(" (order %d)"), e.order);
    return line;
}

void PlotDifferenceError(const GraphScene& scene, DC& dc, const PlotGeometry& g, int width) {
    const auto e = FindDifferenceError(scene.map, scene.settings.deriv_method);
    if (!e) return;
    std::vector<double> shown(e->values.size());
    // The central difference's one-sided ends are left out of its curve.
    const std::size_t skip = e->method == DerivativeMethod::Central && shown.size() > 2 ? 1 : 0;
    // With skip 1 and five values, indices 0 and 4 become NAN and 1 to 3 are kept. The array keeps
    // its full length so that it still matches Times() index by index.
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = (i < skip || i + skip >= shown.size()) ? NAN : e->values[i];
    const Pen pen{scene.pens.derivative.width, kErrorColour};
    dc.SelectPen(pen);
    const int x0 = width / 2;
    const int key = g.py1 / 2;
    dc.MoveTo(x0, key);
    dc.LineTo(x0 + g.pt1, key);
    dc.TextOut(x0 + g.pt1 + 4, key - g.py1 / 3, ErrorLegendLine1(*e));
    dc.TextOut(x0 + g.pt1 + 4, key, ErrorLegendLine2(*e));

    // The error's own vertical axis at the right edge, -A ... A.
    const double a = ErrorAxisLimit(e->largest);
    // Only the vertical range and scale change. The time scale and pixel bounds stay those of the
    // graph, so an error stands directly above or below the sample it belongs to.
    PlotGeometry eg = g;
    eg.min_y = -a;
    eg.max_y = a;
    eg.y_scale = (g.py2 - g.py1) / (2 * a);
    dc.SelectPen(Pen{1, kErrorColour});
    dc.MoveTo(g.pt2, g.py1);
    dc.LineTo(g.pt2, g.py2);
    const AxisTicks ticks = ChooseTicks(-a, a);
    const int half_line = dc.GetTextExtent("0").height / 2;
    for (const double mark : ticks.marks) {
        const int y = YPix(eg, mark);
        dc.MoveTo(g.pt2, y);
        dc.LineTo(g.pt2 + kErrorTick, y);
        dc.TextOut(g.pt2 + kErrorTick + 2, y - half_line, TickLabel(ticks, mark));
    }
    // The axis was drawn with a pen of width 1; the curve takes back the derivative's width, as
    // its legend key has. Clipping starts only here because the ticks and labels lie to the right
    // of pt2, outside the plot.
    dc.SelectPen(pen);
    const ClipToPlot clip(dc, g, scene.view != nullptr);
    PlotLines(dc, eg.pt1, eg.pt2, eg.py1, eg.py2, scene.map.Times().data(), shown.data(),
              static_cast<int>(shown.size()), eg.t_scale, eg.y_scale, eg.min_t, eg.max_t, eg.min_y, eg.max_y);
}

}  // namespace kurvelon
