// The Fourier window's picture, Qt-free: the transform's two series against
// frequency, drawn on a DC beside the main graph's drawing. The window paints
// it on screen; the batch tool's `fourier --plot` draws it into a file.
#pragma once
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "engine/map_values.h"
#include "toolkit/dc.h"
#include "toolkit/geometry.h"

namespace kurvelon {

// The Fourier window's size when it opens, and so the picture's default size.
inline constexpr int kFourierWidth = 520;
inline constexpr int kFourierHeight = 360;

// What the picture is drawn from (borrowed arrays, ranges, form, grid).
struct FourierView {
    const std::vector<std::complex<double>>* ft = nullptr;        // real, imaginary
    const std::vector<std::complex<double>>* ft_polar = nullptr;  // amplitude, phase
    const std::vector<double>* frequency = nullptr;
    double min_f = 0.0, max_f = 5.0;
    double min_amp = 0.0, max_amp = 1.0;
    bool grid = false;
    int nfpnts = 0;
    FourierForm fourier_type = FourierForm::RealImaginary;
    Pen real_pen{1, {0, 50, 50}};
    Pen imag_pen{1, {255, 0, 255}};
    // Why this length: the transform's facts in lines under the plot.
    bool explain = false;
    int nsamples = 0;       // N, the samples transformed
    double interval = 0.0;  // their sampling interval
    // The explanation's lines while `explain` is on, worked out when the
    // transform or the choice changes (not at every paint or mouse move).
    std::vector<std::string> explanation;
    // The Nyquist frequency 1/(2 dt) of the samples, marked on the plot (0:
    // no mark), and for a keypad function with content above it, the line
    // that says where that content folds to (empty otherwise).
    double nyquist = 0.0;
    std::string fold;
};

// The mark's colour and its label ("Nyquist 1/(2 dt) = 5").
inline constexpr Rgb kNyquistColour{230, 120, 0};
std::string NyquistLabel(double nyquist);
// "Above the Nyquist frequency: 9 Hz folds to 1 Hz": the frequency to three
// significant figures, and where that frequency folds sampled every
// `interval` (so that the two agree as shown: 9.001 folds to 1, not 0.999).
std::string FoldLine(double frequency, double interval);

// What the picture is handed after every transform: the function map's
// arrays (borrowed), the amplitude range and how to show them.
struct FourierArrays {
    const std::vector<std::complex<double>>* ft = nullptr;
    const std::vector<std::complex<double>>* ft_polar = nullptr;
    const std::vector<double>* frequency = nullptr;
    int nfpnts = 0;
    double min_amp = 0.0, max_amp = 1.0;
    FourierForm form = FourierForm::RealImaginary;
    bool grid = false;
    int nsamples = 0;
    double interval = 0.0;
    double nyquist = 0.0;
    std::string fold{};
};

// The map's current transform, shown as the settings say, with its Nyquist
// frequency and, for a keypad function, the fold of its content above it
// (FindFolding).
FourierArrays ArraysOf(const SampledFunction& map, const Settings& settings);

// `view` shows `arrays` (kept by address): their form, grid and amplitude
// range, the explanation's lines when `explain` is on, and as frequency
// range their first to last frequency (unchanged when there is none).
void TakeArrays(FourierView& view, const FourierArrays& arrays);
// The explanation's lines of the view's transform while `explain` is on.
std::vector<std::string> ExplanationOf(const FourierView& view);

// Paints the picture into `client`.
// A frequency or amplitude range of zero width (a single frequency, equal
// limits) or with a non-finite limit is widened for drawing around its
// lower limit c to [c - d, c + d], d = max(|c| / 2, 1), as the main graph
// does; entries whose frequency or value is not a finite number are left out.
// Entries crowd when there are more than twice as many as the plot is wide
// in pixels; then only the last circle drawn at each place is drawn (see
// LastOfEachPlace).
void PaintFourier(const FourierView& view, DC& dc, const Rect& client);

// The entry drawn within a few pixels of (x, y) in `client`, if any (the
// nearest), and its status bar text: frequency and the two values.
// `line_height` and `line_count` are the text height and the number of lines
// under the plot of the paint (LinesUnderCount; negative: as many as the
// texts, unwrapped), for the explanation's room.
std::optional<int> FourierEntryAt(const FourierView& view, const Rect& client, int x, int y, int line_height = 16,
                                  int line_count = -1);
std::string FourierEntryText(const FourierView& view, int index);
// A filled circle repaints every pixel it covers the same way each time, so
// of circles drawn at one place only the last one shows: the others are left
// out, the rest keep their order. Same picture, at most one circle a pixel.
std::vector<PixelPoint> LastOfEachPlace(const std::vector<PixelPoint>& centres);
// Where the picture of `view` lies in `client`: the plot's pixel edges and
// the (widened) ranges it is drawn with.
struct FourierGeometry {
    int pf1 = 0, pf2 = 0, pa1 = 0, pa2 = 0;
    double min_f = 0, max_f = 0, min_amp = 0, max_amp = 0;
    double f_scale = 1, amp_scale = 1;  // pixels per unit
};
FourierGeometry FourierGeometryOf(const FourierView& view, const Rect& client);
// The same for the plot alone when the explanation and the fold line take
// their lines, `line_count` of them (negative: one a text) each
// `line_height` high, at the bottom of `whole`.
FourierGeometry PlotGeometryOf(const FourierView& view, const Rect& whole, int line_height, int line_count = -1);
// How many lines the explanation and the fold line take under the plot in
// `whole`, wrapped at blanks to its width (a word too wide for a line is
// broken): the paint lays them out so, and the hover and zoom follow it.
int LinesUnderCount(const FourierView& view, DC& dc, const Rect& whole);

}  // namespace kurvelon
