/*
 * Draws a transform as two series of circles against frequency, with axes, a Nyquist mark and
 * wrapped text beneath, and finds the entry near a given pixel. ArraysOf gathers a map's array
 * addresses and the settings, TakeArrays puts them into a view and sets its ranges and
 * explanation, and PaintFourier draws that view. The text is wrapped first, because the number of
 * lines decides the plot's height. FourierEntryAt repeats the same value-to-pixel mapping, so it
 * must be given the paint's line height and count. The arrays are borrowed and must outlive their
 * use through the view.
 */
#include "app/fourier_plot.h"

#include "expr/tr.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/graph.h"
#include "engine/aliasing.h"
#include "engine/fftinfo.h"
#include "engine/sampled_function.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {

constexpr int kRadius = 4;
// Frequencies this many pixels beside the plot are still drawn.
constexpr double kPixelBand = 0.01;

// Entries that may be read: never past the end of a borrowed array.
int Readable(int nfpnts, const std::vector<std::complex<double>>* data, const std::vector<double>* frequency) {
    // A missing array counts as no entries, so callers may run their loops to this count without
    // testing the pointers again.
    if (nfpnts <= 0 || !data || !frequency) return 0;
    const std::size_t n = std::min(data->size(), frequency->size());
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(nfpnts), n));
}

// The lines under the plot: the explanation's, then the fold's.
std::vector<std::string> LinesUnder(const FourierView& view) {
    std::vector<std::string> lines = view.explanation;
    if (!view.fold.empty()) lines.push_back(view.fold);
    return lines;
}

// The lines under the plot wrapped to `width` pixels at blanks; a word wider
// than the line is broken between characters, so no text runs off the window.
std::vector<std::string> WrappedLinesUnder(const FourierView& view, DC& dc, int width) {
    std::vector<std::string> out;
    const auto fits = [&](const std::string& s) { return dc.GetTextExtent(s).width <= width; };
    for (const std::string& text : LinesUnder(view)) {
        std::string line;
        std::size_t at = 0;
        // The bound includes text.size() so that an empty text still makes one pass. For "ab cd"
        // the words start at 0 and 3; after the second, `at` is 6, past the size of 5, and the
        // loop ends.
        while (at <= text.size()) {
            const std::size_t blank = std::min(text.find(' ', at), text.size());
            std::string word = text.substr(at, blank - at);
            at = blank + 1;
            const std::string joined = line.empty() ? word : line + " " + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.empty()) out.push_back(line);
            // Break an overlong word at the last code point that fits.
            while (!fits(word) && word.size() > 1) {
                // Steps back over UTF-8 continuation bytes (10xxxxxx), so a cut always falls
                // before a whole character. A one-byte first character is accepted even if it is
                // too wide, which lets the loop go on shortening the word.
                std::size_t cut = word.size();
                do {
                    do --cut;
                    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80);
                } while (cut > 1 && !fits(word.substr(0, cut)));
                // Not even a leading multi-byte character fits. Erasing nothing would repeat for
                // ever, so the rest stays in one piece.
                if (cut == 0) break;
                out.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            // What is left of the word opens the next line, and the words after it may still join
            // it.
            line = word;
        }
        // An empty text keeps a blank row of its own.
        if (!line.empty() || text.empty()) out.push_back(line);
    }
    return out;
}

// The part of the client area the plot takes: all of it, less `lines` lines
// at the bottom (the unwrapped count when negative).
Rect PlotArea(const FourierView& view, const Rect& client, int line_height, int lines) {
    Rect r = client;
    if (lines < 0) lines = static_cast<int>(LinesUnder(view).size());
    // The 4 spare pixels go half above and half below the text: with a bottom of 360 and two lines
    // of 16 the plot ends at 324, and PaintFourier writes from 326 to 358. The plot keeps at least
    // one pixel of height however many lines there are.
    if (lines > 0) r.bottom = std::max(r.top + 1, r.bottom - lines * line_height - 4);
    return r;
}

// Left free on both sides, so text is wrapped to the width less 8. PaintFourier and
// LinesUnderCount must wrap to the same width, or the hover would assume another plot height than
// the one painted.
constexpr int kTextMargin = 4;

constexpr int kHoverPixels = 6;

}  // namespace

