// Rectangles in device pixels, as the windows and drawing contexts use them:
// origin at the top-left corner, right and bottom exclusive (a client area
// of 640 x 480 is {0, 0, 640, 480}). Qt-free.
#pragma once

namespace kurvelon {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

}  // namespace kurvelon
