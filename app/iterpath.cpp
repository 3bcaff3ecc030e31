#include "app/iterpath.h"

#include <algorithm>
#include <cmath>

#include "expr/cformat.h"
#include "expr/compiled.h"

namespace kurvelon {

namespace {

constexpr int kKeptRows = 7;     // rows tried for a number that is always shown
constexpr int kBracketGap = 6;   // between the rows of brackets
constexpr int kBracketTick = 3;  // half the height of a bracket's end
constexpr int kCurrentRadius = 5;
constexpr int kCobwebSamples = 400;
constexpr double kCobwebMargin = 0.15;

// Pixel coordinates before rounding, so that a far iterate can be clipped
// before it is made a pixel.
double XOf(const PlotGeometry& g, double t) { return g.pt1 + (t - g.min_t) * g.t_scale; }
double YOf(const PlotGeometry& g, double v) { return g.py1 + (g.max_y - v) * g.y_scale; }

// The line (x1, y1)-(x2, y2) in pixels, only its part inside `box`.
void ClippedLine(DC& dc, const Rect& box, double x1, double y1, double x2, double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (!ClipSegmentToBox(x1, y1, x2, y2, box.left, box.top, box.right, box.bottom)) return;
    dc.MoveTo(pix(x1), pix(y1));
    dc.LineTo(pix(x2), pix(y2));
}

// The plot area, edges included.
Rect PlotBox(const PlotGeometry& g) { return Rect{g.pt1, g.py1, g.pt2, g.py2}; }

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where an iterate's number would go: its left edge, and the line its text
// stands on (the number is drawn just above it).
struct LabelSpot {
    int index;  // the iterate's, from 0
    int x, base;
};

// Draws the numbers so that no two overlap and none covers a box of
// `taken`: first the numbers of the first, the last and the current
// iterate, each a line higher where it would meet one already there; then
// the others in order, each left out where it would meet one drawn.
void PutLabels(DC& dc, const std::vector<LabelSpot>& spots, int current, std::vector<Rect> taken) {
    if (spots.empty()) return;
    std::vector<std::size_t> order{0, spots.size() - 1};
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].index == current) order.push_back(i);
    const std::size_t kept = order.size();
    for (std::size_t i = 1; i + 1 < spots.size(); ++i) order.push_back(i);
    std::vector<bool> done(spots.size(), false);
    for (std::size_t n = 0; n < order.size(); ++n) {
        const LabelSpot& s = spots[order[n]];
        if (done[order[n]]) continue;
        const std::string text = std::to_string(s.index + 1);
        const TextSize size = dc.GetTextExtent(text);
        const int rows = n < kept ? kKeptRows : 1;
        for (int row = 0; row < rows; ++row) {
            const int top = s.base - size.height - 1 - row * (size.height + 1);
            const Rect box{s.x, top, s.x + size.width, top + size.height};
            // Half a line of room either side, so that two numbers never
            // read as one.
            const int gap = size.height / 2;
            const Rect room{box.left - gap, box.top, box.right + gap, box.bottom};
            if (std::any_of(taken.begin(), taken.end(), [&](const Rect& r) { return Overlap(room, r); })) continue;
            dc.TextOut(box.left, box.top, text);
            taken.push_back(box);
            done[order[n]] = true;
            break;
        }
    }
}

void MarkCurrent(DC& dc, int x, int y) {
    dc.SelectPen(Pen{2, kCurrentColour});
    dc.Ellipse(x - kCurrentRadius, y + kCurrentRadius, x + kCurrentRadius, y - kCurrentRadius);
}

// The current iterate's circle, where it lies in the plot.
void MarkCurrentInPlot(const IterationPath& path, DC& dc, const PlotGeometry& g) {
    if (path.current < 0 || path.current >= static_cast<int>(path.points.size())) return;
    const Point& p = path.points[static_cast<std::size_t>(path.current)];
    const double x = XOf(g, p.t), y = YOf(g, p.y);
    if (x >= g.pt1 && x <= g.pt2 && y >= g.py1 && y <= g.py2) MarkCurrent(dc, pix(x), pix(y));
}

// The iterates inside the plot's t range, numbered just above the line at
// `base`.
std::vector<LabelSpot> SpotsOnAxis(const IterationPath& path, const PlotGeometry& g, int base) {
    std::vector<LabelSpot> spots;
    for (std::size_t k = 0; k < path.points.size(); ++k) {
        const double t = path.points[k].t;
        if (!(t >= g.min_t && t <= g.max_t)) continue;
        spots.push_back({static_cast<int>(k), TPix(g, t) + 2, base});
    }
    return spots;
}

