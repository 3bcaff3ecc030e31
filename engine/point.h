// Points (t, y) and the owning, growable point array.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace kurvelon {

struct TPoint {
    double X = 0.0;
    double Y = 0.0;
    TPoint() = default;
    TPoint(double x, double y) : X(x), Y(y) {}
    // Exact comparison, without tolerance.
    bool operator==(const TPoint& o) const { return X == o.X && Y == o.Y; }
    static constexpr int isA() { return 256; }
    static const char* nameOf() { return "TPoint"; }
    static constexpr unsigned hashValue() { return 0; }
    // "(X,Y)" with six significant digits, e.g. "(1.5,-2)".
    std::string printOn() const;
};

// Ordered array of points with slot bookkeeping: slots lower..upper, growing
// by `delta` slots when an addition finds no free slot. The points themselves are stored with amortised growth, so a million
// additions do not reallocate a million times.
class TPointArray {
public:
    TPointArray(int upper = 50, int lower = 0, unsigned delta = 50);

    void add(const TPoint& p);
    std::size_t getItemsInContainer() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    void flush();  // removes every point

    int lowerBound() const { return lower_; }
    int upperBound() const { return upper_; }

    const TPoint& operator[](std::size_t i) const { return points_[i]; }
    TPoint& operator[](std::size_t i) { return points_[i]; }
    const TPoint& back() const { return points_.back(); }
    auto begin() const { return points_.begin(); }
    auto end() const { return points_.end(); }
    void reserve(std::size_t n) { points_.reserve(n); }

    static constexpr int isA() { return 257; }
    static const char* nameOf() { return "TPointArray"; }
    static const char* streamableName() { return "TPointArray"; }
    static TPointArray build() { return TPointArray(50, 0, 50); }

    // Stream body: N as a little-endian 16-bit count, then X and Y of each
    // point as little-endian IEEE doubles.
    std::string write() const;
    // Appends the points of a body; false (nothing appended) when the body is
    // shorter than its count says.
    bool read(const std::string& body);

private:
    std::vector<TPoint> points_;
    int upper_;
    int lower_;
    unsigned delta_;
};

}  // namespace kurvelon