// One pass notes the last index at each place, a second keeps just those indices. Centres A, B, A
// give B, A.
std::vector<PixelPoint> LastOfEachPlace(const std::vector<PixelPoint>& centres) {
    std::unordered_map<std::uint64_t, std::size_t> last;
    last.reserve(centres.size());
    auto key = [](const PixelPoint& p) {
        // The cast to 32 bits unsigned comes first: a negative y widened directly would set the
        // upper half to ones and wipe out x.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) | static_cast<std::uint32_t>(p.y);
    };
    for (std::size_t i = 0; i < centres.size(); ++i) last[key(centres[i])] = i;
    std::vector<PixelPoint> kept;
    kept.reserve(last.size());
    for (std::size_t i = 0; i < centres.size(); ++i)
        if (last[key(centres[i])] == i) kept.push_back(centres[i]);
    return kept;
}

// Edges are counted from 0, using only the client's width and height.
FourierGeometry FourierGeometryOf(const FourierView& view, const Rect& client) {
    FourierGeometry g;
    const int W = client.Width();
    const int H = client.Height();
    g.pf1 = static_cast<int>(W * kPlotMarginFraction);
    g.pa1 = static_cast<int>(static_cast<double>(3LL * H) * kPlotMarginFraction);
    g.pf2 = W - g.pf1;
    g.pa2 = H - g.pa1;
    // The scales below divide by these ranges, so they must be widened first. A single frequency
    // of 5 is drawn over 2.5 to 7.5.
    DrawnRange(view.min_f, view.max_f, g.pf2 - g.pf1, g.min_f, g.max_f);
    DrawnRange(view.min_amp, view.max_amp, g.pa2 - g.pa1, g.min_amp, g.max_amp);
    g.amp_scale = (g.pa2 - g.pa1) / (g.max_amp - g.min_amp);
    g.f_scale = (g.pf2 - g.pf1) / (g.max_f - g.min_f);
    return g;
}

FourierGeometry PlotGeometryOf(const FourierView& view, const Rect& whole, int line_height, int line_count) {
    return FourierGeometryOf(view, PlotArea(view, whole, line_height, line_count));
}

int LinesUnderCount(const FourierView& view, DC& dc, const Rect& whole) {
    return static_cast<int>(WrappedLinesUnder(view, dc, whole.Width() - 2 * kTextMargin).size());
}

