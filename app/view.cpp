#include "app/view.h"

#include <cmath>

namespace kurvelon {

namespace {

// lo ... hi scaled by `factor` about `at`; false when the result has no
// finite positive width (then nothing changes).
bool ScaleAbout(double& lo, double& hi, double at, double factor) {
    const double new_lo = at - (at - lo) * factor;
    const double new_hi = at + (hi - at) * factor;
    const double width = new_hi - new_lo;
    if (!(width > 0) || !std::isfinite(width) || width < 1e-12 * std::fabs(at)) return false;
    lo = new_lo;
    hi = new_hi;
    return true;
}

}  // namespace

void PlotView::ZoomAbout(const ViewRange& limits, double t, double y, int steps, bool zoom_t, bool zoom_y) {
    if (steps == 0 || !std::isfinite(t) || !std::isfinite(y)) return;
    ViewRange r = Drawn(limits);
    const double factor = std::pow(kZoomPerStep, steps);
    if (zoom_t) ScaleAbout(r.min_t, r.max_t, t, factor);
    if (zoom_y) ScaleAbout(r.min_y, r.max_y, y, factor);
    range_ = r;
}

void PlotView::PanFrom(const ViewRange& from, double dt, double dy) {
    if (!std::isfinite(dt) || !std::isfinite(dy)) return;
    range_ = ViewRange{from.min_t + dt, from.max_t + dt, from.min_y + dy, from.max_y + dy};
}

}  // namespace kurvelon
