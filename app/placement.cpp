/*
 * Works out where windows open, by rectangle arithmetic alone and with no state. PlaceBeside picks
 * one of three candidate positions and hands it to KeepInside, which has the last word on size and
 * position. RestoredFrame clamps by itself, in 64 bits, as saved numbers may be far outside the
 * int range.
 */
#include "app/placement.h"

#include <algorithm>

namespace kurvelon {

Rect KeepInside(const Rect& frame, const Rect& area) {
    if (area.Width() <= 0 || area.Height() <= 0) return frame;
    // Cutting the size first keeps area.right - w at or above area.left, the ordered bounds
    // std::clamp requires. In an area 0 to 1000, a frame 900 to 1100 moves to 800 to 1000.
    const int w = std::min(frame.Width(), area.Width());
    const int h = std::min(frame.Height(), area.Height());
    const int x = std::clamp(frame.left, area.left, area.right - w);
    const int y = std::clamp(frame.top, area.top, area.bottom - h);
    return {x, y, x + w, y + h};
}

Rect PlaceBeside(const Rect& main, int w, int h, const Rect& area, int below) {
    if (main.right + w <= area.right) return KeepInside({main.right, main.top, main.right + w, main.top + h}, area);
    if (main.left - w >= area.left) return KeepInside({main.left - w, main.top, main.left, main.top + h}, area);
    const int top = std::max(main.top, below);
    return KeepInside({area.right - w, top, area.right, top + h}, area);
}

Rect RestoredFrame(long long x, long long y, long long w, long long h, int chromeW, int chromeH, const Rect& area) {
    // No sum below overflows: every term is first brought into the int range.
    constexpr long long kFar = 1 << 20;
    const long long cw = std::max(chromeW, 0), ch = std::max(chromeH, 0);
    long long left = area.left, top = area.top, right = area.right, bottom = area.bottom;
    if (area.Width() <= 0 || area.Height() <= 0) {
        left = top = -kFar;
        right = bottom = kFar;
    }
    // The client gives way, not the chrome: w 990 plus cw 20 in a 1000 wide area yields 1000,
    // leaving 980.
    const long long fw = std::min(std::clamp(w, 0LL, kFar) + cw, right - left);
    const long long fh = std::min(std::clamp(h, 0LL, kFar) + ch, bottom - top);
    const long long fx = std::clamp(x, left, right - fw);
    const long long fy = std::clamp(y, top, bottom - fh);
    return {static_cast<int>(fx), static_cast<int>(fy), static_cast<int>(fx + fw), static_cast<int>(fy + fh)};
}

}  // namespace kurvelon
