// Drawing the graph on any drawing context and rectangle: the main window's
// picture (screen, image, SVG, PDF, printer) and the axis/grid routines the
// Fourier window shares.
#pragma once
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/view.h"
#include "engine/fmap.h"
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

struct GraphPens {
    Pen function{2, kFunctionColour};
    Pen derivative{2, kDerivColour};
    Pen integral{2, kIntegColour};
    Pen point{2, kPointColour};
};

struct IterationPath;

// Everything the main window's picture is drawn from.
struct GraphScene {
    const Fmap& map;
    const Settings& settings;
    const WaveValues& wave;
    const TPointArray& points;   // marked points (display-position mode)
    int mode = MODE_NONE;
    const TPoint* tangent = nullptr;  // tangent point, when there is one
    double tangentGradient = 0.0;
    double tangentLength = 0.1;
    GraphPens pens;
    const ViewRange* view = nullptr;  // zoomed or panned view, when there is one
    const TPoint* zero = nullptr;     // the last zero found, marked like a point
    const IterationPath* path = nullptr;  // the last zero search, drawn in the zero-finding mode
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
inline bool InYBand(const PlotGeometry& g, double v) {
    return v >= g.min_y - kDrawBand && v <= g.max_y + kDrawBand;
}

inline constexpr const char* kEmptyLine1 = "Select Setup->Function->General to define a function.";
inline constexpr const char* kEmptyLine2 = " Use Help for more information on Kurvelon.";

// The range a picture of `pixels` is drawn with: lo ... hi, or, when that has
// no finite positive width for the pixels (a constant function, limits left
// at +/-1e100), a range widened symmetrically around the value.
void DrawnRange(double lo, double hi, double pixels, double& out_lo, double& out_hi);

// With a view, the picture is drawn with the view's ranges instead of the
// map's limits.
PlotGeometry GetScaleAndLimits(const Rect& myrect, const Fmap& map, const ViewRange* view = nullptr);
// The map's limits as a view range.
ViewRange LimitsRange(const Fmap& map);
// The (t, y) of client pixel (x, y) in the picture as drawn.
void PixelToValues(const PlotGeometry& g, int x, int y, double& t, double& v);
bool InsidePlot(const PlotGeometry& g, int x, int y);
void Draw(const GraphScene& scene, const Rect& myrect, DC& dc);
// The label of f in the legend ("f(t)=...", "User-defined function", ...).
std::string FunctionLabel(const Fmap& map, const WaveValues& wave);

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
void DrawGrid(DC& dc, int hor_vert, int ph1, int ph2, int pv1, int pv2, double scale, double min_in,
              double max_in, double min_mark, double max_mark, double interval);
void DrawAxesAndGrid(DC& dc, int pt1, int pt2, int py1, int py2, double t_scale, double y_scale,
                     double t_pos, double y_pos, double min_t, double max_t, double min_y, double max_y,
                     int grid);
// A curve of more than twice as many samples as the plot is wide in pixels
// is drawn decimated (PlotLinesDecimated), others sample by sample
// (PlotLinesEverySample).
void PlotLines(DC& dc, int pt1, int pt2, int py1, int py2, const double* tvals, const double* yvals,
               int npoints, double t_scale, double y_scale, double min_t, double max_t, double min_y,
               double max_y);
// MoveTo the first sample of each unbroken run, LineTo every further one.
void PlotLinesEverySample(DC& dc, int pt1, int py1, const double* tvals, const double* yvals, int npoints,
                          double t_scale, double y_scale, double min_t, double min_y, double max_y);
// The same picture from fewer points: of each stretch of consecutive samples
// in one pixel column only the first, lowest, highest and last are kept, in
// index order, and each unbroken run is one polyline. At a 1 pixel pen the
// pixels are the same as sample by sample; wider pens differ only in joins.
void PlotLinesDecimated(DC& dc, int pt1, int py1, const double* tvals, const double* yvals, int npoints,
                        double t_scale, double y_scale, double min_t, double min_y, double max_y);
// One marked point as the display-position mode draws it: circle and
// "(%.4g,%.4g)" label; nothing when Y is outside the y band.
void PlotPoint(DC& dc, const TPoint& p, const Fmap& map, const PlotGeometry& g, const Pen& pen);
void PlotPoints(const GraphScene& scene, DC& dc, const PlotGeometry& g);
void PlotTangent(const GraphScene& scene, DC& dc, const PlotGeometry& g);

}  // namespace kurvelon
