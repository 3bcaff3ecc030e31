// Points and the owning point array.
#include "engine/point.h"

#include <cstdint>
#include <cstring>

#include "expr/cformat.h"

namespace kurvelon {

std::string TPoint::printOn() const {
    return "(" + cformat("%g", X) + "," + cformat("%g", Y) + ")";
}

TPointArray::TPointArray(int upper, int lower, unsigned delta)
    : upper_(upper), lower_(lower), delta_(delta) {}

void TPointArray::add(const TPoint& p) {
    // The slot after the last point; the array grows by whole steps of delta
    // slots when it lies beyond the upper bound.
    const long long slot = static_cast<long long>(lower_) + static_cast<long long>(points_.size());
    if (slot > upper_) {
        if (delta_ == 0)
            upper_ = static_cast<int>(slot);
        else
            while (slot > upper_) upper_ += static_cast<int>(delta_);
    }
    points_.push_back(p);
}

void TPointArray::flush() { points_.clear(); }

namespace {

void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put_double(std::string& out, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

double get_double(const std::string& in, std::size_t pos) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

// The count field is 16 bits wide: a count of 65536 points or more is written
// truncated to its low 16 bits, while every point is still written, so that
// files stay readable by readers of the 16-bit format. Such a body does not
// read back whole.
std::string TPointArray::write() const {
    std::string out;
    out.reserve(2 + 16 * points_.size());
    put_u16(out, static_cast<std::uint16_t>(points_.size() & 0xFFFF));
    for (const TPoint& p : points_) {
        put_double(out, p.X);
        put_double(out, p.Y);
    }
    return out;
}

bool TPointArray::read(const std::string& body) {
    if (body.size() < 2) return false;
    const std::size_t n = static_cast<unsigned char>(body[0]) |
                          (static_cast<std::size_t>(static_cast<unsigned char>(body[1])) << 8);
    if (body.size() < 2 + 16 * n) return false;
    for (std::size_t k = 0; k < n; ++k) {
        TPoint p(0.0, 0.0);
        p.X = get_double(body, 2 + 16 * k);
        p.Y = get_double(body, 10 + 16 * k);
        add(p);
    }
    return true;
}

}  // namespace kurvelon
