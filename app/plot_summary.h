// What assistive technology is told of a plot, Qt-free: a name, a
// description of what the picture shows (ranges, curves, zeros, marks,
// tangent, the keyboard cursor) and the value under the keyboard cursor,
// made from the same state the picture is drawn from, so that a student who
// cannot see the curve hears what the picture shows.
#pragma once
#include <optional>
#include <string>

#include "app/errorstudy_plot.h"
#include "app/fourier_plot.h"
#include "app/graph.h"
#include "app/iterpath.h"
#include "toolkit/accessible.h"

namespace kurvelon {

// The value in words reads "t = 1, f(t) = -1"; the number is the y.
using PlotSummary = AccessibleSummary;

// The keyboard cursor: the curve it is on and its point.
struct CursorReading {
    Curve curve = Curve::Function;
    Point at;
};

// The main window's plot as drawn with `drawn`'s ranges. `bisection_start`
// is the first point of a bisection waiting for its second.
PlotSummary SummarizeGraph(const GraphScene& scene, const PlotGeometry& drawn,
                           const std::optional<CursorReading>& cursor, const Point* bisection_start = nullptr);
// The cobweb of a fix-point search (none: an empty cobweb).
PlotSummary SummarizeCobweb(const IterationPath* path);
// The Fourier window's picture as drawn.
PlotSummary SummarizeFourier(const FourierView& drawn);
// The error against step size: its heading and each method's legend line,
// the measured slope and the lowest error, as the window draws them.
PlotSummary SummarizeStepStudy(const StepStudy& study);

// How a curve is spoken of: "f(t)", "f'(t)", "the integral".
const char* CurveName(Curve curve);

}  // namespace kurvelon