void PlotStaircase(const IterationPath& path, DC& dc, const PlotGeometry& g, const std::vector<Rect>& taken) {
    // Each tangent meets f = 0, wherever the drawn axis is; a run that
    // wanders off is drawn only as far as the plot goes.
    const double zero = YOf(g, 0.0);
    const Rect box = PlotBox(g);
    dc.SelectPen(Pen{1, kPathColour});
    const auto& p = path.points;
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (!std::isfinite(p[k].t) || !std::isfinite(p[k].y)) break;
        const double x = XOf(g, p[k].t);
        // Along the tangent from the iterate before to where this one meets
        // the axis, then up or down to f.
        if (k > 0) ClippedLine(dc, box, XOf(g, p[k - 1].t), YOf(g, p[k - 1].y), x, zero);
        ClippedLine(dc, box, x, zero, x, YOf(g, p[k].y));
    }
    // Numbers just above the axis, after the lines so the pen is set once.
    PutLabels(dc, SpotsOnAxis(path, g, TAxisPixel(g) + 2), path.current, taken);
    MarkCurrentInPlot(path, dc, g);
}

void PlotBrackets(const IterationPath& path, DC& dc, const PlotGeometry& g, const std::vector<Rect>& taken) {
    const int axis = TAxisPixel(g);
    // The rows of brackets hang under the axis, into the margin below the
    // plot when the axis is its bottom edge; across, only the plot's width.
    const int bottom = g.py2 + g.py1;  // the bottom of the picture
    const Rect box{g.pt1, 0, g.pt2, bottom};
    const std::vector<SearchBracket> brackets = BisectionBrackets(path.points);
    dc.SelectPen(Pen{1, kPathColour});
    for (std::size_t j = 0; j < brackets.size(); ++j) {
        const int y = axis + kBracketGap * static_cast<int>(j + 1);
        if (y + kBracketTick > bottom) break;
        const double xa = XOf(g, brackets[j].a), xb = XOf(g, brackets[j].b);
        ClippedLine(dc, box, xa, y - kBracketTick, xa, y);
        ClippedLine(dc, box, xa, y, xb, y);
        ClippedLine(dc, box, xb, y, xb, y - kBracketTick);
    }
    // Each iterate marked and numbered on the axis.
    for (const Point& p : path.points) {
        const double x = XOf(g, p.t);
        ClippedLine(dc, box, x, axis - kBracketTick, x, axis + kBracketTick);
    }
    PutLabels(dc, SpotsOnAxis(path, g, axis - 18), path.current, taken);
    MarkCurrentInPlot(path, dc, g);
}

}  // namespace

IterationPath MakeIterationPath(ZeroMethod method, const PointList& sequence, const ZeroSettings& z, bool converged) {
    IterationPath p;
    p.method = method;
    p.points.assign(sequence.begin(), sequence.end());
    p.fix = z.fix_tokens;
    p.fix_name = z.fix_name;
    p.accuracy = z.accuracy;
    p.converged = converged;
    return p;
}

std::string IterateReadout(const IterationPath& path, int index) {
    if (index < 0 || index >= static_cast<int>(path.points.size())) return std::string();
    const Point& p = path.points[static_cast<std::size_t>(index)];
    return "k = " + std::to_string(index + 1) + "  t = " + cformat("%.10g", p.t) + "  f(t) = " + cformat("%.6g", p.y);
}

bool NearTAxis(const PlotGeometry& g, int x, int y) {
    return x >= g.pt1 - kAxisPickPixels && x <= g.pt2 + kAxisPickPixels &&
           std::abs(y - TAxisPixel(g)) <= kAxisPickPixels;
}

std::vector<SearchBracket> BisectionBrackets(const std::vector<Point>& points) {
    std::vector<SearchBracket> out;
    if (points.size() < 2) return out;
    Point a = points[0], b = points[1];
    out.push_back({a.t, b.t});
    for (std::size_t k = 2; k < points.size(); ++k) {
        // The finder replaces the second end when f(mid) and f(first end)
        // do not share a sign, otherwise the first.
        if (points[k].y * a.y <= 0)
            b = points[k];
        else
            a = points[k];
        out.push_back({a.t, b.t});
    }
    return out;
}

