// Value/derivative pairs: forward-mode automatic differentiation of keypad
// functions. Where a result has no finite value the arithmetic returns the
// undefined marker +/-UNDEFINED_LIMIT instead of failing. Undefined stays
// undefined: an operation on a marker gives the marker, one on not-a-number
// gives not-a-number.
//
// The arithmetic is defined here, inline, so that the reduction scan and the
// compiled program (expr/compiled.h) run the one definition of each
// operation, and the compiled program can inline it into its loops.
#pragma once
#include <cmath>
#include <limits>

namespace kurvelon {

constexpr double UNDEFINED_LIMIT = 1e100;
constexpr double NEAR_ZERO = 1e-9;
constexpr double LOG_FLOOR = 1e-15;

// True when v counts as undefined everywhere in the program: at or beyond
// +/-1e100, or not a number.
inline bool IsUndefined(double v) { return v >= UNDEFINED_LIMIT || v <= -UNDEFINED_LIMIT || std::isnan(v); }

struct FnDeriv {
    double u = 0.0;   // value
    double du = 0.0;  // derivative with respect to t
    int anumber = 0;  // identity of the evaluator token this pair stands for

    FnDeriv() = default;
    FnDeriv(double v, double dv, int anum) : u(v), du(dv), anumber(anum) {}
    bool operator==(const FnDeriv& o) const { return u == o.u && du == o.du && anumber == o.anumber; }
};

inline double F(const FnDeriv& x) { return x.u; }
inline double dF(const FnDeriv& x) { return x.du; }

namespace pair_arith {

constexpr double U = UNDEFINED_LIMIT;
// From this magnitude on the trigonometric functions have lost every digit
// of the argument's phase; the program treats them as failing there.
constexpr double TRIG_LIMIT = 9007199254740992.0;  // 2^53
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

inline double SignMarker(double z) { return z < 0 ? -U : U; }

inline bool TrigFails(double a) { return std::isnan(a) || std::fabs(a) >= TRIG_LIMIT; }
inline double SafeCos(double a) { return TrigFails(a) ? NaN : std::cos(a); }
inline double SafeTan(double a) { return TrigFails(a) ? NaN : std::tan(a); }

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
inline FnDeriv Marked(const FnDeriv& r, const Operands& in) {
    if (in.nan_value) return FnDeriv(NaN, NaN, r.anumber);
    if (in.marker_value) return FnDeriv(SignMarker(r.u), SignMarker(r.du), r.anumber);
    if (in.nan_slope) return FnDeriv(r.u, NaN, r.anumber);
    if (in.marker_slope) return FnDeriv(r.u, SignMarker(r.du), r.anumber);
    return r;
}
// False for a marker and for not-a-number alike: the one test on the way of
// every ordinary operation.
inline bool Defined(double u, double du) { return std::fabs(u) < U && std::fabs(du) < U; }
inline bool Defined(const FnDeriv& x) { return Defined(x.u, x.du); }

inline FnDeriv Propagate(const FnDeriv& r, const FnDeriv& x) {
    if (Defined(x)) return r;
    Operands in;
    in.Add(x);
    return Marked(r, in);
}
inline FnDeriv Propagate(const FnDeriv& r, const FnDeriv& x, const FnDeriv& y) {
    if (Defined(x) && Defined(y)) return r;
    Operands in;
    in.Add(x);
    in.Add(y);
    return Marked(r, in);
}

// The arithmetic itself; the public operations add the marker rule.

inline FnDeriv Add(const FnDeriv& x, const FnDeriv& y) { return FnDeriv(x.u + y.u, x.du + y.du, x.anumber); }
inline FnDeriv Subtract(const FnDeriv& x, const FnDeriv& y) { return FnDeriv(x.u - y.u, x.du - y.du, x.anumber); }
inline FnDeriv Multiply(const FnDeriv& x, const FnDeriv& y) {
    return FnDeriv(x.u * y.u, y.u * x.du + x.u * y.du, x.anumber);
}

inline FnDeriv Divide(const FnDeriv& x, const FnDeriv& y) {
    const double u = x.u, du = x.du, v = y.u, dv = y.du;
    if (std::fabs(v) > NEAR_ZERO) return FnDeriv(u / v, (du * v - u * dv) / (v * v), x.anumber);
    return FnDeriv(SignMarker(u * v), SignMarker(du * v - u * dv), x.anumber);
}

// The derivative of a constant power: du * v * pow(u, v - 1), in this order.
inline double PowerRuleSlope(double du, double v, double pow_u_v_minus_1) { return du * v * pow_u_v_minus_1; }

inline FnDeriv Power(const FnDeriv& x, const FnDeriv& y) {
    const double u = x.u, du = x.du, v = y.u, dv = y.du;
    const double p = std::pow(u, v);
    // A constant exponent takes the power rule, which also serves negative
    // bases; only a variable exponent needs ln(u).
    if (dv == 0) return FnDeriv(p, PowerRuleSlope(du, v, std::pow(u, v - 1)), x.anumber);
    return FnDeriv(p, (du * v / u + std::log(u) * dv) * p, x.anumber);
}

// The sine and cosine of a from one call (sincos gives the very sine and
// cosine of the two calls); not-a-number where the functions give up.
inline void SafeSinCos(double a, double& s, double& c) {
    if (TrigFails(a)) {
        s = c = NaN;
        return;
    }
    ::sincos(a, &s, &c);
}
inline FnDeriv SinOf(const FnDeriv& x) {
    double s, c;
    SafeSinCos(x.u, s, c);
    return FnDeriv(s, x.du * c, x.anumber);
}
inline FnDeriv CosOf(const FnDeriv& x) {
    double s, c;
    SafeSinCos(x.u, s, c);
    return FnDeriv(c, -x.du * s, x.anumber);
}

inline FnDeriv TanOf(const FnDeriv& x) {
    const double c = SafeCos(x.u);
    const double c2 = c * c;
    if (c2 > NEAR_ZERO) return FnDeriv(SafeTan(x.u), x.du / c2, x.anumber);
    return FnDeriv(SignMarker(SafeTan(x.u)), SignMarker(x.du), x.anumber);
}

inline FnDeriv ArcsinOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    const double w = 1 - u * u;
    if (w > NEAR_ZERO) return FnDeriv(std::asin(u), du / std::sqrt(w), x.anumber);
    // +-1 count as outside the domain, like everything beyond them.
    if (w <= 0) return FnDeriv(u > 0 ? U : -U, SignMarker(du), x.anumber);
    return FnDeriv(std::asin(u), SignMarker(du), x.anumber);
}

inline FnDeriv ArccosOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    const double w = 1 - u * u;
    if (w > NEAR_ZERO) return FnDeriv(std::acos(u), -du / std::sqrt(w), x.anumber);
    const double dmark = du < 0 ? U : -U;
    if (w <= 0) return FnDeriv(u < 0 ? U : -U, dmark, x.anumber);
    return FnDeriv(std::acos(u), dmark, x.anumber);
}

