// Curves drawn on the graph for teaching: each sample of f as a dot, and the
// error of the difference derivative (difference - exact) with its legend.
#pragma once
#include <string>

#include "app/graph.h"
#include "engine/differror.h"

namespace kurvelon {

inline constexpr Rgb kErrorColour{160, 0, 160};
// The function itself, light beside the samples' blue.
inline constexpr Rgb kTrueCurveColour{150, 190, 255};

// The keypad function itself, one value per pixel column across the samples'
// t range, in a thin light line (drawn under the sampled curves); nothing
// for other functions.
void PlotTrueCurve(const GraphScene& scene, DC& dc, const PlotGeometry& g);
// A dot at every sample of f inside the y band.
void PlotSamples(const GraphScene& scene, DC& dc, const PlotGeometry& g);

// The error curve has an axis of its own at the plot's right edge, from -A
// to A: A the smallest 1, 2 or 5 times a power of ten not below the largest
// magnitude (1 when that is 0 or not a number), so that the curve shows
// whatever the y range.
double ErrorAxisLimit(double largest);
// The legend's two lines: what is shown, then its largest magnitude and what
// halving the interval was measured to do to it, with the method's order
// only when the measured ratio is within 5 % of 2^order.
std::string ErrorLegendLine1(const DifferenceError& e);
std::string ErrorLegendLine2(const DifferenceError& e);
// The curve on its right-hand axis, both in the error's colour, and its
// legend in the right half of the top margin; nothing unless the map holds
// a keypad function.
void PlotDifferenceError(const GraphScene& scene, DC& dc, const PlotGeometry& g, int width);

}  // namespace kurvelon
