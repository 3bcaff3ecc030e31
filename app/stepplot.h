// The size of a zero search's steps against the step number, for the
// iteration table's second tab: log10|t_k - t_(k-1)| against k, a straight
// line for linear convergence (its slope the log of the rate), a line
// bending ever steeper down for a higher order.
#pragma once
#include "engine/convergence.h"
#include "expr/tr.h"
#include "toolkit/dc.h"
#include "toolkit/geometry.h"

namespace kurvelon {

inline constexpr const char* kStepPlotTitle = N_("log10|step| against k");
inline constexpr const char* kStepPlotEmpty = N_("No steps to plot");

// The points drawn: (k, log10 of the step), for each iterate with a step
// that is not zero, k from 1.
struct StepPoint {
    int k;
    double log_step;
};
std::vector<StepPoint> StepPoints(const Convergence& c);

// The picture in `client`: axes with k across and log10|step| up (the
// range rounded out to whole powers of ten), the points joined by lines
// (broken where a step was zero) and marked.
void DrawStepPlot(const Convergence& c, DC& dc, const Rect& client);

}  // namespace kurvelon
