#include "app/graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/iterpath.h"
#include "app/teachcurves.h"
#include "engine/sampled_function.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {

// Values at or beyond this magnitude are "undefined" samples.
constexpr double kUndefinedLimit = 1e100;
// Pixel coordinates are clamped to this magnitude before conversion to int,
// which keeps every later int addition (tick lengths, label offsets) safe.
constexpr double kPixLimit = 1000000.0;
// Safety net for the tick and grid loops: ranges from GetMinMax never come
// near it, but a caller passing a zero, negative or tiny interval, or
// non-finite marks, must not make a loop run away.
constexpr int kMaxLoopLines = 10000;
constexpr int kTickLength = 5;

// Truncation toward zero to an integer value, kept in double so that no
// range can overflow an int; the + 0.0 turns -0 into 0 as an int would.
double TruncToWhole(double v) { return std::trunc(v) + 0.0; }

// The circle and "(%.4g,%.4g)" label of a point, with the pen already
// selected; nothing when the point lies outside the y band.
void DrawMarkedPoint(DC& dc, const Point& p, const PlotGeometry& g) {
    const std::string label = cformat_dd("(%.4g,%.4g)", p.t, p.y);
    const int x = TPix(g, p.t);
    if (!InYBand(g, p.y)) return;
    const int y = YPix(g, p.y);
    dc.Ellipse(x - 2, y + 2, x + 2, y - 2);
    dc.TextOut(x, y, label);
}

// The zero a search found: marked like a point, its coordinates two lines
// above it, clear of the t axis's tick labels below and of the iterates'
// numbers just above. Gives the label's box, which the iterates' numbers
// keep clear of.
std::optional<Rect> DrawFoundZero(DC& dc, const Point& p, const PlotGeometry& g) {
    if (!InYBand(g, p.y)) return std::nullopt;
    const std::string label = cformat_dd("(%.4g,%.4g)", p.t, p.y);
    const int x = TPix(g, p.t);
    const int y = YPix(g, p.y);
    dc.Ellipse(x - 2, y + 2, x + 2, y - 2);
    const TextSize size = dc.GetTextExtent(label);
    const int top = y - 2 * size.height - 2;
    dc.TextOut(x + 4, top, label);
    return Rect{x + 4, top, x + 4 + size.width, top + size.height};
}

// The keyboard cursor: a crosshair through its point across the plot, and
// a frame round the plot that shows the focus.
void DrawCursor(DC& dc, const Point& p, const PlotGeometry& g) {
    dc.SelectPen(Pen{1, kCursorColour});
    dc.MoveTo(g.pt1, g.py1);
    dc.LineTo(g.pt2, g.py1);
    dc.LineTo(g.pt2, g.py2);
    dc.LineTo(g.pt1, g.py2);
    dc.LineTo(g.pt1, g.py1);
    if (p.t < g.min_t || p.t > g.max_t) return;
    const int x = TPix(g, p.t);
    dc.MoveTo(x, g.py1);
    dc.LineTo(x, g.py2);
    if (!InYBand(g, p.y)) return;
    const int y = YPix(g, p.y);
    dc.MoveTo(g.pt1, y);
    dc.LineTo(g.pt2, y);
    dc.Ellipse(x - 4, y + 4, x + 4, y - 4);
}

// A curve of more than twice as many samples as the plot is wide is drawn
// decimated.
bool Decimates(int npoints, int pt1, int pt2) { return npoints > 2 * (static_cast<long long>(pt2) - pt1); }

// A sample outside the y band (or not a number) breaks the curve.
bool BreaksCurve(double v, double min_y, double max_y) {
    return v < min_y - kDrawBand || v > max_y + kDrawBand || std::isnan(v);
}

// Samples of a curve that may be read: an array not yet computed (or shorter
// than the sample count) is read only as far as it goes.
int Readable(int npoints, std::span<const double> a, std::span<const double> b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (npoints <= 0) return 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(npoints), n));
}

// The first index and the number of the first n samples that draw lo ... hi:
// those whose t lies within, and one more on each side, so that the curve
// runs on to the edges (samples are in increasing t).
std::pair<int, int> SamplesWithin(std::span<const double> t, int n, double lo, double hi) {
    const auto begin = t.begin();
    auto first = std::lower_bound(begin, begin + n, lo);
    auto last = std::upper_bound(first, begin + n, hi);
    if (first != begin) --first;
    if (last != begin + n) ++last;
    return {static_cast<int>(first - begin), static_cast<int>(last - first)};
}

}  // namespace

