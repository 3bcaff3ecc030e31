// The error against the step size, Qt-free: for the current keypad function
// at one t, the forward and central differences and the trapezoidal and
// Simpson integrals from the integral's initial t, |error| against h on
// log-log axes, the measured slopes in the legend, down to the rounding
// floor. The window of the same name paints it.
#pragma once
#include <optional>
#include <string>

#include "expr/tr.h"
#include "engine/errorstudy.h"
#include "toolkit/dc.h"
#include "toolkit/geometry.h"

namespace kurvelon {

class SampledFunction;

inline constexpr int kStudyWidth = 640;
inline constexpr int kStudyHeight = 480;

// Where the t studied came from, as the picture says.
enum class StudyPoint { Cursor, Click, Middle };

struct StepStudy {
    std::string function;  // the function's label, "f(t)=..."; empty without a keypad function
    double t = 0.0;
    StudyPoint from = StudyPoint::Middle;
    double initial_t = 0.0;                // the integral's
    std::optional<ErrorStudy> derivative;  // forward (0), central (1)
    std::optional<ErrorStudy> integral;    // trapezoidal (0), Simpson (1); none at t = initial t
};

// Both studies of the map's keypad function at t.
StepStudy StudyStepSizes(const SampledFunction& map, double t, StudyPoint from, double initial_t);

// The four series: 0 forward, 1 central, 2 trapezoidal, 3 Simpson.
inline constexpr int kStudySeries = 4;
Rgb StudyColour(int series);
// The study and the row set of one series; nullptr where there is none.
const ErrorStudy* StudyOf(const StepStudy& s, int series);
// The heading: "f(t)=sin(t) at t = 0.5 (the plot's cursor), integrals from 0".
std::string StudyHeading(const StepStudy& s);
// What the window shows instead of a study when there is no keypad function.
inline constexpr const char* kStudyNeedsKeypad =
    N_("The error against step size needs a keypad function: Setup > Function > General.");
// A series' legend: its name and measured slope, and its floor ("forward
// difference: slope 1.00, lowest 1.2e-08 at h = 1.6e-08"), or why it has
// none.
std::string StudyLegend(const StepStudy& s, int series);

// The log-log plot's frame in `client` and its decades.
struct StudyGeometry {
    int px1 = 0, px2 = 0, py1 = 0, py2 = 0;
    int h_lo = 0, h_hi = 0;  // log10 h at the left and right edges
    int e_lo = 0, e_hi = 0;  // log10 |error| at the bottom and top edges
};
StudyGeometry StudyGeometryOf(const StepStudy& s, const Rect& client, int line_height);

void PaintStepStudy(const StepStudy& s, DC& dc, const Rect& client);

}  // namespace kurvelon
