#include "expr/fderiv.h"

#include <cmath>
#include <limits>

namespace kurvelon {
namespace {

constexpr double U = UNDEFINED_LIMIT;
// From this magnitude on the trigonometric functions have lost every digit
// of the argument's phase; the program treats them as failing there.
constexpr double TRIG_LIMIT = 9007199254740992.0;  // 2^53
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Zero and NaN both take the positive marker, because neither compares below zero.
double SignMarker(double z) { return z < 0 ? -U : U; }

bool TrigFails(double a) { return std::isnan(a) || std::fabs(a) >= TRIG_LIMIT; }
double SafeSin(double a) { return TrigFails(a) ? NaN : std::sin(a); }
double SafeCos(double a) { return TrigFails(a) ? NaN : std::cos(a); }
double SafeTan(double a) { return TrigFails(a) ? NaN : std::tan(a); }

// What is computed from an undefined value is undefined, whatever the
// arithmetic makes of it (1e100 * 0 is 0, arctan 1e100 is pi/2, a marker
// halved looks defined, pow(nan, 0) is 1). Not-a-number stays itself, as the
// zero finders stop on it; a marker gives the marker again, with the sign of
// what was computed. An undefined derivative of a defined value makes only
// the derivative undefined.
struct Operands {
    bool nan_value = false, marker_value = false, nan_slope = false, marker_slope = false;
    void Add(const FnDeriv& x) {
        nan_value |= std::isnan(x.u);
        marker_value |= std::fabs(x.u) >= U;
        nan_slope |= std::isnan(x.du);
        marker_slope |= std::fabs(x.du) >= U;
    }
};
FnDeriv Marked(const FnDeriv& r, const Operands& in) {
    if (in.nan_value) return FnDeriv(NaN, NaN, r.anumber);
    if (in.marker_value) return FnDeriv(SignMarker(r.u), SignMarker(r.du), r.anumber);
    if (in.nan_slope) return FnDeriv(r.u, NaN, r.anumber);
    if (in.marker_slope) return FnDeriv(r.u, SignMarker(r.du), r.anumber);
    return r;
}
// False for a marker and for not-a-number alike: the one test on the way of
// every ordinary operation.
bool Defined(const FnDeriv& x) { return std::fabs(x.u) < U && std::fabs(x.du) < U; }

FnDeriv Propagate(const FnDeriv& r, const FnDeriv& x) {
    if (Defined(x)) return r;
    Operands in;
    in.Add(x);
    return Marked(r, in);
}
FnDeriv Propagate(const FnDeriv& r, const FnDeriv& x, const FnDeriv& y) {
    if (Defined(x) && Defined(y)) return r;
    Operands in;
    in.Add(x);
    in.Add(y);
    return Marked(r, in);
}

// The arithmetic itself; the public operations add the marker rule.

FnDeriv Divide(const FnDeriv& x, const FnDeriv& y) {
    const double u = x.u, du = x.du, v = y.u, dv = y.du;
    if (std::fabs(v) > NEAR_ZERO) return FnDeriv(u / v, (du * v - u * dv) / (v * v), x.anumber);
    return FnDeriv(SignMarker(u * v), SignMarker(du * v - u * dv), x.anumber);
}

FnDeriv Power(const FnDeriv& x, const FnDeriv& y) {
    const double u = x.u, du = x.du, v = y.u, dv = y.du;
    const double p = std::pow(u, v);
    // A constant exponent takes the power rule, which also serves negative
    // bases; only a variable exponent needs ln(u).
    if (dv == 0) return FnDeriv(p, du * v * std::pow(u, v - 1), x.anumber);
    return FnDeriv(p, (du * v / u + std::log(u) * dv) * p, x.anumber);
}

FnDeriv TanOf(const FnDeriv& x) {
    const double c = SafeCos(x.u);
    const double c2 = c * c;
    if (c2 > NEAR_ZERO) return FnDeriv(SafeTan(x.u), x.du / c2, x.anumber);
    return FnDeriv(SignMarker(SafeTan(x.u)), SignMarker(x.du), x.anumber);
}

FnDeriv ArcsinOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    const double w = 1 - u * u;
    if (w > NEAR_ZERO) return FnDeriv(std::asin(u), du / std::sqrt(w), x.anumber);
    // +-1 count as outside the domain, like everything beyond them.
    if (w <= 0) return FnDeriv(u > 0 ? U : -U, SignMarker(du), x.anumber);
    return FnDeriv(std::asin(u), SignMarker(du), x.anumber);
}

FnDeriv ArccosOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    const double w = 1 - u * u;
    if (w > NEAR_ZERO) return FnDeriv(std::acos(u), -du / std::sqrt(w), x.anumber);
    const double dmark = du < 0 ? U : -U;
    if (w <= 0) return FnDeriv(u < 0 ? U : -U, dmark, x.anumber);
    return FnDeriv(std::acos(u), dmark, x.anumber);
}

FnDeriv LogOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    if (u > NEAR_ZERO) return FnDeriv(std::log10(u), du / (std::log(10.0) * u), x.anumber);
    if (u >= LOG_FLOOR) return FnDeriv(std::log10(u), SignMarker(du * u), x.anumber);
    return FnDeriv(-U, SignMarker(du * u), x.anumber);
}

FnDeriv LnOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    if (u > NEAR_ZERO) return FnDeriv(std::log(u), du / u, x.anumber);
    if (u >= LOG_FLOOR) return FnDeriv(std::log(u), SignMarker(du * u), x.anumber);
    return FnDeriv(-U, SignMarker(du * u), x.anumber);
}

}  // namespace

// NaN needs its own test, since it fails both comparisons.
bool IsUndefined(double v) { return v >= U || v <= -U || std::isnan(v); }

FnDeriv operator+(const FnDeriv& x, const FnDeriv& y) {
    return Propagate(FnDeriv(x.u + y.u, x.du + y.du, x.anumber), x, y);
}

FnDeriv operator-(const FnDeriv& x, const FnDeriv& y) {
    return Propagate(FnDeriv(x.u - y.u, x.du - y.du, x.anumber), x, y);
}

FnDeriv operator*(const FnDeriv& x, const FnDeriv& y) {
    return Propagate(FnDeriv(x.u * y.u, y.u * x.du + x.u * y.du, x.anumber), x, y);
}

FnDeriv operator/(const FnDeriv& x, const FnDeriv& y) { return Propagate(Divide(x, y), x, y); }

FnDeriv operator^(const FnDeriv& x, const FnDeriv& y) { return Propagate(Power(x, y), x, y); }

FnDeriv Sin(const FnDeriv& x) {
    return Propagate(FnDeriv(SafeSin(x.u), x.du * SafeCos(x.u), x.anumber), x);
}

FnDeriv Cos(const FnDeriv& x) {
    return Propagate(FnDeriv(SafeCos(x.u), -x.du * SafeSin(x.u), x.anumber), x);
}

FnDeriv Tan(const FnDeriv& x) { return Propagate(TanOf(x), x); }
FnDeriv Arcsin(const FnDeriv& x) { return Propagate(ArcsinOf(x), x); }
FnDeriv Arccos(const FnDeriv& x) { return Propagate(ArccosOf(x), x); }

FnDeriv Arctan(const FnDeriv& x) {
    return Propagate(FnDeriv(std::atan(x.u), x.du / (x.u * x.u + 1), x.anumber), x);
}

FnDeriv Log(const FnDeriv& x) { return Propagate(LogOf(x), x); }
FnDeriv Ln(const FnDeriv& x) { return Propagate(LnOf(x), x); }

}  // namespace kurvelon
