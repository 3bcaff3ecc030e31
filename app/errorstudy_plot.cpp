/*
 * Studies how the error of four numerical methods falls with the step size, and draws the result
 * on log-log axes. StudyStepSizes gathers the numbers into a StepStudy, which PaintStepStudy then
 * draws with the frame and decades from StudyGeometryOf. A series number from 0 to 3 ties
 * everything together: it picks the name, the colour, the study (derivative below 2, integral from
 * 2) and, through Method, the column within that study. Errors that have no logarithm are filtered
 * out by ErrorAt before they reach the scale or the curves.
 */
#include "app/errorstudy_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/graph.h"
#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {

// Dot radii in pixels; the larger one also sets how far the clip reaches beyond the frame.
constexpr int kDot = 2;
constexpr int kFloorDot = 4;
constexpr int kKeyLength = 24;
constexpr Rgb kDecadeGrid{215, 215, 215};

// In series order. N_ only marks the names for translation, so StudyLegend passes them through Tr
// when it uses them.
constexpr const char* kNames[kStudySeries] = {N_("forward difference"), N_("central difference"),
                                              N_("trapezoidal rule"), N_("Simpson's rule")};

const char* FromText(StudyPoint from) {
    switch (from) {
    case StudyPoint::Cursor: return Tr("the plot's cursor");
    case StudyPoint::Click: return Tr("the last click on the plot");
    case StudyPoint::Middle: return Tr("the middle of the t range");
    }
    return "";
}

// The column of a series in StudyRow::error: series 0 and 2 use column 0, series 1 and 3 use
// column 1.
int Method(int series) { return series % 2; }

// The error only if it can be placed on a logarithmic axis. Writing the test as !(*e > 0) turns
// away NaN along with zero and negative values.
std::optional<double> ErrorAt(const StepStudy& s, int series, std::size_t row) {
    const ErrorStudy* study = StudyOf(s, series);
    if (!study || row >= study->rows.size()) return std::nullopt;
    const auto& e = study->rows[row].error[Method(series)];
    if (!e || !(*e > 0) || !std::isfinite(*e)) return std::nullopt;
    return e;
}

// Maps values to pixels linearly in log10: with h from 1e-4 to 1e0, h = 1e-2 lands halfway across.
// Y counts up from the bottom edge, as pixel rows grow downwards. Both divide by the span of
// decades, which StudyGeometryOf keeps at 1 or more.
struct Pixels {
    StudyGeometry g;
    int X(double h) const { return pix(g.px1 + (std::log10(h) - g.h_lo) / (g.h_hi - g.h_lo) * (g.px2 - g.px1)); }
    int Y(double e) const { return pix(g.py2 - (std::log10(e) - g.e_lo) / (g.e_hi - g.e_lo) * (g.py2 - g.py1)); }
};

// Decades between labels, so that labels `size` pixels long do not crowd
// decades `spacing` pixels apart.
int LabelStep(int size, double spacing) {
    // For 40 pixel labels and decades 20 pixels apart, (40 + 8) / 20 = 2.4 rounds up to a label
    // every 3 decades. The result is at least 1, without which the label loops would not advance.
    return spacing > 0 ? std::max(1, static_cast<int>(std::ceil((size + 8) / spacing))) : 1;
}

std::string Decade(int k) { return "1e" + std::to_string(k); }

}  // namespace

StepStudy StudyStepSizes(const SampledFunction& map, double t, StudyPoint from, double initial_t) {
    StepStudy s;
    s.t = t;
    s.from = from;
    s.initial_t = initial_t;
    // Without a keypad function both studies stay empty, which is what makes PaintStepStudy show
    // its notice instead of a plot.
    if (map.Tokens().empty()) return s;
    if (map.Name()) s.function = "f(t)=" + *map.Name();
    s.derivative = StudyDerivativeError(map, t);
    s.integral = StudyIntegralError(map, initial_t, t);
    return s;
}

Rgb StudyColour(int series) {
    static constexpr Rgb colours[kStudySeries] = {{220, 0, 0}, {230, 130, 0}, {0, 150, 0}, {0, 0, 220}};
    return colours[std::clamp(series, 0, kStudySeries - 1)];
}

// The pointer leads into `s`, so it must not outlive it.
const ErrorStudy* StudyOf(const StepStudy& s, int series) {
    const std::optional<ErrorStudy>& study = series < 2 ? s.derivative : s.integral;
    return study ? &*study : nullptr;
}

std::string StudyHeading(const StepStudy& s) {
    // TRANSLATORS: the function, the t studied, where that t comes from, the integrals' initial t.
    return cformat_any(Tr("%s at t = %s (%s), integrals from %s"), s.function.c_str(), cformat("%.6g", s.t).c_str(),
                       FromText(s.from), cformat("%.6g", s.initial_t).c_str());
}

