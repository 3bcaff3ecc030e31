/*
 * Turns the step sizes of a convergence table into a logarithmic plot. StepPoints filters the rows
 * into points that keep their row number; DrawStepPlot derives the ranges and pixel scales from
 * them, collects these in one PlotGeometry, then draws axes, lines and marks in that order.
 * Because a point carries its k, a dropped row leaves a gap instead of shifting the later points.
 */
#include "app/stepplot.h"

#include <algorithm>
#include <cmath>

#include "app/graph.h"
#include "app/iterpath.h"

namespace kurvelon {

namespace {

constexpr int kMarkRadius = 3;

}  // namespace

std::vector<StepPoint> StepPoints(const Convergence& c) {
    std::vector<StepPoint> out;
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
        const std::optional<double>& step = c.rows[k].step;
        if (step && *step > 0 && std::isfinite(*step)) out.push_back({static_cast<int>(k) + 1, std::log10(*step)});
    }
    return out;
}

void DrawStepPlot(const Convergence& c, DC& dc, const Rect& client) {
    const std::vector<StepPoint> points = StepPoints(c);
    const int W = client.Width(), H = client.Height();
    PlotGeometry g;
    g.pt1 = client.left + static_cast<int>(W * kPlotMarginFraction) + 20;
    g.pt2 = client.right - static_cast<int>(W * kPlotMarginFraction);
    g.py1 = client.top + static_cast<int>(H * 0.12);
    g.py2 = client.bottom - static_cast<int>(H * 0.1);
    dc.SelectPen(Pen{1, kAxisColour});
    dc.TextOut(g.pt1, client.top + 4, Tr(kStepPlotTitle));
    if (points.empty()) {
        dc.TextOut(g.pt1, (g.py1 + g.py2) / 2, Tr(kStepPlotEmpty));
        return;
    }
    g.min_t = 1;
    // At least 2, so that a single row spans 1 ... 2 and t_scale has no zero divisor.
    g.max_t = std::max<double>(2, static_cast<double>(c.rows.size()));
    double lo = points.front().log_step, hi = lo;
    for (const StepPoint& p : points) {
        lo = std::min(lo, p.log_step);
        hi = std::max(hi, p.log_step);
    }
    g.min_y = std::floor(lo);
    g.max_y = std::ceil(hi);
    // Steps all exactly 0.001 give floor = ceil = -3; the range is then widened to -3 ... -2 to
    // keep y_scale finite.
    if (g.max_y - g.min_y < 1) g.max_y = g.min_y + 1;
    g.t_scale = (g.pt2 - g.pt1) / (g.max_t - g.min_t);
    g.y_scale = (g.py2 - g.py1) / (g.max_y - g.min_y);
    // The k axis lies at 0 only when 0 is strictly inside the range; for -1 ... 0 it lies at the
    // bottom, -1.
    const double y_pos = (g.min_y < 0 && 0 < g.max_y) ? 0.0 : g.min_y;
    DrawAxesAndGrid(dc, g.pt1, g.pt2, g.py1, g.py2, g.t_scale, g.y_scale, g.min_t, y_pos, g.min_t, g.max_t, g.min_y,
                    g.max_y, 1);
    dc.SelectPen(Pen{1, kAxisColour});
    dc.TextOut(g.pt2 + 6, YPix(g, y_pos) - 8, "k");

    dc.SelectPen(Pen{2, kPathColour});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int x = TPix(g, points[i].k), y = YPix(g, points[i].log_step);
        if (i > 0 && points[i - 1].k == points[i].k - 1)
            dc.LineTo(x, y);
        else
            dc.MoveTo(x, y);
    }
    for (const StepPoint& p : points) {
        const int x = TPix(g, p.k), y = YPix(g, p.log_step);
        dc.Ellipse(x - kMarkRadius, y + kMarkRadius, x + kMarkRadius, y - kMarkRadius);
    }
}

}  // namespace kurvelon