// The range a picture is drawn with. A range that is not positive, not
// finite, or so narrow that its scale would overflow (a constant function,
// an all-undefined function whose limits stay at +1e100 / -1e100) has no
// drawable scale; it is widened symmetrically around its value c (the lower
// limit when that is a defined number, else 0) to [c - d, c + d] with
// d = max(|c| / 2, 1): a constant curve then runs through the middle of the
// plot. Only the drawing uses the widened range; the function map keeps its
// own limits.
void DrawnRange(double lo, double hi, double pixels, double& out_lo, double& out_hi) {
    const double range = hi - lo;
    if (range > 0 && std::isfinite(range) && std::isfinite(pixels / range)) {
        out_lo = lo;
        out_hi = hi;
        return;
    }
    const double c = (std::isfinite(lo) && std::fabs(lo) < kUndefinedLimit) ? lo : 0.0;
    const double d = std::max(std::fabs(c) * 0.5, 1.0);
    out_lo = c - d;
    out_hi = c + d;
}

int pix(double v) {
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -kPixLimit, kPixLimit);
    return static_cast<int>(v + 0.5);
}

ViewRange LimitsRange(const SampledFunction& map) {
    return {map.Limits().min_t, map.Limits().max_t, map.Limits().min_y, map.Limits().max_y};
}

void PixelToValues(const PlotGeometry& g, int x, int y, double& t, double& v) {
    t = (x - g.pt1) / g.t_scale + g.min_t;
    v = g.max_y - (y - g.py1) / g.y_scale;
}

bool InsidePlot(const PlotGeometry& g, int x, int y) { return x >= g.pt1 && x <= g.pt2 && y >= g.py1 && y <= g.py2; }

int TAxisPixel(const PlotGeometry& g) { return YPix(g, (g.min_y < 0 && 0 < g.max_y) ? 0.0 : g.min_y); }

PlotGeometry GetScaleAndLimits(const Rect& myrect, const SampledFunction& map, const ViewRange* view) {
    PlotGeometry g;
    const int W = myrect.Width();
    const int H = myrect.Height();
    g.pt1 = static_cast<int>(W * kPlotMarginFraction);
    g.pt2 = W - g.pt1;
    g.py1 = static_cast<int>(static_cast<double>(3LL * H) * kPlotMarginFraction);
    g.py2 = H - g.py1;
    const ViewRange r = view ? *view : LimitsRange(map);
    DrawnRange(r.min_t, r.max_t, g.pt2 - g.pt1, g.min_t, g.max_t);
    DrawnRange(r.min_y, r.max_y, g.py2 - g.py1, g.min_y, g.max_y);
    g.t_scale = (g.pt2 - g.pt1) / (g.max_t - g.min_t);
    g.y_scale = (g.py2 - g.py1) / (g.max_y - g.min_y);
    return g;
}

std::string FunctionLabel(const SampledFunction& map, const WaveValues& wave) {
    if (map.Name()) return "f(t)=" + *map.Name();
    if (map.IsPointList()) return Tr("User-defined function");
    switch (wave.type) {
    case WaveType::Square: return Tr("Square Wave");
    case WaveType::Triangular: return Tr("Triangular Wave");
    }
    return {};
}

