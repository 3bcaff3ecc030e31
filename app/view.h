// The view of a plot: the range a picture is drawn with, which the mouse
// zooms and pans without touching the axis limits the Setup commands set.
// No view means the picture is drawn with the limits themselves.
#pragma once
#include <optional>

namespace kurvelon {

struct ViewRange {
    double min_t = 0, max_t = 0, min_y = 0, max_y = 0;
    bool operator==(const ViewRange&) const = default;
};

// Zoom factor of one wheel notch (a notch away from the user zooms in).
inline constexpr double kZoomPerStep = 0.8;

class PlotView {
public:
    bool Active() const { return range_.has_value(); }
    // The range to draw with: the view, or `limits` when there is none.
    ViewRange Drawn(const ViewRange& limits) const { return range_ ? *range_ : limits; }
    const std::optional<ViewRange>& Range() const { return range_; }

    // Zooms about (t, y) by `steps` wheel notches, starting from what is
    // drawn now; `zoom_t` / `zoom_y` choose the axes. A zoom that would leave
    // a range without a finite positive width is not made.
    void ZoomAbout(const ViewRange& limits, double t, double y, int steps, bool zoom_t, bool zoom_y);
    // Moves the drawn range by (dt, dy), starting from `from`.
    void PanFrom(const ViewRange& from, double dt, double dy);
    void Reset() { range_.reset(); }

private:
    std::optional<ViewRange> range_;
};

// Dragging a picture with the mouse: from the range drawn when the button
// went down, the pointer's way moves the view, at the picture's pixels per
// unit then. A scale of 0 keeps that axis where it is.
class PlotDrag {
public:
    void Begin(int x, int y, const ViewRange& from, double t_scale, double y_scale);
    void End() { active_ = false; }
    bool Active() const { return active_; }
    // Pans `view` for the pointer now at (x, y).
    void MoveTo(PlotView& view, int x, int y) const;

private:
    bool active_ = false;
    int x_ = 0, y_ = 0;
    ViewRange from_;
    double t_scale_ = 1, y_scale_ = 0;
};

}  // namespace kurvelon