std::string StudyLegend(const StepStudy& s, int series) {
    const std::string name = Tr(kNames[std::clamp(series, 0, kStudySeries - 1)]);
    const ErrorStudy* study = StudyOf(s, series);
    if (!study) return name + Tr(": none, the integral from the initial t to itself is 0");
    const int m = Method(series);
    // The floor is looked up first because the end of the line reads the error in that row;
    // without one there is nothing to quote.
    const std::optional<std::size_t> floor = FloorRow(*study, m);
    if (!floor) return name + Tr(": no error that is a number");
    std::string line = name + ": ";
    const std::optional<double> slope = MeasuredSlope(*study, m);
    line += slope ? cformat_any(Tr("slope %s"), cformat("%.2f", *slope).c_str())
                  : std::string(Tr("no slope, exact but for rounding"));
    const StudyRow& r = study->rows[*floor];
    return line +
           cformat_any(Tr(", lowest %s at h = %s"), cformat("%.2g", *r.error[m]).c_str(), cformat("%.2g", r.h).c_str());
}

StudyGeometry StudyGeometryOf(const StepStudy& s, const Rect& client, int line_height) {
    StudyGeometry g;
    // The minima start at infinity and the maxima at 0, so a maximum still at 0 below means that
    // nothing was found and the fixed decades apply. Step sizes count from each row, errors only
    // where ErrorAt accepts them.
    double h_min = INFINITY, h_max = 0, e_min = INFINITY, e_max = 0;
    for (int series = 0; series < kStudySeries; ++series) {
        const ErrorStudy* study = StudyOf(s, series);
        if (!study) continue;
        for (std::size_t i = 0; i < study->rows.size(); ++i) {
            h_min = std::min(h_min, study->rows[i].h);
            h_max = std::max(h_max, study->rows[i].h);
            if (const auto e = ErrorAt(s, series, i)) {
                e_min = std::min(e_min, *e);
                e_max = std::max(e_max, *e);
            }
        }
    }
    // Rounds outwards to whole decades: errors from 3e-12 to 0.02 have logarithms of about -11.5
    // and -1.7, giving -12 to -1.
    g.h_lo = h_max > 0 ? static_cast<int>(std::floor(std::log10(h_min))) : -12;
    g.h_hi = h_max > 0 ? static_cast<int>(std::ceil(std::log10(h_max))) : 0;
    g.e_lo = e_max > 0 ? static_cast<int>(std::floor(std::log10(e_min))) : -16;
    g.e_hi = e_max > 0 ? static_cast<int>(std::ceil(std::log10(e_max))) : 0;
    // If all values equal one power of ten, floor and ceil agree; the extra decade avoids a
    // division by zero in Pixels.
    if (g.h_hi <= g.h_lo) g.h_hi = g.h_lo + 1;
    if (g.e_hi <= g.e_lo) g.e_hi = g.e_lo + 1;
    // The heading and the four legend lines above, the h labels below, the
    // error labels to the left.
    const int label = 8 * static_cast<int>(Decade(-16).size());
    // There is no DC here to measure text, so a label is taken as 8 pixels for each of the 5
    // characters of "1e-16", or 40. A client 640 wide then gets a left margin of max(52, 53) = 53.
    g.px1 = client.left + std::max(label + 12, client.Width() / 12);
    g.px2 = client.right - std::max(16, client.Width() / 30);
    // Five of the six lines hold the heading and legend; the sixth is for the "|error|" title just
    // above the frame.
    g.py1 = client.top + 6 * line_height + 10;
    // Keeps the frame at least one pixel high, and the next line one wide, when the client is too
    // small for its margins.
    g.py2 = std::max(g.py1 + 1, client.bottom - 2 * line_height - 8);
    g.px2 = std::max(g.px1 + 1, g.px2);
    return g;
}