void Draw(const GraphScene& scene, const Rect& myrect, DC& dc) {
    const SampledFunction& map = scene.map;
    const int W = myrect.Width();
    const int H = myrect.Height();

    if (!map.FunctionDefined()) {
        // Each line centred; a line wider than the rectangle starts at its
        // left edge so that its beginning stays readable.
        const TextSize s1 = dc.GetTextExtent(Tr(kEmptyLine1));
        const TextSize s2 = dc.GetTextExtent(Tr(kEmptyLine2));
        const int x1 = myrect.left + std::max(0, (W - s1.width) / 2);
        const int x2 = myrect.left + std::max(0, (W - s2.width) / 2);
        dc.TextOut(x1, H / 2 - s1.height, Tr(kEmptyLine1));
        dc.TextOut(x2, H / 2, Tr(kEmptyLine2));
        return;
    }
    if (map.NumSamples() <= 0) return;

    const PlotGeometry g = GetScaleAndLimits(myrect, map, scene.view);
    const double y_pos = (g.min_y < 0 && 0 < g.max_y) ? 0.0 : g.min_y;
    const double t_pos = (g.min_t < 0 && 0 < g.max_t) ? 0.0 : g.min_t;
    DrawAxesAndGrid(dc, g.pt1, g.pt2, g.py1, g.py2, g.t_scale, g.y_scale, t_pos, y_pos, g.min_t, g.max_t, g.min_y,
                    g.max_y, scene.settings.grid);

    struct Curve {
        int shown;
        const Pen& pen;
        const std::span<const double> values;
        std::string label;
        bool top_label;
    };
    const Curve curves[] = {
        {scene.settings.function, scene.pens.function, map.Values(), FunctionLabel(map, scene.wave), true},
        {scene.settings.derivative, scene.pens.derivative, map.DerivativeValues(), "f'(t)", false},
        {scene.settings.integral, scene.pens.integral, map.IntegralValues(), Tr("integral"), false},
    };
    // Under the sampled curves, so that they and their dots show on top.
    if (scene.settings.true_curve) PlotTrueCurve(scene, dc, g);
    int key = -(g.py1 / 6);
    for (int slot = 0; slot < 3; ++slot) {
        const Curve& c = curves[slot];
        if (!c.shown) continue;
        dc.SelectPen(c.pen);
        key += g.py1 / 3;
        dc.MoveTo(0, key);
        dc.LineTo(g.pt1, key);
        dc.TextOut(g.pt1, c.top_label ? 0 : key - g.py1 / 6, c.label);
        const int n = Readable(map.NumSamples(), map.Times(), c.values);
        // A view shows part of the samples: those that draw its t range,
        // clipped at the plot's edges so that no curve runs over the margins.
        const auto [first, count] =
            scene.view ? SamplesWithin(map.Times(), n, g.min_t, g.max_t) : std::pair<int, int>{0, n};
        const ClipToPlot clip(dc, g, scene.view != nullptr);
        if (Decimates(count, g.pt1, g.pt2)) {
            // The screen keeps the summaries between paints; printing and the
            // exports make them afresh. Every curve shares the times: the
            // cache reads them through once.
            std::vector<ColumnPiece> fresh;
            const std::vector<ColumnPiece>* pieces = &fresh;
            const double* t = map.Times().data() + first;
            const double* v = c.values.data() + first;
            if (scene.columns)
                pieces = &scene.columns->Pieces(slot, t, v, count, g,
                                                scene.columns->NonDecreasingTimes(map.Times().data(), n));
            else
                fresh = SummariseColumns(g.pt1, g.py1, t, v, count, g.t_scale, g.y_scale, g.min_t, g.min_y, g.max_y);
            const std::vector<PixelSegment> lines = ColumnLines(*pieces, c.pen.width);
            if (!lines.empty()) dc.Lines(lines);
            continue;
        }
        PlotLines(dc, g.pt1, g.pt2, g.py1, g.py2, map.Times().data() + first, c.values.data() + first, count, g.t_scale,
                  g.y_scale, g.min_t, g.max_t, g.min_y, g.max_y);
    }

    if (scene.settings.show_samples && scene.settings.function) PlotSamples(scene, dc, g);
    if (scene.settings.diff_error) PlotDifferenceError(scene, dc, g, W);

    std::vector<Rect> labelled;  // what the path's numbers keep clear of
    if (scene.zero) {
        dc.SelectPen(scene.pens.point);
        if (const std::optional<Rect> box = DrawFoundZero(dc, *scene.zero, g)) labelled.push_back(*box);
    }
    if (scene.mode == MODE_DISPLAY)
        PlotPoints(scene, dc, g);
    else if (scene.mode == MODE_TANGENT)
        PlotTangent(scene, dc, g);
    else if (scene.mode == MODE_ZERO && scene.path)
        PlotIterationPath(*scene.path, dc, g, labelled);
    if (scene.cursor) DrawCursor(dc, *scene.cursor, g);
}

double TickPosition(int count, double interval, double min_mark) {
    const double pos = count * interval + min_mark;
    return std::fabs(pos) < 1e-9 ? 0.0 : pos;
}

void GetMinMax(double min_in, double max_in, double& min_out, double& max_out, double& interval) {
    const double maximum_display = 1e7;
    const double minimum_display = 1e-6;
    double range = std::fabs(max_in);
    if (std::fabs(min_in) > range) range = std::fabs(min_in);
    // A limit that is not a finite number has no sensible marks; treat it
    // like a range too small to mark, so the callers' loops get finite values.
    if (range <= minimum_display || !std::isfinite(min_in) || !std::isfinite(max_in)) {
        min_out = 0;
        max_out = 0;
        interval = 1;
        return;
    }
    const double size = std::log10(range);
    double power = std::trunc(size);
    if (size < 0) power -= 1;
    const double new_power_of_ten = maximum_display * 10;
    const double power_of_ten = std::pow(10.0, power);
    max_out = TruncToWhole(max_in / power_of_ten) * power_of_ten;
    if (max_out > new_power_of_ten) max_out = new_power_of_ten;
    min_out = TruncToWhole(min_in / power_of_ten) * power_of_ten;
    if (min_out > new_power_of_ten) min_out = new_power_of_ten;
    interval = power_of_ten;
}

void DrawGrid(DC& dc, int hor_vert, int ph1, int ph2, int pv1, int pv2, double scale, double min_in, double max_in,
              double min_mark, double /*max_mark*/, double interval) {
    const Pen fat{2, kGridColour};
    const Pen thin{1, kGridColour};
    auto line_at = [&](double pos) {
        if (hor_vert == 1) {
            const int h = pix(ph1 + (pos - min_in) * scale);
            dc.MoveTo(h, pv1);
            dc.LineTo(h, pv2);
        } else if (hor_vert == 2) {
            const int v = pix(pv1 + (max_in - pos) * scale);
            dc.MoveTo(ph1, v);
            dc.LineTo(ph2, v);
        }
    };
    auto lines_from = [&](double start, double step) {
        double pos = start;
        const double end = max_in + LoopTolerance(step);
        for (int count = 0; pos <= end && count < kMaxLoopLines;) {
            line_at(pos);
            ++count;
            pos = count * step + start;
        }
    };

    dc.SelectPen(fat);
    lines_from(min_mark, interval);

    dc.SelectPen(thin);
    const double little_interval = interval / 10;
    double min_lmark = TruncToWhole(min_in / little_interval) * little_interval;
    if (min_lmark > min_mark) min_lmark = min_mark;
    lines_from(min_lmark, little_interval);
}

