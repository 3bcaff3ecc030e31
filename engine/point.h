// Points (t, y) and the owning, growable point array.
#pragma once
#include <cstddef>
#include <vector>

namespace kurvelon {

struct TPoint {
    double X = 0.0;
    double Y = 0.0;
    TPoint() = default;
    TPoint(double x, double y) : X(x), Y(y) {}
    // Exact comparison, without tolerance.
    bool operator==(const TPoint& o) const { return X == o.X && Y == o.Y; }
};

// Ordered array of points, stored with amortised growth, so a million
// additions do not reallocate a million times.
class TPointArray {
public:
    void add(const TPoint& p) { points_.push_back(p); }
    std::size_t getItemsInContainer() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    void flush() { points_.clear(); }  // removes every point

    const TPoint& operator[](std::size_t i) const { return points_[i]; }
    TPoint& operator[](std::size_t i) { return points_[i]; }
    const TPoint& back() const { return points_.back(); }
    auto begin() const { return points_.begin(); }
    auto end() const { return points_.end(); }
    void reserve(std::size_t n) { points_.reserve(n); }

private:
    std::vector<TPoint> points_;
};

}  // namespace kurvelon
