// Value/derivative pairs: forward-mode automatic differentiation of keypad
// functions. Where a result has no finite value the arithmetic returns the
// undefined marker +/-UNDEFINED_LIMIT instead of failing. Undefined stays
// undefined: an operation on a marker gives the marker, one on not-a-number
// gives not-a-number.
#pragma once

namespace kurvelon {

constexpr double UNDEFINED_LIMIT = 1e100;
constexpr double NEAR_ZERO = 1e-9;
constexpr double LOG_FLOOR = 1e-15;

// True when v counts as undefined everywhere in the program: at or beyond
// +/-1e100, or not a number.
bool IsUndefined(double v);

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

FnDeriv operator+(const FnDeriv& x, const FnDeriv& y);
FnDeriv operator-(const FnDeriv& x, const FnDeriv& y);
FnDeriv operator*(const FnDeriv& x, const FnDeriv& y);
FnDeriv operator/(const FnDeriv& x, const FnDeriv& y);
FnDeriv operator^(const FnDeriv& x, const FnDeriv& y);  // exponentiation

FnDeriv Sin(const FnDeriv& x);
FnDeriv Cos(const FnDeriv& x);
FnDeriv Tan(const FnDeriv& x);
FnDeriv Arcsin(const FnDeriv& x);
FnDeriv Arccos(const FnDeriv& x);
FnDeriv Arctan(const FnDeriv& x);
FnDeriv Log(const FnDeriv& x);  // base 10
FnDeriv Ln(const FnDeriv& x);

}  // namespace kurvelon