namespace {

// How far beyond its ends a mark still counts as on the axis: the drawing's
// band, but at most a millionth of a narrow range.
double OnAxisTolerance(double min_in, double max_in) { return std::min(kDrawBand, (max_in - min_in) * 1e-6); }

// Marks at multiples of `step` on min_in ... max_in, when there are at least
// two (and not so many that they could not be told apart).
std::vector<double> MarksAtMultiples(double min_in, double max_in, double step) {
    // A fuzz of a billionth of a step, or of the quotients' rounding when
    // they are large, keeps a mark that rounding puts just beyond an end.
    const double q_lo = min_in / step, q_hi = max_in / step;
    const double fuzz = 1e-9 + 4 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(q_lo), std::fabs(q_hi));
    const double lo = std::ceil(q_lo - fuzz);
    const double hi = std::floor(q_hi + fuzz);
    if (!(hi - lo >= 1) || hi - lo > 1000) return {};
    std::vector<double> marks;
    // The product may round a mark at an end just beyond it.
    for (double m = lo; m <= hi; ++m) marks.push_back(std::clamp(m * step, min_in, max_in) + 0.0);
    return marks;
}

}  // namespace

double LoopTolerance(double step) { return std::min(kDrawBand, std::fabs(step) * 0.01); }

AxisTicks ChooseTicks(double min_in, double max_in) {
    AxisTicks ticks;
    double min_mark, max_mark, interval;
    GetMinMax(min_in, max_in, min_mark, max_mark, interval);
    ticks.grid_first = min_mark;
    ticks.interval = interval;
    const double tolerance = OnAxisTolerance(min_in, max_in);
    double pos = min_mark;
    for (int count = 0; pos < max_mark + kDrawBand && count < kMaxLoopLines;) {
        if (pos >= min_in - tolerance && pos <= max_in + tolerance) ticks.marks.push_back(pos);
        ++count;
        pos = TickPosition(count, interval, min_mark);
    }
    if (ticks.marks.size() >= 2) return ticks;

    // Too few marks on the axis: the coarsest step of 1, 2 or 5 times a
    // power of ten, at most the range's width, that gives two.
    if (!std::isfinite(min_in) || !std::isfinite(max_in) || !(max_in > min_in)) return ticks;
    const double width = std::min(max_in - min_in, std::numeric_limits<double>::max());
    const int top = static_cast<int>(std::floor(std::log10(width)));
    for (int power = top; power >= top - 2; --power) {
        const double ten = std::pow(10.0, power);
        for (const double d : {5.0, 2.0, 1.0}) {
            const double step = d * ten;
            if (!(step > 0) || step > width) continue;
            std::vector<double> marks = MarksAtMultiples(min_in, max_in, step);
            if (marks.empty()) continue;
            // Digits from the largest mark's down to the step's: one more
            // than that, as log10 may round a power of ten down.
            const double largest = std::max(std::fabs(marks.front()), std::fabs(marks.back()));
            const int digits = static_cast<int>(std::floor(std::log10(largest))) - power + 2;
            ticks.marks = std::move(marks);
            ticks.grid_first = ticks.marks.front();
            ticks.interval = step;
            ticks.precision = std::clamp(digits, 6, 17);
            return ticks;
        }
    }
    return ticks;
}

std::string TickLabel(const AxisTicks& ticks, double pos) {
    return ticks.precision == 6 ? cformat("%g", pos) : FormatG(pos, ticks.precision);
}

void DrawAxesAndGrid(DC& dc, int pt1, int pt2, int py1, int py2, double t_scale, double y_scale, double t_pos,
                     double y_pos, double min_t, double max_t, double min_y, double max_y, int grid) {
    const AxisTicks y_ticks = ChooseTicks(min_y, max_y);
    if (grid) DrawGrid(dc, 2, pt1, pt2, py1, py2, y_scale, min_y, max_y, y_ticks.grid_first, 0, y_ticks.interval);

    const AxisTicks t_ticks = ChooseTicks(min_t, max_t);
    if (grid) DrawGrid(dc, 1, pt1, pt2, py1, py2, t_scale, min_t, max_t, t_ticks.grid_first, 0, t_ticks.interval);

    dc.SelectPen(Pen{2, kAxisColour});

    const int yaxis = pix(py1 + (max_y - y_pos) * y_scale);
    dc.MoveTo(pt1, yaxis);
    dc.LineTo(pt2, yaxis);

    const int taxis = pix(pt1 + (t_pos - min_t) * t_scale);
    dc.MoveTo(taxis, py1);
    dc.LineTo(taxis, py2);

    // Labels: 5 + 4 * 5 pixels left of the vertical axis and 2 * 5 above the
    // tick; below the horizontal axis, starting 5 pixels left of the tick.
    for (const double pos : y_ticks.marks) {
        const int y = pix(py1 + (max_y - pos) * y_scale);
        dc.MoveTo(taxis, y);
        dc.LineTo(taxis - kTickLength, y);
        dc.TextOut(taxis - kTickLength - 4 * kTickLength, y - 2 * kTickLength, TickLabel(y_ticks, pos));
    }

    for (const double pos : t_ticks.marks) {
        const int x = pix(pt1 + (pos - min_t) * t_scale);
        dc.MoveTo(x, yaxis);
        dc.LineTo(x, yaxis + kTickLength);
        dc.TextOut(x - kTickLength, yaxis + kTickLength, TickLabel(t_ticks, pos));
    }
}