void PaintFourier(const FourierView& view, DC& dc, const Rect& whole) {
    // Without entries nothing at all is drawn, neither axes nor text.
    if (view.nfpnts <= 0) return;
    const int line_height = std::max(dc.GetTextExtent("N").height, 1);
    const std::vector<std::string> lines = WrappedLinesUnder(view, dc, whole.Width() - 2 * kTextMargin);
    const Rect client = PlotArea(view, whole, line_height, static_cast<int>(lines.size()));
    int text_y = client.bottom + 2;
    for (const std::string& line : lines) {
        dc.TextOut(whole.left + kTextMargin, text_y, line);
        text_y += line_height;
    }
    const FourierGeometry g = FourierGeometryOf(view, client);
    const int pf1 = g.pf1, pf2 = g.pf2, pa1 = g.pa1, pa2 = g.pa2;
    const double min_f = g.min_f, max_f = g.max_f, min_amp = g.min_amp, max_amp = g.max_amp;
    const double amp_scale = g.amp_scale, f_scale = g.f_scale;
    // Each axis stands at zero when zero lies strictly inside the other range, otherwise at that
    // range's lower limit.
    const double amp_pos = (min_amp < 0 && 0 < max_amp) ? 0.0 : min_amp;
    const double f_pos = (min_f < 0 && 0 < max_f) ? 0.0 : min_f;

    DrawAxesAndGrid(dc, pf1, pf2, pa1, pa2, f_scale, amp_scale, f_pos, amp_pos, min_f, max_f, min_amp, max_amp,
                    view.grid);
    // The Nyquist frequency, when the frequency range shows it: a line across
    // the plot, labelled above it (to its left, as it is mostly the right
    // edge).
    const double nyquist_x = (view.nyquist - min_f) * f_scale;
    // The band keeps a mark that rounding puts a hair outside the plot's edge.
    if (view.nyquist > 0 && nyquist_x >= -kPixelBand && nyquist_x <= pf2 - pf1 + kPixelBand) {
        const int x = pix(pf1 + nyquist_x);
        dc.SelectPen(Pen{1, kNyquistColour});
        dc.MoveTo(x, pa1);
        dc.LineTo(x, pa2);
        const std::string label = NyquistLabel(view.nyquist);
        const TextSize size = dc.GetTextExtent(label);
        dc.TextOut(std::max(whole.left, x - size.width), std::max(whole.top, pa1 - size.height), label);
    }

    const bool cartesian = view.fourier_type == FourierForm::RealImaginary;
    // Each entry is drawn as two values: real and imaginary part, or (polar
    // form) amplitude and phase.
    const std::vector<std::complex<double>>* data = cartesian ? view.ft : view.ft_polar;
    const int n = Readable(view.nfpnts, data, view.frequency);

    // In a plot 400 pixels wide, thinning starts at 801 entries.
    const bool many = n > 2 * (static_cast<long long>(pf2) - pf1);
    // Draws with whichever pen is selected, so each call must follow its own SelectPen.
    auto series = [&](double (*part)(const std::complex<double>&)) {
        std::vector<PixelPoint> centres;
        centres.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double f = (*view.frequency)[i];
            const double v = part((*data)[i]);
            // Written so that a value that is not a number is left out too.
            if (!std::isfinite(f) || !(v >= min_amp - kDrawBand && v <= max_amp + kDrawBand)) continue;
            // A zoomed or panned view leaves out what lies beside the plot.
            const double fx = (f - min_f) * f_scale;
            if (fx < -kPixelBand || fx > pf2 - pf1 + kPixelBand) continue;
            // Rows grow downwards, so max_amp lies at pa1. With pa1 30, pa2 230 and amplitudes 0
            // to 1, a value of 0.25 lands on row 30 + 0.75 * 200 = 180.
            centres.push_back({pix(pf1 + fx), pix(pa1 + (max_amp - v) * amp_scale)});
        }
        if (many) centres = LastOfEachPlace(centres);
        for (const PixelPoint& c : centres) dc.Ellipse(c.x - kRadius, c.y + kRadius, c.x + kRadius, c.y - kRadius);
    };

    dc.SelectPen(view.real_pen);
    // Places the legend strokes in the top margin: for pa1 = 30 they lie on rows 5 and 15, with
    // their labels starting at 0 and 10.
    int key = -(pa1 / 6);
    key += pa1 / 3;
    dc.MoveTo(0, key);
    dc.LineTo(pf1, key);
    dc.TextOut(pf1, 0, Tr(cartesian ? N_("Real part") : N_("Amplitude")));
    series([](const std::complex<double>& c) { return c.real(); });

    // Drawn second, so these circles cover those of the first series where they meet.
    dc.SelectPen(view.imag_pen);
    key += pa1 / 3;
    dc.MoveTo(0, key);
    dc.LineTo(pf1, key);
    dc.TextOut(pf1, key - pa1 / 6, Tr(cartesian ? N_("Imaginary part") : N_("Phase")));
    series([](const std::complex<double>& c) { return c.imag(); });
}

std::optional<int> FourierEntryAt(const FourierView& view, const Rect& whole, int x, int y, int line_height,
                                  int line_count) {
    const bool cartesian = view.fourier_type == FourierForm::RealImaginary;
    const std::vector<std::complex<double>>* data = cartesian ? view.ft : view.ft_polar;
    const int n = Readable(view.nfpnts, data, view.frequency);
    if (n <= 0) return std::nullopt;
    const FourierGeometry f = PlotGeometryOf(view, whole, line_height, line_count);
    std::optional<int> best;
    // One more than the square of the reach, so a distance of exactly 6 pixels (36) still counts.
    // The strict comparison below gives ties to the lower index.
    int best_d = kHoverPixels * kHoverPixels + 1;
    for (int i = 0; i < n; ++i) {
        const int px = pix(f.pf1 + ((*view.frequency)[i] - f.min_f) * f.f_scale);
        for (const double v : {(*data)[i].real(), (*data)[i].imag()}) {
            // pix turns a value that is not a number into 0, which could otherwise match a pointer
            // at the top edge. The entry's other value is still tried.
            if (!std::isfinite(v)) continue;
            const int py = pix(f.pa1 + (f.max_amp - v) * f.amp_scale);
            const int d = (px - x) * (px - x) + (py - y) * (py - y);
            if (d < best_d) {
                best_d = d;
                best = i;
            }
        }
    }
    return best;
}