void PlotIterationPath(const IterationPath& path, DC& dc, const PlotGeometry& g, const std::vector<Rect>& taken) {
    switch (path.method) {
    case ZeroMethod::Newton: PlotStaircase(path, dc, g, taken); break;
    case ZeroMethod::Bisection: PlotBrackets(path, dc, g, taken); break;
    case ZeroMethod::FixPoint: break;
    }
}

void CobwebRange(const IterationPath& path, double& lo, double& hi) {
    lo = 1e300;
    hi = -1e300;
    for (const Point& p : path.points) {
        if (!std::isfinite(p.t) || std::fabs(p.t) >= 1e100) continue;
        lo = std::min(lo, p.t);
        hi = std::max(hi, p.t);
    }
    if (lo > hi) {
        lo = -1;
        hi = 1;
    }
    const double pad = std::max((hi - lo) * kCobwebMargin, 0.5);
    lo -= pad;
    hi += pad;
}

void DrawCobweb(const IterationPath& path, DC& dc, const Rect& client) {
    double lo, hi;
    CobwebRange(path, lo, hi);
    PlotGeometry g;
    const int W = client.Width(), H = client.Height();
    g.pt1 = static_cast<int>(W * kPlotMarginFraction);
    g.pt2 = W - g.pt1;
    g.py1 = static_cast<int>(H * 0.15);
    g.py2 = H - g.py1 / 2;
    g.min_t = g.min_y = lo;
    g.max_t = g.max_y = hi;
    g.t_scale = (g.pt2 - g.pt1) / (hi - lo);
    g.y_scale = (g.py2 - g.py1) / (hi - lo);
    const double t_pos = (lo < 0 && 0 < hi) ? 0.0 : lo;
    DrawAxesAndGrid(dc, g.pt1, g.pt2, g.py1, g.py2, g.t_scale, g.y_scale, t_pos, t_pos, lo, hi, lo, hi, 0);

    // y = t and y = g(t), with their legend.
    std::vector<double> ts(kCobwebSamples), diag(kCobwebSamples), gs(kCobwebSamples);
    CompiledFunc fix = CompileFunc(path.fix);
    fix.SetParams(path.params);
    for (int i = 0; i < kCobwebSamples; ++i) {
        ts[i] = lo + (hi - lo) * i / (kCobwebSamples - 1);
        diag[i] = ts[i];
        gs[i] = path.fix.empty() ? NAN : fix.Evaluate(ts[i]).u;
    }
    const int key1 = g.py1 / 4, key2 = g.py1 * 3 / 4;
    dc.SelectPen(Pen{1, kGridColour});
    dc.MoveTo(0, key1);
    dc.LineTo(g.pt1, key1);
    dc.TextOut(g.pt1 + 4, key1 - 8, "y = t");
    PlotLines(dc, g.pt1, g.pt2, g.py1, g.py2, ts.data(), diag.data(), kCobwebSamples, g.t_scale, g.y_scale, lo, hi, lo,
              hi);
    dc.SelectPen(Pen{2, kFunctionColour});
    dc.MoveTo(0, key2);
    dc.LineTo(g.pt1, key2);
    dc.TextOut(g.pt1 + 4, key2 - 8, "y = fix(t) = " + path.fix_name.value_or(std::string("?")));
    PlotLines(dc, g.pt1, g.pt2, g.py1, g.py2, ts.data(), gs.data(), kCobwebSamples, g.t_scale, g.y_scale, lo, hi, lo,
              hi);

    // The path: up or down to the curve, across to the diagonal.
    dc.SelectPen(Pen{1, kPathColour});
    const auto& p = path.points;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        const double t = p[k].t, next = p[k + 1].t;
        if (!std::isfinite(next) || std::fabs(next) >= 1e100) break;
        if (k == 0) dc.MoveTo(TPix(g, t), YPix(g, t));
        dc.LineTo(TPix(g, t), YPix(g, next));
        dc.LineTo(TPix(g, next), YPix(g, next));
    }
    std::vector<LabelSpot> spots;
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (!std::isfinite(p[k].t) || std::fabs(p[k].t) >= 1e100) break;
        spots.push_back({static_cast<int>(k), TPix(g, p[k].t) + 2, YPix(g, p[k].t) + 2});
    }
    PutLabels(dc, spots, path.current, {});
    if (path.current >= 0 && path.current < static_cast<int>(p.size())) {
        const double t = p[path.current].t;
        MarkCurrent(dc, TPix(g, t), YPix(g, t));
    }
}

}  // namespace kurvelon