void PlotLines(DC& dc, int pt1, int pt2, int py1, int /*py2*/, const double* tvals, const double* yvals, int npoints,
               double t_scale, double y_scale, double min_t, double /*max_t*/, double min_y, double max_y) {
    if (Decimates(npoints, pt1, pt2))
        PlotLinesDecimated(dc, pt1, py1, tvals, yvals, npoints, t_scale, y_scale, min_t, min_y, max_y);
    else
        PlotLinesEverySample(dc, pt1, py1, tvals, yvals, npoints, t_scale, y_scale, min_t, min_y, max_y);
}

void PlotLinesEverySample(DC& dc, int pt1, int py1, const double* tvals, const double* yvals, int npoints,
                          double t_scale, double y_scale, double min_t, double min_y, double max_y) {
    bool first = true;
    for (int i = 0; i < npoints; ++i) {
        const double v = yvals[i];
        if (BreaksCurve(v, min_y, max_y)) {
            first = true;
            continue;
        }
        // pix adds the 0.5 and truncates toward zero.
        const int x = pix(pt1 + (tvals[i] - min_t) * t_scale);
        const int y = pix(py1 + (max_y - v) * y_scale);
        if (first)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
        first = false;
    }
}

namespace {

// The pixel column of time t and the pixel row of value v, exactly as the
// sample-by-sample drawing computes them.
struct PixelMap {
    int pt1, py1;
    double t_scale, y_scale, min_t, max_y;
    double band_lo, band_hi;  // the y band: a value outside breaks the curve
    int X(double t) const { return pix(pt1 + (t - min_t) * t_scale); }
    int Y(double v) const { return pix(py1 + (max_y - v) * y_scale); }
};

// The end of the column that sample i starts, for times that never
// decrease: the first index after i in another column (or n). `guess` is
// the length of the column before, where the search starts.
int ColumnEnd(const PixelMap& m, const double* t, int n, int i, int x, int guess) {
    int inside = i;  // known in column x
    int step = std::max(1, guess);
    int probe = i + step;
    while (probe < n && m.X(t[probe]) == x) {
        inside = probe;
        step *= 2;
        probe = i + step > n ? n : i + step;
        if (probe == inside) break;
    }
    int outside = std::min(probe, n);  // in another column, or n
    while (outside - inside > 1) {
        const int mid = inside + (outside - inside) / 2;
        if (m.X(t[mid]) == x)
            inside = mid;
        else
            outside = mid;
    }
    return outside;
}

// The least and greatest of v[0 ... n-1] and whether all lie in lo ... hi
// (NaN does not). This loop is most of the cost of a summary, so on x86-64
// it takes two values a step in each of two independent lanes.
struct Extent {
    double least, greatest;
    bool inside;
};
Extent ExtentOf(const double* v, int n, double lo, double hi) {
    int k = 0;
    double least = v[0], greatest = v[0];
    bool nan = false;
#if defined(__SSE2__)
    if (n >= 4) {
        // minpd and maxpd pass a NaN over, so NaN is looked for apart.
        __m128d mn0 = _mm_loadu_pd(v), mn1 = _mm_loadu_pd(v + 2);
        __m128d mx0 = mn0, mx1 = mn1;
        __m128d un = _mm_or_pd(_mm_cmpunord_pd(mn0, mn0), _mm_cmpunord_pd(mn1, mn1));
        for (k = 4; k + 4 <= n; k += 4) {
            const __m128d a = _mm_loadu_pd(v + k), b = _mm_loadu_pd(v + k + 2);
            mn0 = _mm_min_pd(a, mn0), mn1 = _mm_min_pd(b, mn1);
            mx0 = _mm_max_pd(a, mx0), mx1 = _mm_max_pd(b, mx1);
            un = _mm_or_pd(un, _mm_or_pd(_mm_cmpunord_pd(a, a), _mm_cmpunord_pd(b, b)));
        }
        double m[2], x[2];
        _mm_storeu_pd(m, _mm_min_pd(mn0, mn1));
        _mm_storeu_pd(x, _mm_max_pd(mx0, mx1));
        // A NaN first value would have stayed in a lane; then `nan` is set.
        least = m[0] < m[1] ? m[0] : m[1];
        greatest = x[0] > x[1] ? x[0] : x[1];
        nan = _mm_movemask_pd(un) != 0;
    }
#endif
    for (; k < n; ++k) {
        const double x = v[k];
        nan |= x != x;
        least = x < least ? x : least;
        greatest = x > greatest ? x : greatest;
    }
    nan |= least != least || greatest != greatest;
    return {least, greatest, !nan && least >= lo && greatest <= hi};
}

// Collects the pieces sample by sample; `open` while the last sample taken
// was inside the band, so the next one continues the curve.
struct PieceBuilder {
    std::vector<ColumnPiece> pieces;
    ColumnPiece current;
    bool open = false;

