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
constexpr double kErrorShare = 0.4;
}  // namespace

void PlotSamples(const GraphScene& scene, DC& dc, const PlotGeometry& g) {
    const SampledFunction& map = scene.map;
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

double ErrorMagnification(double largest, double y_range) {
    if (!(largest > 0) || !(y_range > 0) || !std::isfinite(largest)) return 1.0;
    const double wanted = kErrorShare * y_range / largest;
    if (wanted <= 1) return 1.0;
    return std::pow(10.0, std::floor(std::log10(wanted)));
}

std::string ErrorLegendLine1(const DifferenceError& e, double magnification) {
    std::string line = e.method == DerivativeMethod::Central ? Tr("error of the central difference")
                                                             : Tr("error of the forward difference");
    if (magnification > 1) line += " x " + cformat("%g", magnification);
    return line;
}

std::string ErrorLegendLine2(const DifferenceError& e) {
    return cformat_any(e.order == 2 ? Tr("largest %s, order %d: half dt, 1/4 the error")
                                    : Tr("largest %s, order %d: half dt, 1/2 the error"),
                       cformat("%.3g", e.largest).c_str(), e.order);
}

void PlotDifferenceError(const GraphScene& scene, DC& dc, const PlotGeometry& g, int width) {
    const auto e = FindDifferenceError(scene.map, scene.settings.deriv_method);
    if (!e) return;
    const double k = ErrorMagnification(e->largest, g.max_y - g.min_y);
    std::vector<double> shown(e->values.size());
    // The central difference's one-sided ends are left out of its curve.
    const std::size_t skip = e->method == DerivativeMethod::Central && shown.size() > 2 ? 1 : 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = (i < skip || i + skip >= shown.size()) ? NAN : e->values[i] * k;
    const Pen pen{scene.pens.derivative.width, kErrorColour};
    dc.SelectPen(pen);
    const int x0 = width / 2;
    const int key = g.py1 / 2;
    dc.MoveTo(x0, key);
    dc.LineTo(x0 + g.pt1, key);
    dc.TextOut(x0 + g.pt1 + 4, key - g.py1 / 3, ErrorLegendLine1(*e, k));
    dc.TextOut(x0 + g.pt1 + 4, key, ErrorLegendLine2(*e));
    const ClipToPlot clip(dc, g, scene.view != nullptr);
    PlotLines(dc, g.pt1, g.pt2, g.py1, g.py2, scene.map.Times().data(), shown.data(), static_cast<int>(shown.size()),
              g.t_scale, g.y_scale, g.min_t, g.max_t, g.min_y, g.max_y);
}

}  // namespace kurvelon
