// Curves drawn on the graph for teaching: each sample of f as a dot, and the
// error of the difference derivative (difference - exact) with its legend.
#pragma once
#include <string>

#include "app/graph.h"
#include "engine/differror.h"

namespace kurvelon {

inline constexpr Rgb kErrorColour{160, 0, 160};

// A dot at every sample of f inside the y band.
void PlotSamples(const GraphScene& scene, DC& dc, const PlotGeometry& g);

// The error curve is drawn magnified by a power of ten, so that its largest
// magnitude fills up to about 40 % of the y axis; 1 when it fits already.
double ErrorMagnification(double largest, double y_range);
// The legend's two lines: what is shown, then its largest magnitude and the
// order the method should show.
std::string ErrorLegendLine1(const DifferenceError& e, double magnification);
std::string ErrorLegendLine2(const DifferenceError& e);
// The curve and its legend in the right half of the top margin; nothing
// unless the map holds a keypad function.
void PlotDifferenceError(const GraphScene& scene, DC& dc, const PlotGeometry& g, int width);

}  // namespace kurvelon