    void Break() {
        // A lone sample between breaks draws nothing, and no piece joins it.
        if (open && (current.several || current.joined)) pieces.push_back(current);
        open = false;
    }
    void Sample(int x, int y) {
        if (open && x == current.x) {
            current.last = y;
            current.top = std::min(current.top, y);
            current.bottom = std::max(current.bottom, y);
            current.several = true;
            return;
        }
        const bool joined = open;
        if (open) pieces.push_back(current);
        current = ColumnPiece{x, y, y, y, y, joined, false};
        open = true;
    }
    // Consecutive samples of column x, all inside the band.
    void Column(int x, int first, int last, int top, int bottom, bool several) {
        if (open && x == current.x) {
            current.last = last;
            current.top = std::min(current.top, top);
            current.bottom = std::max(current.bottom, bottom);
            current.several = true;
            return;
        }
        const bool joined = open;
        if (open) pieces.push_back(current);
        current = ColumnPiece{x, first, last, top, bottom, joined, several};
        open = true;
    }
};

// The bits of the samples of v[0 ... n-1] (n at most 64) inside lo ... hi.
std::uint64_t InBandBits(const double* v, int n, double lo, double hi) {
    std::uint64_t bits = 0;
    int j = 0;
#if defined(__SSE2__)
    const __m128d l = _mm_set1_pd(lo), h = _mm_set1_pd(hi);
    for (; j + 2 <= n; j += 2) {
        const __m128d a = _mm_loadu_pd(v + j);
        const int in = _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(a, l), _mm_cmple_pd(a, h)));
        bits |= static_cast<std::uint64_t>(in) << j;
    }
#endif
    for (; j < n; ++j) bits |= static_cast<std::uint64_t>((v[j] >= lo) & (v[j] <= hi)) << j;
    return bits;
}

// A column whose samples leave the band: its unbroken stretches found 64
// samples at a time from their bits, so that samples outside cost little.
void BrokenColumn(PieceBuilder& b, const PixelMap& m, const double* v, int n, int x) {
    for (int k = 0; k < n; k += 64) {
        const int count = std::min(64, n - k);
        const std::uint64_t bits = InBandBits(v + k, count, m.band_lo, m.band_hi);
        int pos = 0;
        while (pos < count) {
            const std::uint64_t rest = bits >> pos;
            if (!(rest & 1)) {
                b.Break();
                if (rest == 0) break;
                pos += std::countr_zero(rest);
                continue;
            }
            const int length = std::min(count - pos, std::countr_one(rest));
            const double* run = v + k + pos;
            double least = run[0], greatest = run[0];
            for (int j = 1; j < length; ++j) {
                least = run[j] < least ? run[j] : least;
                greatest = run[j] > greatest ? run[j] : greatest;
            }
            b.Column(x, m.Y(run[0]), m.Y(run[length - 1]), m.Y(greatest), m.Y(least), length > 1);
            pos += length;
        }
    }
}

}  // namespace

// Read in blocks without an early exit inside, so that the compiler can
// vectorise.
bool NonDecreasing(const double* t, int n) {
    constexpr int kBlock = 1024;
    for (int i = 0; i + 1 < n; i += kBlock) {
        const int end = std::min(n - 1, i + kBlock);
        bool ok = true;
        for (int k = i; k < end; ++k) ok &= t[k] <= t[k + 1];
        if (!ok) return false;
    }
    return true;
}

std::vector<ColumnPiece> SummariseColumns(int pt1, int py1, const double* tvals, const double* yvals, int npoints,
                                          double t_scale, double y_scale, double min_t, double min_y, double max_y,
                                          bool times_checked) {
    const PixelMap m{pt1, py1, t_scale, y_scale, min_t, max_y, min_y - kDrawBand, max_y + kDrawBand};
    PieceBuilder b;
    auto sample = [&](int i, int x) {
        const double v = yvals[i];
        // Both comparisons always made: a noisy curve about the band's edge
        // is in and out at random, and a branch on each would mostly miss.
        // NaN fails both, as BreaksCurve has it.
        if (!((v >= m.band_lo) & (v <= m.band_hi)))
            b.Break();
        else
            b.Sample(x, m.Y(v));
    };
    if (!times_checked && !NonDecreasing(tvals, npoints)) {
        for (int i = 0; i < npoints; ++i) sample(i, m.X(tvals[i]));
        b.Break();
        return std::move(b.pieces);
    }
    int length = 1;
    for (int i = 0; i < npoints;) {
        const int x = m.X(tvals[i]);
        const int end = ColumnEnd(m, tvals, npoints, i, x, length);
        length = end - i;
        const Extent e = ExtentOf(yvals + i, length, m.band_lo, m.band_hi);
        if (e.inside) {
            // The row is monotone in the value: the greatest value is the
            // smallest y.
            b.Column(x, m.Y(yvals[i]), m.Y(yvals[end - 1]), m.Y(e.greatest), m.Y(e.least), length > 1);
        } else {
            BrokenColumn(b, m, yvals + i, length, x);
        }
        i = end;
    }
    b.Break();
    return std::move(b.pieces);
}

