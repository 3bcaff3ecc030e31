#include "app/iterpath.h"

#include <algorithm>
#include <cmath>

#include "expr/cformat.h"
#include "expr/compiled.h"

namespace kurvelon {

namespace {

// Labels closer than this (pixels) to the last one drawn are left out.
constexpr int kLabelGap = 14;
constexpr int kBracketGap = 6;   // between the rows of brackets
constexpr int kBracketTick = 3;  // half the height of a bracket's end
constexpr int kCurrentRadius = 5;
constexpr int kCobwebSamples = 400;
constexpr double kCobwebMargin = 0.15;

// The t axis as the graph draws it.
int AxisPixel(const PlotGeometry& g) {
    const double y_pos = (g.min_y < 0 && 0 < g.max_y) ? 0.0 : g.min_y;
    return YPix(g, y_pos);
}

struct Labeller {
    int last_x = -1000000;
    void Put(DC& dc, int x, int y, int number) {
        if (std::abs(x - last_x) < kLabelGap) return;
        // Above the axis: its tick labels sit below it.
        const std::string text = std::to_string(number);
        dc.TextOut(x + 2, y - dc.GetTextExtent(text).height - 1, text);
        last_x = x;
    }
};

void MarkCurrent(DC& dc, int x, int y) {
    dc.SelectPen(Pen{2, kCurrentColour});
    dc.Ellipse(x - kCurrentRadius, y + kCurrentRadius, x + kCurrentRadius, y - kCurrentRadius);
}

void PlotStaircase(const IterationPath& path, DC& dc, const PlotGeometry& g) {
    // Each tangent meets f = 0, wherever the drawn axis is.
    const int axis = YPix(g, 0.0);
    dc.SelectPen(Pen{1, kPathColour});
    Labeller labels;
    const auto& p = path.points;
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (!std::isfinite(p[k].t) || !std::isfinite(p[k].y)) break;
        const int x = TPix(g, p[k].t);
        // Up or down to f, then along the tangent to where the next iterate
        // meets the axis.
        if (k == 0)
            dc.MoveTo(x, axis);
        else
            dc.LineTo(x, axis);
        dc.LineTo(x, YPix(g, p[k].y));
    }
    // Numbers just above the axis, after the lines so the pen is set once.
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (!std::isfinite(p[k].t)) break;
        labels.Put(dc, TPix(g, p[k].t), axis + 2, static_cast<int>(k) + 1);
    }
    if (path.current >= 0 && path.current < static_cast<int>(p.size()))
        MarkCurrent(dc, TPix(g, p[path.current].t), YPix(g, p[path.current].y));
}

void PlotBrackets(const IterationPath& path, DC& dc, const PlotGeometry& g) {
    const int axis = AxisPixel(g);
    const int bottom = g.py2 + g.py1;  // the bottom of the picture
    const std::vector<SearchBracket> brackets = BisectionBrackets(path.points);
    dc.SelectPen(Pen{1, kPathColour});
    for (std::size_t j = 0; j < brackets.size(); ++j) {
        const int y = axis + kBracketGap * static_cast<int>(j + 1);
        if (y + kBracketTick > bottom) break;
        const int xa = TPix(g, brackets[j].a), xb = TPix(g, brackets[j].b);
        dc.MoveTo(xa, y - kBracketTick);
        dc.LineTo(xa, y);
        dc.LineTo(xb, y);
        dc.LineTo(xb, y - kBracketTick);
    }
    // Each iterate marked and numbered on the axis.
    Labeller labels;
    for (std::size_t k = 0; k < path.points.size(); ++k) {
        const int x = TPix(g, path.points[k].t);
        dc.MoveTo(x, axis - kBracketTick);
        dc.LineTo(x, axis + kBracketTick);
        labels.Put(dc, x, axis - 18, static_cast<int>(k) + 1);
    }
    if (path.current >= 0 && path.current < static_cast<int>(path.points.size()))
        MarkCurrent(dc, TPix(g, path.points[path.current].t), YPix(g, path.points[path.current].y));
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

void PlotIterationPath(const IterationPath& path, DC& dc, const PlotGeometry& g) {
    switch (path.method) {
    case ZeroMethod::Newton: PlotStaircase(path, dc, g); break;
    case ZeroMethod::Bisection: PlotBrackets(path, dc, g); break;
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
    Labeller labels;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        const double t = p[k].t, next = p[k + 1].t;
        if (!std::isfinite(next) || std::fabs(next) >= 1e100) break;
        if (k == 0) dc.MoveTo(TPix(g, t), YPix(g, t));
        dc.LineTo(TPix(g, t), YPix(g, next));
        dc.LineTo(TPix(g, next), YPix(g, next));
    }
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (!std::isfinite(p[k].t) || std::fabs(p[k].t) >= 1e100) break;
        labels.Put(dc, TPix(g, p[k].t), YPix(g, p[k].t) + 2, static_cast<int>(k) + 1);
    }
    if (path.current >= 0 && path.current < static_cast<int>(p.size())) {
        const double t = p[path.current].t;
        MarkCurrent(dc, TPix(g, t), YPix(g, t));
    }
}

}  // namespace kurvelon
