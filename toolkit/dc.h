// The drawing context the drawing routines use: device pixels, origin at the
// top-left corner, y growing downwards. Qt-free, so the drawing code and its
// tests need no GUI.
#pragma once
#include <string>
#include <vector>

#include "toolkit/geometry.h"

namespace kurvelon {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Pen {
    int width = 1;
    Rgb colour;
    bool operator==(const Pen& o) const { return width == o.width && colour == o.colour; }
};

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint& o) const { return x == o.x && y == o.y; }
};

// A line from (x1, y1) to (x2, y2).
struct PixelSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PixelSegment&) const = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

class DC {
public:
    virtual ~DC() = default;
    // Later lines and outlines use a solid pen of this width and colour.
    virtual void SelectPen(const Pen& pen) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Lines through the points in order, joined, as one stroke; the current
    // position ends at the last point. Fewer than two points draw nothing.
    virtual void Polyline(const std::vector<PixelPoint>& points) = 0;
    // Separate lines, each as MoveTo and LineTo draw it, all in one call
    // (one stroke per line, no joins); the current position stays where it
    // was.
    virtual void Lines(const std::vector<PixelSegment>& segments) = 0;
    // The ellipse inscribed in the box with corners (x1, y1) and (x2, y2),
    // outlined with the pen and filled white.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual TextSize GetTextExtent(const std::string& text) = 0;
    // Later drawing shows only inside `clip` (left/top inclusive,
    // right/bottom exclusive), until ClearClip.
    virtual void SetClip(const Rect& clip) = 0;
    virtual void ClearClip() = 0;
};

}  // namespace kurvelon
