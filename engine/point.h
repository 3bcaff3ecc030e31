// Points (t, y) of a curve, and lists of them.
#pragma once
#include <vector>

namespace kurvelon {

struct Point {
    double t = 0.0;
    double y = 0.0;
    Point() = default;
    Point(double t_, double y_) : t(t_), y(y_) {}
    // Exact comparison, without tolerance.
    bool operator==(const Point& o) const { return t == o.t && y == o.y; }
};

using PointList = std::vector<Point>;

}  // namespace kurvelon
