// Drawing the graph on any drawing context and rectangle: the main window's
// picture (screen, image, SVG, PDF, printer) and the axis/grid routines the
// Fourier window shares.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "expr/tr.h"
#include "app/view.h"
#include "engine/map_values.h"
#include "engine/wave.h"
#include "toolkit/dc.h"
#include "toolkit/geometry.h"

namespace kurvelon {

// Margin of a plot inside its window, as a fraction of the window's width
// (and three times that of its height), in the main and the Fourier window.
inline constexpr double kPlotMarginFraction = 0.075;
// Values this far outside the vertical range are still drawn; also the
// tolerance at the end of the tick and grid loops.
inline constexpr double kDrawBand = 0.0001;

// Pixel rounding: add 0.5 and truncate toward zero. Values that are not
// finite or lie far outside the int range are clamped first, so no
// conversion is undefined.
int pix(double v);

// Colours of the program.
inline constexpr Rgb kFunctionColour{0, 0, 255};
inline constexpr Rgb kDerivColour{255, 0, 0};
inline constexpr Rgb kIntegColour{0, 255, 0};
inline constexpr Rgb kPointColour{0, 0, 0};
inline constexpr Rgb kAxisColour{0, 0, 0};
inline constexpr Rgb kGridColour{128, 128, 128};
inline constexpr Rgb kCursorColour{255, 0, 255};

struct GraphPens {
    Pen function{2, kFunctionColour};
    Pen derivative{2, kDerivColour};
    Pen integral{2, kIntegColour};
    Pen point{2, kPointColour};
};

struct IterationPath;
class ColumnCache;

// Everything the main window's picture is drawn from.
struct GraphScene {
    const SampledFunction& map;
    const Settings& settings;
    const WaveValues& wave;
    const PointList& points;  // marked points (display-position mode)
    int mode = MODE_NONE;
    const Point* tangent = nullptr;  // tangent point, when there is one
    double tangentGradient = 0.0;
    double tangentLength = 0.1;
    GraphPens pens;
    const ViewRange* view = nullptr;      // zoomed or panned view, when there is one
    const Point* zero = nullptr;          // the last zero found, marked like a point
    const IterationPath* path = nullptr;  // the last zero search, drawn in the zero-finding mode
    // The keyboard cursor, while the plot has the focus: a crosshair and a
    // focus frame. The screen's paint only; prints and exports leave it out.
    const Point* cursor = nullptr;
    // Where the window keeps its decimated curves' column summaries between
    // paints; without one each paint makes them afresh.
    ColumnCache* columns = nullptr;
};

struct PlotGeometry {
    double t_scale = 0, y_scale = 0;
    int pt1 = 0, pt2 = 0, py1 = 0, py2 = 0;
    // The ranges the picture is drawn with: the map's limits, except that a
    // zero-width or non-finite range is widened around its value so that the
    // scales stay finite. Converting a click back to (t, y) uses these.
    double min_t = 0, max_t = 0, min_y = 0, max_y = 0;
};

// While it lives, what is drawn shows only between the plot's left and right
// edges, when `active` (a zoomed or panned view, whose curves go on beyond
// them).
class ClipToPlot {
public:
    // The plot's margins above and below are equal, so the client area is
    // py1 + py2 high.
    ClipToPlot(DC& dc, const PlotGeometry& g, bool active) : dc_(active ? &dc : nullptr) {
        if (dc_) dc_->SetClip(Rect{g.pt1, 0, g.pt2 + 1, g.py1 + g.py2});
    }
    ~ClipToPlot() {
        if (dc_) dc_->ClearClip();
    }
    ClipToPlot(const ClipToPlot&) = delete;
    ClipToPlot& operator=(const ClipToPlot&) = delete;

private:
    DC* dc_;
};

// Pixel of time t and of value v in a geometry.
inline int TPix(const PlotGeometry& g, double t) { return pix(g.pt1 + (t - g.min_t) * g.t_scale); }
inline int YPix(const PlotGeometry& g, double v) { return pix(g.py1 + (g.max_y - v) * g.y_scale); }
// A value not a number has no place on the plot and counts as outside.
inline bool InYBand(const PlotGeometry& g, double v) { return v >= g.min_y - kDrawBand && v <= g.max_y + kDrawBand; }

inline constexpr const char* kEmptyLine1 = N_("Select Setup->Function->General to define a function.");
inline constexpr const char* kEmptyLine2 = N_(" Use Help for more information on Kurvelon.");

// The range a picture of `pixels` is drawn with: lo ... hi, or, when that has
// no finite positive width for the pixels (a constant function, limits left
// at +/-1e100), a range widened symmetrically around the value.
void DrawnRange(double lo, double hi, double pixels, double& out_lo, double& out_hi);

// With a view, the picture is drawn with the view's ranges instead of the
// map's limits.
PlotGeometry GetScaleAndLimits(const Rect& myrect, const SampledFunction& map, const ViewRange* view = nullptr);
// The map's limits as a view range.
ViewRange LimitsRange(const SampledFunction& map);
// The (t, y) of client pixel (x, y) in the picture as drawn.
void PixelToValues(const PlotGeometry& g, int x, int y, double& t, double& v);
bool InsidePlot(const PlotGeometry& g, int x, int y);
// The drawn t axis's pixel row: at y = 0 where the y range has 0 inside it,
// else along the plot's bottom edge.
int TAxisPixel(const PlotGeometry& g);
void Draw(const GraphScene& scene, const Rect& myrect, DC& dc);
// The label of f in the legend ("f(t)=...", "User-defined function", ...).
std::string FunctionLabel(const SampledFunction& map, const WaveValues& wave);

// The tick mark number `count` from `min_mark`, computed afresh (not
// accumulated); a value within 1e-9 of zero becomes exactly 0 so that its
// label reads "0".
double TickPosition(int count, double interval, double min_mark);

void GetMinMax(double min_in, double max_in, double& min_out, double& max_out, double& interval);
// The labelled tick marks of an axis from min_in to max_in, in increasing
// order and all on the axis: those of GetMinMax that lie within the range,
// labelled "%g". Where fewer than two of them do (a narrow range away from
// zero, a range of 1e-6 or less), marks at the coarsest step of 1, 2 or 5
// times a power of ten that puts at least two on the axis, labelled with the
// digits that tell them apart. The grid follows the marks' step.
struct AxisTicks {
    std::vector<double> marks;
    double grid_first = 0;  // where the grid's lines at the marks start
    double interval = 1;    // the step of the marks and the grid
    int precision = 6;      // of the labels, "%.*g"
};
AxisTicks ChooseTicks(double min_in, double max_in);
// A tick's label in the axis's precision.
std::string TickLabel(const AxisTicks& ticks, double pos);
// The tolerance at the end of the tick and grid loops: the drawing's band,
// but at most a hundredth of the step, so that a small step does not run on
// past the range.
double LoopTolerance(double step);
void DrawGrid(DC& dc, int hor_vert, int ph1, int ph2, int pv1, int pv2, double scale, double min_in, double max_in,
              double min_mark, double max_mark, double interval);
void DrawAxesAndGrid(DC& dc, int pt1, int pt2, int py1, int py2, double t_scale, double y_scale, double t_pos,
                     double y_pos, double min_t, double max_t, double min_y, double max_y, int grid);
// Wider than any pen a curve is drawn with.
inline constexpr int kWidestCurvePen = 32;

// A curve of more than twice as many samples as the plot is wide in pixels
// is drawn decimated (PlotLinesDecimated), others sample by sample
// (PlotLinesEverySample).
void PlotLines(DC& dc, int pt1, int pt2, int py1, int py2, const double* tvals, const double* yvals, int npoints,
               double t_scale, double y_scale, double min_t, double max_t, double min_y, double max_y);
// MoveTo the first sample of each unbroken run, LineTo every further one.
void PlotLinesEverySample(DC& dc, int pt1, int py1, const double* tvals, const double* yvals, int npoints,
                          double t_scale, double y_scale, double min_t, double min_y, double max_y);
// The same picture from fewer lines: each stretch of consecutive samples
// in one pixel column between breaks (a ColumnPiece) becomes one vertical
// line from its highest to its lowest sample, and the curve's step from one
// piece to the next one line; all of them go to the context in one Lines
// call. At a 1 pixel pen the pixels are the same as sample by sample.
// `pen_width`: of the pen selected, for leaving out steps hidden under the
// lines (the default is wider than any pen the program draws with).
void PlotLinesDecimated(DC& dc, int pt1, int py1, const double* tvals, const double* yvals, int npoints, double t_scale,
                        double y_scale, double min_t, double min_y, double max_y, int pen_width = kWidestCurvePen);

// One unbroken stretch of a curve's samples within one pixel column, in
// pixels.
struct ColumnPiece {
    int x = 0;
    int first = 0, last = 0;  // y of its first and last sample
    int top = 0, bottom = 0;  // the smallest and the largest y of its samples
    bool joined = false;      // the curve runs on to it from the previous piece's last sample
    bool several = false;     // more than one sample: the vertical line top ... bottom is drawn
    bool operator==(const ColumnPiece&) const = default;
};
// The pieces of a curve in sample order. With times in increasing order a
// column is found by search and its values scanned without converting each
// to pixels, so the cost is little more than reading the values; other
// times are taken sample by sample.
// `times_checked`: the caller knows the times never decrease, so they are
// not read through to make sure.
std::vector<ColumnPiece> SummariseColumns(int pt1, int py1, const double* tvals, const double* yvals, int npoints,
                                          double t_scale, double y_scale, double min_t, double min_y, double max_y,
                                          bool times_checked = false);
// Whether t[0 ... n-1] never decreases (a NaN counts as a decrease).
bool NonDecreasing(const double* t, int n);
// The lines of the pieces: the vertical line of each piece of several
// samples (overlapping ones of one column merged) and the step to each
// joined piece, except steps that lie wholly under the vertical lines of
// the two columns at a pen of `pen_width`, whichever pieces those come from.
// From a 3 pixel pen on, a line also ends twice more, in one-row lines, at
// each extreme inside its piece, where the samples' segments' round ends
// are blended again and again.
std::vector<PixelSegment> ColumnLines(const std::vector<ColumnPiece>& pieces, int pen_width);

// The column summaries a window keeps between paints, one for each curve it
// draws decimated: a summary is made again only when what it is made from
// changes (the samples, the part of them drawn, the geometry) or the window
// forgets them all (when its samples may have changed in place).
class ColumnCache {
public:
    // The pieces of curve `slot` for these samples and this geometry.
    // `times_checked` as for SummariseColumns.
    const std::vector<ColumnPiece>& Pieces(int slot, const double* tvals, const double* yvals, int npoints,
                                           const PlotGeometry& g, bool times_checked = false);
    // NonDecreasing(t, n), read through once until forgotten.
    bool NonDecreasingTimes(const double* t, int n);
    void Forget() {
        entries_.clear();
        order_.reset();
    }
    // Summaries made since the cache was made (for tests).
    long Made() const { return made_; }

private:
    struct Key {
        const double* t = nullptr;
        const double* y = nullptr;
        int n = 0;
        // The end samples' bits: a list read again into the same arrays
        // nearly always changes them (and NaN compares equal to itself).
        std::uint64_t t_first = 0, t_last = 0, y_first = 0, y_last = 0;
        int pt1 = 0, py1 = 0;
        double t_scale = 0, y_scale = 0, min_t = 0, min_y = 0, max_y = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        bool made = false;
        std::vector<ColumnPiece> pieces;
    };
    std::vector<Entry> entries_;
    struct Order {
        const double* t;
        int n;
        bool non_decreasing;
    };
    std::optional<Order> order_;
    long made_ = 0;
};
// One marked point as the display-position mode draws it: circle and
// "(%.4g,%.4g)" label; nothing when Y is outside the y band.
void PlotPoint(DC& dc, const Point& p, const SampledFunction& map, const PlotGeometry& g, const Pen& pen);
void PlotPoints(const GraphScene& scene, DC& dc, const PlotGeometry& g);
void PlotTangent(const GraphScene& scene, DC& dc, const PlotGeometry& g);

}  // namespace kurvelon
