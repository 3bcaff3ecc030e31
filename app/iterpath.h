// The path of a zero search drawn on the graph: Newton's staircase (from
// each iterate up or down to f, then along the tangent to the t axis) and
// bisection's brackets shrinking under the axis, each iterate numbered; and
// the cobweb of a fix-point iteration, drawn in a window of its own.
#pragma once
#include <string>
#include <vector>

#include "app/graph.h"
#include "app/settings.h"
#include "engine/point.h"
#include "expr/labels.h"
#include "expr/params.h"
#include "toolkit/dc.h"

namespace kurvelon {

inline constexpr Rgb kPathColour{200, 100, 0};
inline constexpr Rgb kCurrentColour{200, 0, 200};

// The last search, kept for drawing until the mode changes or Clear.
struct IterationPath {
    ZeroMethod method = ZeroMethod::Newton;
    std::vector<Point> points;  // the iterates (t, f(t)) in order
    TokenList fix;              // the fix-point function g, for the cobweb
    ParamValues params = kDefaultParamValues;  // the parameters g was iterated with
    FuncText fix_name;
    int accuracy = 4;
    bool converged = false;
    int current = -1;  // the iterate stepped to with the arrow keys, or none
};

IterationPath MakeIterationPath(ZeroMethod method, const PointList& sequence, const ZeroSettings& z, bool converged);

// The status bar text of iterate `index` (from 0): "k = 3  t = ...  f(t) = ...".
std::string IterateReadout(const IterationPath& path, int index);

// A click in the zero-finding mode starts a search only on the drawn t
// axis or within this many pixels of it.
inline constexpr int kAxisPickPixels = 4;
bool NearTAxis(const PlotGeometry& g, int x, int y);

// Bisection's bracket after each step, from the two start points: the
// first is [t1, t2], each midpoint then replaces the end of its sign.
struct SearchBracket {
    double a, b;
};
std::vector<SearchBracket> BisectionBrackets(const std::vector<Point>& points);

// Draws the path on the main graph: the staircase for Newton, the brackets
// for bisection; nothing for the fix point (its cobweb has its own window).
// The lines stay inside the plot area (bisection's rows of brackets below
// the axis may reach into the margin under it). The numbers ("1", "2", ...)
// never overlap one another nor a box of `taken` (the found zero's label):
// the first, the last and the current iterate's are always shown, the
// others left out where they would meet one already drawn.
void PlotIterationPath(const IterationPath& path, DC& dc, const PlotGeometry& g, const std::vector<Rect>& taken = {});

// The cobweb picture of a fix-point iteration: y = t, y = g(t) and the path
// (t0, t0) -> (t0, t1) -> (t1, t1) -> (t1, t2) ... in `client`.
void DrawCobweb(const IterationPath& path, DC& dc, const Rect& client);
// The square range the cobweb shows: all iterates with a margin.
void CobwebRange(const IterationPath& path, double& lo, double& hi);

}  // namespace kurvelon