namespace {

// The rows each column's vertical lines cover, overlapping lines of a
// column merged, sorted by column and top.
class ColumnCover {
public:
    explicit ColumnCover(std::vector<PixelSegment> verticals) : spans_(std::move(verticals)) {
        std::sort(spans_.begin(), spans_.end(), [](const PixelSegment& a, const PixelSegment& b) {
            return a.x1 != b.x1 ? a.x1 < b.x1 : a.y1 < b.y1;
        });
        std::size_t out = 0;
        for (const PixelSegment& s : spans_) {
            if (out > 0 && spans_[out - 1].x1 == s.x1 && s.y1 <= spans_[out - 1].y2)
                spans_[out - 1].y2 = std::max(spans_[out - 1].y2, s.y2);
            else
                spans_[out++] = s;
        }
        spans_.resize(out);
    }
    // Whether one of column x's lines covers rows lo ... hi.
    bool Covers(int x, int lo, int hi) const {
        // The last span of column x starting at or above lo.
        auto it = std::upper_bound(spans_.begin(), spans_.end(), std::pair{x, lo},
                                   [](const std::pair<int, int>& k, const PixelSegment& s) {
                                       return k.first != s.x1 ? k.first < s.x1 : k.second < s.y1;
                                   });
        if (it == spans_.begin()) return false;
        --it;
        return it->x1 == x && it->y1 <= lo && it->y2 >= hi;
    }

private:
    std::vector<PixelSegment> spans_;  // x1 == x2, y1 <= y2
};

// Whether the step from piece a to piece b in the next column lies under
// the columns' vertical lines: every point within half a pen of the step
// lies between the two columns' lines' outer edges, and it is covered when
// its rows lie within a line of each column (with half a pen to spare for
// the step's ends), whichever pieces those lines come from. Those pixels are
// wholly inked, so the step would change none of them. A dense curve's
// steps nearly all are, and they would cost as much as the lines
// themselves; a noisy curve's steep ones cost far more.
bool Hidden(const ColumnCover& cover, const ColumnPiece& a, const ColumnPiece& b, int pen_width) {
    // A one-pixel line's smoothed edge may reach a pixel beyond; and it is
    // cheap to draw anyway.
    if (pen_width <= 1 || std::abs(b.x - a.x) != 1) return false;
    const int spare = pen_width / 2 + 1;
    const int lo = std::min(a.last, b.first) - spare, hi = std::max(a.last, b.first) + spare;
    return cover.Covers(a.x, lo, hi) && cover.Covers(b.x, lo, hi);
}

// Walks the pieces in sample order, as the samples are drawn one by one
// (where smoothed edges overlap, the order of blending shows in the last
// bit): `line` gets each piece's step from the piece before (`step` true)
// and each column's vertical line, the lines of several pieces of one
// column merged while they overlap (the same pixels as drawn one by one).
template <class Line>
void WalkPieces(const std::vector<ColumnPiece>& pieces, Line&& line) {
    bool pending = false;
    int px = 0, ptop = 0, pbottom = 0;
    auto flush = [&] {
        if (pending) line(PixelSegment{px, ptop, px, pbottom}, std::size_t{0}, false);
        pending = false;
    };
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ColumnPiece& p = pieces[k];
        if (pending && p.x != px) flush();
        if (p.joined && k > 0) line(PixelSegment{pieces[k - 1].x, pieces[k - 1].last, p.x, p.first}, k, true);
        if (!p.several) continue;
        if (pending && p.x == px && p.top <= pbottom && p.bottom >= ptop) {
            ptop = std::min(ptop, p.top);
            pbottom = std::max(pbottom, p.bottom);
            continue;
        }
        flush();
        pending = true;
        px = p.x, ptop = p.top, pbottom = p.bottom;
    }
    flush();
}

}  // namespace

// From this pen on, an extreme within a piece ends its column's line twice.
constexpr int kRoundEndsAgain = 3;

