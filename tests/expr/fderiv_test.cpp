/*
 * Checks arithmetic that carries a value u and its derivative du through operators and elementary
 * functions together. Most expectations sit in three tables that share one test body, which
 * evaluates a row's expression and compares both halves exactly. Separate tests cover the bits of
 * sine and cosine, poles, the number an operand carries, and the limit at which a value counts as
 * undefined. Two kinds of bad result are kept apart throughout: a signed marker of magnitude
 * 1e100, and not-a-number.
 */
#include "expr/fderiv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "expr/cformat.h"

namespace kurvelon {
namespace {

// The marker for an undefined result. Its sign is part of the expectation, so U and -U are
// different answers, and larger magnitudes count as undefined as well.
constexpr double U = 1e100;
const double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// Equal as the program sees it: the same double, or both not-a-number.
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The variable itself: its slope is 1, so du of an expression built from it is the derivative at
// t. T(2) * T(2) gives 1*2 + 2*1 = 4.
FnDeriv T(double t) { return FnDeriv(t, 1, 0); }
// A constant has slope 0, so it adds nothing to a derivative except through the rule of the
// operator.
FnDeriv C(double c) { return FnDeriv(c, 0, 0); }
// An inner function with a freely chosen value and slope. This brings out the chain rule and the
// sign of a marker: Tan(P(0, 2)) must give du = 2, because the slope of tan at 0 is 1.
FnDeriv P(double u, double du) { return FnDeriv(u, du, 0); }

// One row: an expression and the exact pair it must give. The expression is a callable, so it runs
// inside the test body and not while the table is being built. The text in what identifies the row
// in a failure message, since the generated test names carry only an index.
struct PairCase {
    const char* what;
    std::function<FnDeriv()> op;
    double u;
    double du;
};

// Holds no state. It exists so that several tables can be instantiated over the same test body.
class FnDerivTable : public ::testing::TestWithParam<PairCase> {};

TEST_P(FnDerivTable, ValueAndDerivative) {
    const PairCase& c = GetParam();
    // Evaluated once, so u and du are judged from the same result.
    const FnDeriv r = c.op();
    // There is no tolerance, so expected values must be written with operations that round as the
    // library's do. Seventeen digits are enough to tell two neighbouring doubles apart in the
    // message. A wrong u does not stop the check of du below.
    EXPECT_TRUE(Same(r.u, c.u)) << c.what << ": u = " << cformat("%.17g", r.u) << ", expected "
                                << cformat("%.17g", c.u);
    EXPECT_TRUE(Same(r.du, c.du)) << c.what << ": du = " << cformat("%.17g", r.du) << ", expected "
                                  << cformat("%.17g", c.du);
}

// The first rows follow the textbook rules: t^3 at 2 gives 3 * 2^2 = 12, and t^t at 1 gives 1 *
// (ln 1 + 1) = 1. The divisor rows fix the guard: 1e-9 itself still gives markers, 1.5e-9 is
// divided normally. There the derivative is spelled out as the full quotient rule, because a
// shortened -1/t^2 could round differently. A guarded derivative takes its sign from the
// numerator: 0*0 - 1*1 = -1 gives -U, and 0*0 - (-1)*1 = 1 gives U.
const PairCase kBinaryCases[] = {
    {"t*t at 2", [] { return T(2) * T(2); }, 4, 4},
    {"t^3 at 2", [] { return T(2) ^ C(3); }, 8, 12},
    {"2^t at 3", [] { return C(2) ^ T(3); }, 8, 8 * std::log(2.0)},
    {"t^t at 1", [] { return T(1) ^ T(1); }, 1, 1},
    {"(-2)^3 takes the power rule", [] { return P(-2, 1) ^ C(3); }, -8, 12},
    {"0^0 (power rule meets 0 * pow(0, -1))", [] { return C(0) ^ C(0); }, 1, NaN},
    {"(-8)^(1/3)", [] { return C(-8) ^ C(1.0 / 3.0); }, NaN, NaN},
    {"1/t at 0: derivative marker of 0*0-1*1", [] { return C(1) / T(0); }, U, -U},
    {"(-1)/t at 0: -0 is not below 0", [] { return C(-1) / T(0); }, U, U},
    {"1/t at 1e-10 is guarded", [] { return C(1) / T(1e-10); }, U, -U},
    {"1/t at exactly 1e-9 is guarded", [] { return C(1) / T(1e-9); }, U, -U},
    {"1/t just above the guard", [] { return C(1) / T(1.5e-9); }, 1 / 1.5e-9,
     (0 * 1.5e-9 - 1 * 1.0) / (1.5e-9 * 1.5e-9)},
    {"t/2", [] { return T(3) / C(2); }, 1.5, 0.5},
    {"division by not-a-number", [] { return C(1) / C(NaN); }, NaN, NaN},
    {"x+y", [] { return P(1, 2) + P(3, 4); }, 4, 6},
    {"x-y", [] { return P(1, 2) - P(3, 5); }, -2, -3},
};
// Each row becomes a test of its own, numbered by its place in the array, so inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Binary, FnDerivTable, ::testing::ValuesIn(kBinaryCases));

// Near an edge the value and the slope can part: arcsin at 1 - 1e-10 keeps its real value while du
// is already a marker, and log does the same at 1e-12. Arccos has a negative slope, so a rising
// argument gives -U and a falling one U. Where log or ln has no value, du is -U just when u times
// du is below 0: ln at 0 with slope -1 yields -0, which is not below 0, hence U. From 2^53 on sine
// and cosine give not-a-number, yet 1e100 still gives the marker.
const PairCase kFunctionCases[] = {
    {"tan at pi/2", [] { return Tan(P(kPi / 2, 1)); }, U, U},
    {"tan at pi/2, falling argument", [] { return Tan(P(kPi / 2, -3)); }, U, -U},
    {"tan at 0", [] { return Tan(P(0, 2)); }, 0, 2},
    {"tan of the marker 1e100", [] { return Tan(P(1e100, -1)); }, U, -U},
    {"arcsin at 1", [] { return Arcsin(P(1, 1)); }, U, U},
    {"arcsin at -1", [] { return Arcsin(P(-1, -1)); }, -U, -U},
    {"arcsin at 2", [] { return Arcsin(P(2, 1)); }, U, U},
    {"arcsin at 0.5", [] { return Arcsin(P(0.5, 1)); }, std::asin(0.5), 1 / std::sqrt(0.75)},
    {"arcsin inside the guard below 1", [] { return Arcsin(P(1 - 1e-10, -2)); }, std::asin(1 - 1e-10), -U},
    {"arcsin of not-a-number", [] { return Arcsin(P(NaN, -1)); }, NaN, NaN},
    {"arccos at -1", [] { return Arccos(P(-1, 1)); }, U, -U},
    {"arccos at 1", [] { return Arccos(P(1, 1)); }, -U, -U},
    {"arccos at 1, falling argument", [] { return Arccos(P(1, -1)); }, -U, U},
    {"arccos at 0.5", [] { return Arccos(P(0.5, 1)); }, std::acos(0.5), -1 / std::sqrt(0.75)},
    {"arccos inside the guard", [] { return Arccos(P(1 - 1e-10, 2)); }, std::acos(1 - 1e-10), -U},
    {"arccos of not-a-number", [] { return Arccos(P(NaN, -1)); }, NaN, NaN},
    {"arctan at 1", [] { return Arctan(P(1, 2)); }, std::atan(1.0), 1},
    {"log at 100", [] { return Log(P(100, 1)); }, 2, 1 / (std::log(10.0) * 100)},
    {"log at 1e-12", [] { return Log(P(1e-12, 1)); }, std::log10(1e-12), U},
    {"log at 0", [] { return Log(P(0, 1)); }, -U, U},
    {"log at -5", [] { return Log(P(-5, 1)); }, -U, -U},
    {"log below the floor", [] { return Log(P(1e-16, 1)); }, -U, U},
    {"log of not-a-number", [] { return Log(P(NaN, 1)); }, NaN, NaN},
    {"ln at 1", [] { return Ln(P(1, 3)); }, 0, 3},
    {"ln at 1e-12", [] { return Ln(P(1e-12, -1)); }, std::log(1e-12), -U},
    {"ln at 0", [] { return Ln(P(0, -1)); }, -U, U},
    {"ln at -2", [] { return Ln(P(-2, 1)); }, -U, -U},
    {"sin at 1", [] { return Sin(P(1, 2)); }, std::sin(1.0), 2 * std::cos(1.0)},
    {"cos at 1", [] { return Cos(P(1, 2)); }, std::cos(1.0), -2 * std::sin(1.0)},
    {"sin of the marker 1e100 is the marker", [] { return Sin(P(1e100, 0)); }, U, U},
    {"cos of the marker 1e100 is the marker", [] { return Cos(P(1e100, 1)); }, U, U},
    {"sin of 2^53", [] { return Sin(P(9007199254740992.0, 1)); }, NaN, NaN},
    {"sin of -2^53", [] { return Sin(P(-9007199254740992.0, 1)); }, NaN, NaN},
    {"cos of 2^53", [] { return Cos(P(9007199254740992.0, 1)); }, NaN, NaN},
    {"tan of 2^53", [] { return Tan(P(9007199254740992.0, -1)); }, U, -U},
    {"sin of 2^52 still works", [] { return Sin(P(4503599627370496.0, 1)); }, std::sin(4503599627370496.0),
     std::cos(4503599627370496.0)},
    {"sin of the largest double below 2^53", [] { return Sin(P(9007199254740991.0, 1)); }, std::sin(9007199254740991.0),
     std::cos(9007199254740991.0)},
    {"sin of not-a-number", [] { return Sin(P(NaN, 1)); }, NaN, NaN},
};
INSTANTIATE_TEST_SUITE_P(Functions, FnDerivTable, ::testing::ValuesIn(kFunctionCases));

// An operand at or beyond the marker makes the result the marker, with the
// sign of what the arithmetic computed; without the rule each of these would
// come out as a defined number.
const PairCase kMarkerCases[] = {
    {"marker + 5", [] { return P(-U, 1) + C(5); }, -U, U},
    {"5 + marker", [] { return C(5) + P(-U, 1); }, -U, U},
    {"marker - marker", [] { return P(U, -U) - P(U, -U); }, U, U},
    {"marker - 2*marker", [] { return P(U, 0) - P(2 * U, 0); }, -U, U},
    {"marker * 0", [] { return P(U, -U) * C(0); }, U, U},
    {"marker * 0.5", [] { return P(-U, U) * C(0.5); }, -U, U},
    {"0.5 * marker", [] { return C(0.5) * P(U, -U); }, U, -U},
    {"-2 * marker", [] { return C(-2) * P(U, 1); }, -U, -U},
    {"marker / 2", [] { return P(U, 0) / C(2); }, U, U},
    {"marker / -4", [] { return P(U, 2) / C(-4); }, -U, -U},
    {"1 / marker", [] { return C(1) / P(U, 0); }, U, U},
    {"1 / -marker", [] { return C(1) / P(-U, 0); }, -U, U},
    {"marker ^ 2", [] { return P(-U, 0) ^ C(2); }, U, U},
    {"marker ^ 0", [] { return P(U, 1) ^ C(0); }, U, U},
    {"2 ^ -marker", [] { return C(2) ^ P(-U, 0); }, U, U},
    {"0.5 ^ marker, variable exponent", [] { return C(0.5) ^ P(U, 1); }, U, U},
    // Not-a-number stays not-a-number, even where the library makes a
    // number of it (pow(nan, 0) and pow(1, nan) are 1).
    {"not-a-number + 1", [] { return C(NaN) + C(1); }, NaN, NaN},
    {"1 * not-a-number", [] { return C(1) * P(NaN, 1); }, NaN, NaN},
    {"not-a-number ^ 0", [] { return C(NaN) ^ C(0); }, NaN, NaN},
    {"1 ^ not-a-number", [] { return C(1) ^ C(NaN); }, NaN, NaN},
    {"marker * not-a-number", [] { return P(U, 1) * C(NaN); }, NaN, NaN},
    {"arctan of not-a-number", [] { return Arctan(P(NaN, 1)); }, NaN, NaN},
    {"infinity * 0", [] { return C(std::numeric_limits<double>::infinity()) * C(0); }, U, U},
    {"sin of -marker", [] { return Sin(P(-U, 1)); }, U, U},
    {"cos of marker", [] { return Cos(P(U, -1)); }, U, U},
    {"tan of -marker", [] { return Tan(P(-U, 1)); }, U, U},
    {"arcsin of marker", [] { return Arcsin(P(U, -1)); }, U, -U},
    {"arccos of -marker", [] { return Arccos(P(-U, 1)); }, U, -U},
    {"arctan of marker", [] { return Arctan(P(U, 1)); }, U, U},
    {"arctan of -marker", [] { return Arctan(P(-U, 1)); }, -U, U},
    {"log of marker", [] { return Log(P(U, 1)); }, U, U},
    {"log of -marker", [] { return Log(P(-U, 1)); }, -U, -U},
    {"ln of marker", [] { return Ln(P(U, -1)); }, U, -U},
    {"ln of -marker", [] { return Ln(P(-U, -1)); }, -U, U},
    // A defined value with an undefined derivative (log t near 0): the value
    // is kept, the derivative stays undefined.
    {"value with marker slope * 0.5", [] { return P(-12, U) * C(0.5); }, -6, U},
    {"value with marker slope * 0", [] { return P(-12, U) * C(0); }, -0.0, U},
    {"value with marker slope - itself", [] { return P(-12, U) - P(-12, U); }, 0, U},
    {"value with marker slope / 4", [] { return P(-12, -U) / C(4); }, -3, -U},
    {"value with marker slope ^ 2", [] { return P(-2, U) ^ C(2); }, 4, -U},
    {"sin of a value with marker slope", [] { return Sin(P(kPi, U)); }, std::sin(kPi), -U},
    {"arctan of a value with marker slope", [] { return Arctan(P(1, -U)); }, std::atan(1.0), -U},
    {"ln of a value with marker slope", [] { return Ln(P(2, U)); }, std::log(2.0), U},
    {"value with not-a-number slope * 0", [] { return P(2, NaN) * C(0); }, 0, NaN},
    {"value with not-a-number slope ^ 0", [] { return P(2, NaN) ^ C(0); }, 1, NaN},
    // Just below the marker the arithmetic is the plain arithmetic.
    {"9.999999999999999e99 * 0.5", [] { return C(9.999999999999999e99) * C(0.5); }, 9.999999999999999e99 * 0.5, 0},
    {"arctan of 9.999999999999999e99", [] { return Arctan(C(9.999999999999999e99)); }, std::atan(9.999999999999999e99),
     0},
};
// To derive an expected sign in these rows, do the plain arithmetic first: U - 2U is -1e100, so
// the result is -U. A computed zero counts as positive, which is why marker * 0 expects U in both
// halves. The slope follows the same rule: squaring -2 with slope U gives 2 * -2 * U, which is
// negative, so du is -U while u stays 4. Sine and cosine of a marker are U whatever the signs of
// the argument and slope.
INSTANTIATE_TEST_SUITE_P(Marker, FnDerivTable, ::testing::ValuesIn(kMarkerCases));

// pow(0, -1) is positive infinity, which lies beyond the marker. The test asks only for an
// undefined positive value, so it accepts infinity as well as U.
TEST(FnDerivPoles, ZeroToANegativePowerIsUndefinedButPositive) {
    const FnDeriv r = C(0) ^ C(-1);
    EXPECT_TRUE(IsUndefined(r.u));
    EXPECT_GT(r.u, 0);
}

// Sine and cosine come from one sincos call; the pairs must still hold the
// very bits of the two separate calls, over the whole range where they are
// defined, near the multiples of pi/2 where the reduction of the argument is
// hardest, and at tiny and subnormal arguments.
TEST(FnDerivTrig, OneSincosCallGivesTheBitsOfSeparateCalls) {
    // Through volatile pointers, so that the compiler can neither fold the
    // calls nor merge them into one sincos itself.
    double (*volatile sin_call)(double) = ::sin;
    double (*volatile cos_call)(double) = ::cos;
    // Comparing bit patterns also separates 0 from -0, which == would treat as equal.
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // A fixed seed repeats the same arguments on each run with a given library, so a failure can
    // be reproduced.
    std::mt19937_64 gen(53u);
    // The fixed arguments are the edges that random draws are unlikely to hit: both zeros, the
    // smallest subnormals, the smallest normal number, and the largest magnitudes below 2^53 with
    // either sign.
    std::vector<double> args = {0.0,
                                -0.0,
                                5e-324,
                                -5e-324,
                                1e-310,
                                0x1p-1022,
                                1.0,
                                kPi,
                                kPi / 2,
                                4503599627370496.0,
                                9007199254740991.0,
                                -9007199254740991.0};
    for (int i = 0; i < 20000; ++i) {
        // Mantissa and exponent are drawn separately to spread the arguments over all magnitudes.
        // A uniform draw up to 2^53 would hardly ever give a small number.
        const double m = std::uniform_real_distribution<double>(1, 2)(gen);
        // The remainder is 0 to 1127, so e runs from -1075 to 52, and a mantissa below 2 keeps the
        // result under 2^53. The cast comes before the subtraction because the unsigned remainder
        // would wrap instead of going negative.
        const int e = static_cast<int>(gen() % 1128) - 1075;  // up to 2^53
        args.push_back((gen() & 1 ? -1 : 1) * std::ldexp(m, e));
    }
    // The step is 1 while k is below 8 and then grows by about an eighth of k (8, 10, 12, ...).
    // Small multiples are all visited, and large ones are sampled without a long loop.
    for (std::int64_t k = 1; k < 40000; k += 1 + k / 8) {
        const double near = static_cast<double>(k) * (kPi / 2);
        // For positive doubles, adding 1 to the bit pattern gives the next double, so this visits
        // the rounded multiple and three neighbours on each side. A negative step wraps in
        // unsigned arithmetic and so subtracts correctly.
        for (int step = -3; step <= 3; ++step)
            args.push_back(std::bit_cast<double>(std::bit_cast<std::uint64_t>(near) + step));
    }
    int checked = 0;
    for (double a : args) {
        // From 2^53 on the functions are expected to give not-a-number, so such arguments have no
        // place in this comparison. The negated test would drop a not-a-number argument too.
        if (!(std::fabs(a) < 9007199254740992.0)) continue;
        // The slope varies with the argument and is at least 1, so a missing factor du shows up
        // and a zero slope cannot hide a wrong derivative.
        const double du = 1.0 + std::fabs(a) * 1e-3;
        const FnDeriv s = Sin(P(a, du));
        const FnDeriv c = Cos(P(a, du));
        // The first mismatch ends the test, so one systematic difference does not print thousands
        // of messages.
        ASSERT_EQ(bits(s.u), bits(sin_call(a))) << cformat("sin %.17g", a);
        ASSERT_EQ(bits(s.du), bits(du * cos_call(a))) << cformat("sin' %.17g", a);
        ASSERT_EQ(bits(c.u), bits(cos_call(a))) << cformat("cos %.17g", a);
        // The minus belongs to du, which fixes the sign of a zero result: at a = 0 the expected
        // derivative is -1 * 0 = -0, and 0 would fail.
        ASSERT_EQ(bits(c.du), bits(-du * sin_call(a))) << cformat("cos' %.17g", a);
        ++checked;
    }
    // Makes sure the loop really compared something: if the range filter dropped the random
    // arguments, the assertions above would pass without testing anything.
    EXPECT_GT(checked, 20000);
}

// Unlike the table row with the same argument, this does not take its expectation from std::sin.
// It asks only for a real number within the range of a sine.
TEST(FnDerivPoles, SinOfTwoToThe52IsARealNumber) {
    // The trigonometric cut-off must not swallow arguments below 2^53.
    const FnDeriv r = Sin(P(4503599627370496.0, 1));
    EXPECT_FALSE(std::isnan(r.u));
    EXPECT_FALSE(std::isnan(r.du));
    EXPECT_LE(std::fabs(r.u), 1.0);
}

// Chains two operations: 1/t at 0 gives the pair (U, -U), which goes straight into Sin. Treated as
// an ordinary number, 1e100 would come back as a value between -1 and 1 and look defined.
TEST(FnDerivPoles, MarkerFedIntoSinStaysUndefined) {
    const FnDeriv r = Sin(C(1) / T(0));
    EXPECT_TRUE(IsUndefined(r.u));
    EXPECT_TRUE(IsUndefined(r.du));
}

// The third constructor argument is the number. Left and right operands carry 7 and 9, so a result
// that took the right one, or reset it to 0, is caught.
TEST(FnDerivNumbering, EveryResultKeepsTheLeftOperandsNumber) {
    const FnDeriv x(0.5, 1, 7);
    const FnDeriv y(2, 0, 9);
    EXPECT_EQ(x + y, FnDeriv(2.5, 1, 7));
    EXPECT_EQ(FnDeriv(1, 0, 7) + FnDeriv(2, 0, 9), FnDeriv(3, 0, 7));
    // The last entry divides by zero to reach the guarded branch. C(0) carries the number 0, so
    // the expected 7 can come only from x.
    const FnDeriv binary[] = {x + y, x - y, x * y, x / y, x ^ y, x / C(0)};
    for (const FnDeriv& r : binary) EXPECT_EQ(r.anumber, 7);
    // The marker branches as well as the ordinary ones.
    const FnDeriv unary[] = {Sin(x),
                             Cos(x),
                             Tan(x),
                             Arcsin(x),
                             Arccos(x),
                             Arctan(x),
                             Log(x),
                             Ln(x),
                             Arcsin(FnDeriv(3, 1, 7)),
                             Arccos(FnDeriv(1, 1, 7)),
                             Log(FnDeriv(-1, 1, 7)),
                             Ln(FnDeriv(0, 1, 7)),
                             Tan(FnDeriv(kPi / 2, 1, 7)),
                             Sin(FnDeriv(1e100, 1, 7))};
    // The later entries leave the ordinary path: arcsin beyond 1, arccos at 1, log below 0, ln at
    // 0, tan at pi/2 and sin of the marker.
    for (const FnDeriv& r : unary) EXPECT_EQ(r.anumber, 7);
}

// The limit is inclusive: 1e100 is undefined, while 9.999999999999999e99, just below it, is an
// ordinary value. Infinity and the largest finite double lie beyond it. Not-a-number needs care,
// because a plain >= comparison with the limit is false for it.
TEST(FnDerivUndefined, LimitsAndNotANumber) {
    const struct {
        double v;
        bool undefined;
    } cases[] = {
        {1e100, true},
        {-1e100, true},
        {9.999999999999999e99, false},
        {-9.999999999999999e99, false},
        {NaN, true},
        {std::numeric_limits<double>::infinity(), true},
        {0.0, false},
        {-0.0, false},
        {1.7976931348623157e308, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUndefined(c.v), c.undefined) << cformat("%.17g", c.v);
}

}  // namespace
}  // namespace kurvelon