inline FnDeriv ArctanOf(const FnDeriv& x) { return FnDeriv(std::atan(x.u), x.du / (x.u * x.u + 1), x.anumber); }

inline FnDeriv LogOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    if (u > NEAR_ZERO) return FnDeriv(std::log10(u), du / (std::log(10.0) * u), x.anumber);
    if (u >= LOG_FLOOR) return FnDeriv(std::log10(u), SignMarker(du * u), x.anumber);
    return FnDeriv(-U, SignMarker(du * u), x.anumber);
}

inline FnDeriv LnOf(const FnDeriv& x) {
    const double u = x.u, du = x.du;
    if (u > NEAR_ZERO) return FnDeriv(std::log(u), du / u, x.anumber);
    if (u >= LOG_FLOOR) return FnDeriv(std::log(u), SignMarker(du * u), x.anumber);
    return FnDeriv(-U, SignMarker(du * u), x.anumber);
}

}  // namespace pair_arith

inline FnDeriv operator+(const FnDeriv& x, const FnDeriv& y) {
    return pair_arith::Propagate(pair_arith::Add(x, y), x, y);
}
inline FnDeriv operator-(const FnDeriv& x, const FnDeriv& y) {
    return pair_arith::Propagate(pair_arith::Subtract(x, y), x, y);
}
inline FnDeriv operator*(const FnDeriv& x, const FnDeriv& y) {
    return pair_arith::Propagate(pair_arith::Multiply(x, y), x, y);
}
inline FnDeriv operator/(const FnDeriv& x, const FnDeriv& y) {
    return pair_arith::Propagate(pair_arith::Divide(x, y), x, y);
}
// Exponentiation.
inline FnDeriv operator^(const FnDeriv& x, const FnDeriv& y) {
    return pair_arith::Propagate(pair_arith::Power(x, y), x, y);
}

inline FnDeriv Sin(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::SinOf(x), x); }
inline FnDeriv Cos(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::CosOf(x), x); }
inline FnDeriv Tan(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::TanOf(x), x); }
inline FnDeriv Arcsin(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::ArcsinOf(x), x); }
inline FnDeriv Arccos(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::ArccosOf(x), x); }
inline FnDeriv Arctan(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::ArctanOf(x), x); }
inline FnDeriv Log(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::LogOf(x), x); }  // base 10
inline FnDeriv Ln(const FnDeriv& x) { return pair_arith::Propagate(pair_arith::LnOf(x), x); }

}  // namespace kurvelon
