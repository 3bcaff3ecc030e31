// Rectangles in device pixels, as the windows and drawing contexts use them:
// origin at the top-left corner, right and bottom exclusive (a client area
// of 640 x 480 is {0, 0, 640, 480}). Qt-free.
#pragma once
#include <algorithm>

namespace kurvelon {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Liang-Barsky: clips the segment (x1, y1)-(x2, y2) to the box [xlo, xhi] x
// [ylo, yhi]; false when nothing of it lies inside.
inline bool ClipSegmentToBox(double& x1, double& y1, double& x2, double& y2, double xlo, double ylo, double xhi,
                             double yhi) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xlo, xhi - x1, y1 - ylo, yhi - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

}  // namespace kurvelon