std::vector<PixelSegment> ColumnLines(const std::vector<ColumnPiece>& pieces, int pen_width) {
    // First the columns' lines alone, to know which steps they hide.
    std::vector<PixelSegment> verticals;
    if (pen_width > 1)
        WalkPieces(pieces, [&](const PixelSegment& s, std::size_t, bool step) {
            if (!step) verticals.push_back(s);
        });
    const ColumnCover cover(std::move(verticals));
    std::vector<PixelSegment> lines;
    lines.reserve(pieces.size() * 2);
    WalkPieces(pieces, [&](const PixelSegment& s, std::size_t k, bool step) {
        if (!step || !Hidden(cover, pieces[k - 1], pieces[k], pen_width)) lines.push_back(s);
    });
    if (pen_width < kRoundEndsAgain) return lines;
    // A wide pen's round end is smoothed over several pixels. Drawn sample
    // by sample, an extreme inside a piece is where two segments end, and in
    // a column of many samples others end on rows next to it: its smoothed
    // edge is blended again and again. The column's line ends there twice
    // more, in lines one row long (three blends in all come nearest over
    // curves of few and of many samples a column).
    for (const ColumnPiece& p : pieces) {
        if (!p.several) continue;
        for (int again = 0; again < 2; ++again) {
            if (p.top != p.first && p.top != p.last) lines.push_back({p.x, p.top, p.x, std::min(p.top + 1, p.bottom)});
            if (p.bottom != p.first && p.bottom != p.last)
                lines.push_back({p.x, p.bottom, p.x, std::max(p.bottom - 1, p.top)});
        }
    }
    return lines;
}

void PlotLinesDecimated(DC& dc, int pt1, int py1, const double* tvals, const double* yvals, int npoints, double t_scale,
                        double y_scale, double min_t, double min_y, double max_y, int pen_width) {
    const std::vector<PixelSegment> lines = ColumnLines(
        SummariseColumns(pt1, py1, tvals, yvals, npoints, t_scale, y_scale, min_t, min_y, max_y), pen_width);
    if (!lines.empty()) dc.Lines(lines);
}

const std::vector<ColumnPiece>& ColumnCache::Pieces(int slot, const double* tvals, const double* yvals, int npoints,
                                                    const PlotGeometry& g, bool times_checked) {
    Key key{tvals, yvals, npoints};
    if (npoints > 0) {
        key.t_first = std::bit_cast<std::uint64_t>(tvals[0]);
        key.t_last = std::bit_cast<std::uint64_t>(tvals[npoints - 1]);
        key.y_first = std::bit_cast<std::uint64_t>(yvals[0]);
        key.y_last = std::bit_cast<std::uint64_t>(yvals[npoints - 1]);
    }
    key.pt1 = g.pt1, key.py1 = g.py1;
    key.t_scale = g.t_scale, key.y_scale = g.y_scale;
    key.min_t = g.min_t, key.min_y = g.min_y, key.max_y = g.max_y;
    if (slot < 0) slot = 0;
    if (entries_.size() <= static_cast<std::size_t>(slot)) entries_.resize(static_cast<std::size_t>(slot) + 1);
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    if (!e.made || !(e.key == key)) {
        e.key = key;
        e.made = true;
        e.pieces = SummariseColumns(g.pt1, g.py1, tvals, yvals, npoints, g.t_scale, g.y_scale, g.min_t, g.min_y,
                                    g.max_y, times_checked);
        ++made_;
    }
    return e.pieces;
}

bool ColumnCache::NonDecreasingTimes(const double* t, int n) {
    if (!order_ || order_->t != t || order_->n != n) order_ = Order{t, n, NonDecreasing(t, n)};
    return order_->non_decreasing;
}

void PlotPoint(DC& dc, const Point& p, const SampledFunction& /*map*/, const PlotGeometry& g, const Pen& pen) {
    dc.SelectPen(pen);
    DrawMarkedPoint(dc, p, g);
}

void PlotPoints(const GraphScene& scene, DC& dc, const PlotGeometry& g) {
    dc.SelectPen(scene.pens.point);
    for (const Point& p : scene.points) DrawMarkedPoint(dc, p, g);
}

void PlotTangent(const GraphScene& scene, DC& dc, const PlotGeometry& g) {
    if (!scene.tangent) return;
    const double X = scene.tangent->t;
    const double Y = scene.tangent->y;
    const double grad = scene.tangentGradient;
    const double half = scene.tangentLength * 0.5;
    const double span = g.max_t - g.min_t;
    const double tt1 = X - span * half;
    const double tt2 = X + span * half;
    const double yt1 = Y - half * grad * span;
    const double yt2 = Y + half * grad * span;

    dc.SelectPen(scene.pens.point);
    const std::string label = cformat_dd("(%.4g,%.4g)", X, Y);
    const int x = TPix(g, X);
    if (!InYBand(g, Y)) return;
    const int y = YPix(g, Y);
    dc.Ellipse(x - 2, y + 2, x + 2, y - 2);
    dc.TextOut(x, y, label);
    // Not clipped: the tangent may run past the plot rectangle.
    dc.MoveTo(TPix(g, tt1), YPix(g, yt1));
    dc.LineTo(TPix(g, tt2), YPix(g, yt2));
}

}  // namespace kurvelon