std::string FourierEntryText(const FourierView& view, int i) {
    const bool cartesian = view.fourier_type == FourierForm::RealImaginary;
    const std::vector<std::complex<double>>* data = cartesian ? view.ft : view.ft_polar;
    if (!data || !view.frequency || i < 0 || i >= Readable(view.nfpnts, data, view.frequency)) return {};
    // real() and imag() hold amplitude and phase in polar form.
    const std::complex<double> v = (*data)[static_cast<std::size_t>(i)];
    // In real and imaginary form, untranslated, an entry reads "f = 2  real 0.5  imaginary -1".
    return "f = " + cformat("%g", (*view.frequency)[static_cast<std::size_t>(i)]) +
           Tr(cartesian ? N_("  real ") : N_("  amplitude ")) + cformat("%g", v.real()) +
           Tr(cartesian ? N_("  imaginary ") : N_("  phase ")) + cformat("%g", v.imag());
}

FourierArrays ArraysOf(const SampledFunction& map, const Settings& settings) {
    return {.ft = &map.Fourier(),
            .ft_polar = &map.FourierPolar(),
            .frequency = &map.Frequencies(),
            .nfpnts = map.FourierCount(),
            .min_amp = map.Limits().min_amp,
            .max_amp = map.Limits().max_amp,
            .form = settings.fourier_type,
            .grid = settings.grid,
            .nsamples = map.NumSamples(),
            .interval = map.FourierInterval(),
            .nyquist = NyquistFrequency(map.FourierInterval()),
            .fold = [&] {
                const auto f = FindFolding(map);
                // An empty text makes LinesUnder leave the line out, so the plot keeps that
                // height.
                return f ? FoldLine(f->frequency, map.Limits().t_inc) : std::string();
            }()};
}

std::string NyquistLabel(double nyquist) { return Tr("Nyquist 1/(2 dt) = ") + cformat("%.4g", nyquist); }

std::string FoldLine(double frequency, double interval) {
    const std::string shown = cformat("%.3g", frequency);
    // Folds the number read back from its rounded text, not the exact frequency.
    const double folds_to = FoldedTo(c_atof(shown), interval);
    return cformat_any(Tr("Above the Nyquist frequency: %s Hz folds to %s Hz"), shown.c_str(),
                       cformat("%.3g", folds_to).c_str());
}

void TakeArrays(FourierView& view, const FourierArrays& arrays) {
    view.ft = arrays.ft;
    view.ft_polar = arrays.ft_polar;
    view.frequency = arrays.frequency;
    view.nfpnts = arrays.nfpnts;
    view.min_amp = arrays.min_amp;
    view.max_amp = arrays.max_amp;
    view.grid = arrays.grid;
    view.fourier_type = arrays.form;
    view.nsamples = arrays.nsamples;
    view.interval = arrays.interval;
    view.nyquist = arrays.nyquist;
    view.fold = arrays.fold;
    // Reads the sample count and interval just copied, so it must come after them.
    view.explanation = ExplanationOf(view);
    const long long n =
        arrays.frequency ? std::min<long long>(arrays.nfpnts, static_cast<long long>(arrays.frequency->size())) : 0;
    if (n >= 1) {
        // Takes the first and last readable entries, not the least and greatest, and so relies on
        // ascending frequencies. With nfpnts 3 and frequencies 0, 1, 2, 3 the range is 0 to 2. A
        // range zoomed or panned before is replaced.
        view.min_f = (*arrays.frequency)[0];
        view.max_f = (*arrays.frequency)[n - 1];
    }
}

std::vector<std::string> ExplanationOf(const FourierView& view) {
    // PaintFourier draws the stored lines without looking at `explain`, so after switching it the
    // result has to be stored in the view again.
    if (!view.explain || view.nsamples <= 0) return {};
    return ExplainLines(ExplainTransform(view.nsamples, view.interval));
}

}  // namespace kurvelon
