/*
 * Picks a window's side by width alone, then passes the candidate through one clamping step that
 * settles height and vertical position.
 */
#include "app/placement.h"

#include <algorithm>

namespace kurvelon {

Rect KeepInside(const Rect& frame, const Rect& area) {
    if (area.Width() <= 0 || area.Height() <= 0) return frame;
    const int w = std::min(frame.Width(), area.Width());
    const int h = std::min(frame.Height(), area.Height());
    // The sizes are cut first because std::clamp needs low <= high; left 900, w 300 in 0..1000
    // gives 700.
    const int x = std::clamp(frame.left, area.left, area.right - w);
    const int y = std::clamp(frame.top, area.top, area.bottom - h);
    return {x, y, x + w, y + h};
}

Rect PlaceBeside(const Rect& main, int w, int h, const Rect& area, int below) {
    if (main.right + w <= area.right) return KeepInside({main.right, main.top, main.right + w, main.top + h}, area);
    if (main.left - w >= area.left) return KeepInside({main.left - w, main.top, main.left, main.top + h}, area);
    // KeepInside still raises this top if h does not fit beneath it.
    const int top = std::max(main.top, below);
    return KeepInside({area.right - w, top, area.right, top + h}, area);
}

}  // namespace kurvelon