void PaintStepStudy(const StepStudy& s, DC& dc, const Rect& client) {
    const int lh = std::max(dc.GetTextExtent("N").height, 1);
    if (!s.derivative && !s.integral) {
        const std::string text = Tr(kStudyNeedsKeypad);
        const TextSize size = dc.GetTextExtent(text);
        dc.TextOut(client.left + std::max(4, (client.Width() - size.width) / 2), client.top + client.Height() / 2,
                   text);
        return;
    }
    const StudyGeometry geometry = StudyGeometryOf(s, client, lh);
    const Pixels p{geometry};
    const StudyGeometry& g = geometry;

    dc.TextOut(client.left + 4, client.top + 2, StudyHeading(s));
    for (int series = 0; series < kStudySeries; ++series) {
        const int y = client.top + 2 + (series + 1) * lh + 4;
        dc.SelectPen(Pen{2, StudyColour(series)});
        dc.MoveTo(client.left + 8, y + lh / 2);
        dc.LineTo(client.left + 8 + kKeyLength, y + lh / 2);
        dc.TextOut(client.left + 12 + kKeyLength, y, StudyLegend(s, series));
    }

    // The decades: grid lines, and labels as many as fit.
    const double h_spacing = static_cast<double>(g.px2 - g.px1) / (g.h_hi - g.h_lo);
    const double e_spacing = static_cast<double>(g.py2 - g.py1) / (g.e_hi - g.e_lo);
    const int h_step = LabelStep(dc.GetTextExtent(Decade(-10)).width, h_spacing);
    const int e_step = LabelStep(lh, e_spacing);
    dc.SelectPen(Pen{1, kDecadeGrid});
    // Only the inner decades get a grid line, each of them even where labels are thinned out; the
    // left edge is drawn as an axis below.
    for (int k = g.h_lo + 1; k < g.h_hi; ++k) {
        const int x = p.X(std::pow(10.0, k));
        dc.MoveTo(x, g.py1);
        dc.LineTo(x, g.py2);
    }
    for (int k = g.e_lo + 1; k < g.e_hi; ++k) {
        const int y = p.Y(std::pow(10.0, k));
        dc.MoveTo(g.px1, y);
        dc.LineTo(g.px2, y);
    }
    dc.SelectPen(Pen{1, kAxisColour});
    dc.Polyline({{g.px1, g.py1}, {g.px1, g.py2}, {g.px2, g.py2}});
    // Counts down from the right edge so that the largest step size is labelled: from 0 to -12 in
    // steps of 5 it labels 0, -5 and -10.
    for (int k = g.h_hi; k >= g.h_lo; k -= h_step) {
        const int x = p.X(std::pow(10.0, k));
        const std::string label = Decade(k);
        dc.MoveTo(x, g.py2);
        dc.LineTo(x, g.py2 + 4);
        dc.TextOut(x - dc.GetTextExtent(label).width / 2, g.py2 + 5, label);
    }
    for (int k = g.e_lo; k <= g.e_hi; k += e_step) {
        const int y = p.Y(std::pow(10.0, k));
        const std::string label = Decade(k);
        dc.MoveTo(g.px1 - 4, y);
        dc.LineTo(g.px1, y);
        dc.TextOut(g.px1 - 6 - dc.GetTextExtent(label).width, y - lh / 2, label);
    }
    const std::string h_title = Tr("step size h");
    dc.TextOut((g.px1 + g.px2 - dc.GetTextExtent(h_title).width) / 2, g.py2 + 5 + lh, h_title);
    dc.TextOut(g.px1 + 4, g.py1 - lh - 2, "|error|");

    // Each series as a line through its points, broken where an error is 0
    // or not a number, a dot at each point and a larger one at its floor.
    dc.SetClip(Rect{g.px1 - kFloorDot, g.py1 - kFloorDot, g.px2 + kFloorDot + 1, g.py2 + kFloorDot + 1});
    for (int series = 0; series < kStudySeries; ++series) {
        const ErrorStudy* study = StudyOf(s, series);
        if (!study) continue;
        dc.SelectPen(Pen{2, StudyColour(series)});
        std::vector<PixelPoint> run, dots;
        // Ends the current stretch of line, so that the next point is not joined across a gap.
        auto flush = [&] {
            dc.Polyline(run);
            run.clear();
        };
        for (std::size_t i = 0; i < study->rows.size(); ++i) {
            const auto e = ErrorAt(s, series, i);
            if (!e) {
                flush();
                continue;
            }
            run.push_back({p.X(study->rows[i].h), p.Y(*e)});
            dots.push_back(run.back());
        }
        flush();
        // Dots go on after the lines, and a point with gaps on both sides still shows by its dot.
        for (const PixelPoint& d : dots) dc.Ellipse(d.x - kDot, d.y + kDot, d.x + kDot, d.y - kDot);
        // The floor passes through ErrorAt again, so a lowest error of 0 gets no dot rather than a
        // logarithm of 0.
        if (const auto floor = FloorRow(*study, Method(series)))
            if (const auto e = ErrorAt(s, series, *floor)) {
                const int x = p.X(study->rows[*floor].h), y = p.Y(*e);
                dc.Ellipse(x - kFloorDot, y + kFloorDot, x + kFloorDot, y - kFloorDot);
            }
    }
    dc.ClearClip();
}

}  // namespace kurvelon
