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

void PlotDrag::Begin(int x, int y, const ViewRange& from, double t_scale, double y_scale) {
    active_ = true;
    x_ = x;
    y_ = y;
    from_ = from;
    t_scale_ = t_scale;
    y_scale_ = y_scale;
}

void PlotDrag::MoveTo(PlotView& view, int x, int y) const {
    if (!active_) return;
    // Screen y grows downwards: a drag down shows higher values.
    const double dt = t_scale_ != 0 ? -(x - x_) / t_scale_ : 0.0;
    const double dy = y_scale_ != 0 ? (y - y_) / y_scale_ : 0.0;
    view.PanFrom(from_, dt, dy);
}

void PlotView::PanFrom(const ViewRange& from, double dt, double dy) {
    if (!std::isfinite(dt) || !std::isfinite(dy)) return;
    range_ = ViewRange{from.min_t + dt, from.max_t + dt, from.min_y + dy, from.max_y + dy};
}

}  // namespace kurvelon
