#include "app/placement.h"

#include <algorithm>

namespace kurvelon {

Rect KeepInside(const Rect& frame, const Rect& area) {
    const int w = std::min(frame.Width(), area.Width());
    const int h = std::min(frame.Height(), area.Height());
    const int x = std::clamp(frame.left, area.left, area.right - w);
    const int y = std::clamp(frame.top, area.top, area.bottom - h);
    return {x, y, x + w, y + h};
}

Rect PlaceBeside(const Rect& main, int w, int h, const Rect& area) {
    int x = main.right;
    if (x + w > area.right && main.left - w >= area.left) x = main.left - w;
    return KeepInside({x, main.top, x + w, main.top + h}, area);
}

}  // namespace kurvelon
