/*
 * Checks how a list of keys evaluates to a value u, a derivative du and the number of the
 * surviving token. Formulas are written as strings, turned into token lists by Keys, compiled and
 * run at one t; the results are held against hand-worked pairs, the reduction scan or the same
 * formula inside extra brackets. Fixed cases cover rounding, undefined markers, malformed lists
 * and the grouping of operators. Two seeded random tests then cover generated formulas, which have
 * to evaluate, and arbitrary token lists, which have to end in a value from the list or the zero
 * pair.
 */
#include "expr/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "expr/cformat.h"
#include "expr/compiled.h"
#include "expr/validate.h"
#include "keyseq.h"

namespace kurvelon {
namespace {

using testing::Keys;

// Magnitude of the undefined marker; the tables expect it with either sign, in u, in du or in
// both.
constexpr double U = 1e100;

// The program's evaluation: the list compiled once, then run at t.
FnDeriv Compiled(const TokenList& list, double t) { return CompileFunc(list).Evaluate(t); }

// Two NaNs count as equal, which == alone would deny. Zeros of opposite sign count as equal too,
// so this is looser than a comparison of bits.
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(EvaluateWorkedExample, SinOfTwoTPlusTSquaredAtOneIsExact) {
    const FnDeriv r = Compiled(Keys("sin ( 2 * t ) + t ^ 2"), 1.0);
    // The reduction order fixes every rounding: (sin 2 + 1, 2 cos 2 + 2).
    const double u = std::sin(2.0) + 1.0;
    // The inner derivative 2 scales cos 2, and t ^ 2 adds 2 * t = 2 at t = 1.
    const double du = 2.0 * std::cos(2.0) + 2.0;
    EXPECT_EQ(r.u, u);
    EXPECT_EQ(r.du, du);
    // Seventeen significant digits identify a double uniquely, so this text pins the exact result
    // and not just a close one.
    EXPECT_EQ(cformat("%.17g", r.u), "1.9092974268256817");
    EXPECT_EQ(cformat("%.17g", r.du), "1.1677063269057153");
    EXPECT_EQ(cformat("%.14g", r.du), "1.1677063269057");
    // The surviving pair is the first value of the list, 2#2.
    EXPECT_EQ(r.anumber, 2);
}

struct EvalCase {
    const char* keys;
    double t;
    double u;
    double du;
};

class EvaluateTable : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvaluateTable, ValueAndDerivative) {
    const EvalCase& c = GetParam();
    const FnDeriv r = Compiled(Keys(c.keys), c.t);
    EXPECT_TRUE(Same(r.u, c.u)) << c.keys << " at " << c.t << ": u = " << cformat("%.17g", r.u);
    EXPECT_TRUE(Same(r.du, c.du)) << c.keys << " at " << c.t << ": du = " << cformat("%.17g", r.du);
    // The reduction scan itself agrees with the compiled program.
    const FnDeriv s = EvaluateFuncScan(Keys(c.keys), c.t);
    // The table has no column for the surviving number, so it is only compared between the two
    // evaluators.
    EXPECT_TRUE(Same(s.u, r.u) && Same(s.du, r.du) && s.anumber == r.anumber) << c.keys << " by the scan";
}

// These must stay above kWellFormed: they are set at run time, in order of definition within the
// file, and its rows read them.
const double s1 = std::sin(1.0), c1 = std::cos(1.0);

// A function applies before a power, so sin t ^ 2 is (sin t)^2, and powers group from the left: 2
// ^ 3 ^ 2 is 8 ^ 2 = 64, not 2 ^ 9 = 512. For 2 * t * ( t - 1 ) at 3 the value is 6 * 2 = 12 and
// the slope 4 * 3 - 2 = 10. In the marker rows U + 1 is the same double as U, because neighbouring
// doubles near 1e100 lie far more than 1 apart.
const EvalCase kWellFormed[] = {
    {"t", 2.5, 2.5, 1},
    {"3", 2.5, 3, 0},
    {"t ^ 3", 2, 8, 12},
    {"2 ^ t", 3, 8, 8 * std::log(2.0)},
    {"2 ^ 3 ^ 2", 0, 64, 0},
    {"( ( t ) )", 1.5, 1.5, 1},
    {"sin t ^ 2", 1, s1* s1, c1 * 2 * s1},
    {"sin ( t ^ 2 )", 1, s1, 2 * c1},
    {"1 / t", 0, U, -U},
    {"6 / 2 * 3", 0, 9, 0},
    {"t + t + t", 2, 6, 3},
    {"t * t * t", 2, 8, 12},
    {"2 * t * ( t - 1 )", 3, 12, 10},
    {"t ^ -2", 2, 0.25, -0.25},
    {"-1 * t", 4, -4, -1},
    {"sin sin t", 0.5, std::sin(std::sin(0.5)), std::cos(0.5) * std::cos(std::sin(0.5))},
    {"ln ( t * t ) + log 100", 1, 2, 2},
    // pi and e from the constant dialog are the exact constants.
    {"e ^ t", 0, 1, 1},
    {"sin pi", 0, std::sin(std::numbers::pi), 0},
    {"cos ( 2 * pi * 0.3 * t + 0.4 )", 3.088, std::cos(2 * std::numbers::pi * 0.3 * 3.088 + 0.4),
     -std::sin(2 * std::numbers::pi * 0.3 * 3.088 + 0.4) * (2 * std::numbers::pi * 0.3)},
    // A marker inside a well-formed list is a value, not a failure, and
    // stays the marker through whatever follows it.
    {"1 / t + 1", 0, U + 1, -U},
    {"t + sin 1e100", 2, U, U},
    {"sin 1e100 * t", 2, U, U},
    {"ln t * 0.5", 0, -U, U},
    {"0.5 * ( 1 / t )", 0, U, -U},
    {"( 1 / t ) * 0", 0, U, U},
    {"( 1 / t ) - ( 1 / t )", 0, U, U},
    {"arctan ( 1 / t )", 0, U, -U},
    {"log ( t ) * 0.5", 1e-12, -6, U},
};
INSTANTIATE_TEST_SUITE_P(WellFormed, EvaluateTable, ::testing::ValuesIn(kWellFormed));

// Lists the keypad refuses come back as (0, 0, 0). The t values make any
// real evaluation non-zero.
const char* const kMalformed[] = {
    "- t", "t sin", "2 t", "t +", "+", "(", "( )", "sin", "t ^", "t t + t", "sin ( t",
};

TEST(EvaluateMalformed, GivesZeroPair) {
    for (const char* keys : kMalformed) {
        EXPECT_EQ(Compiled(Keys(keys), 2.0), FnDeriv(0, 0, 0)) << keys;
    }
    EXPECT_EQ(Compiled(TokenList{}, 2.0), FnDeriv(0, 0, 0));
}

TEST(EvaluateMalformed, CodesThatAreNotKeysAreSkippedWithoutANumber) {
    TokenList list = Keys("( t * 3 )");
    const FnDeriv plain = Compiled(list, 0.7);
    // The first code past the last key, placed between t and the times sign; the next two go to
    // the front and the end, so a skip is tried at each position.
    list.insert(list.begin() + 2, Labels(static_cast<LabelCode>(static_cast<int>(LabelCode::ParamD) + 1), 5, 1));
    list.insert(list.begin(), Labels(static_cast<LabelCode>(-1), 9, 1));
    list.push_back(Labels(static_cast<LabelCode>(999), 1, 1));
    EXPECT_EQ(Compiled(list, 0.7), plain);
    // The bracket takes number 0, so t, the first value, is number 1.
    EXPECT_EQ(plain.anumber, 1);
}

struct GroupingCase {
    const char* keys;
    double t;
    std::function<double(double)> as_grouped;   // how the keypad groups it
    std::function<double(double)> other_group;  // the grouping it must not use
};

// Minus groups before plus and divide before times, so t * 3 / 7 is t * (3 / 7); equal operators
// group from the left. In rows such as t + 1 - t both groupings agree on paper and differ only in
// rounding, hence the exact comparison.
TEST(EvaluateGrouping, FollowsTheCodesAndDecidesTheRounding) {
    const GroupingCase cases[] = {
        {"t + 1 - t", 0.4, [](double t) { return t + (1 - t); }, [](double t) { return (t + 1) - t; }},
        {"t - t + 1", 0.4, [](double t) { return (t - t) + 1; }, [](double t) { return t - (t + 1); }},
        {"t * 3 / 7", 0.1, [](double t) { return t * (3.0 / 7); }, [](double t) { return (t * 3) / 7; }},
        {"t / 3 * 7", 0.1, [](double t) { return (t / 3) * 7; }, [](double t) { return t / (3.0 * 7); }},
        {"t - 1 - 1", 0.4, [](double t) { return (t - 1) - 1; }, [](double t) { return t - (1.0 - 1); }},
        {"t + t * t - 1", 0.3, [](double t) { return t + (t * t - 1); }, [](double t) { return (t + t * t) - 1; }},
        {"6 / 2 * 3", 0, [](double) { return (6.0 / 2) * 3; }, [](double) { return 6.0 / (2 * 3); }},
    };
    for (const GroupingCase& c : cases) {
        const double expected = c.as_grouped(c.t);
        // A t where both groupings round to the same double would let a wrong grouping pass, so
        // such a row fails here first.
        ASSERT_NE(expected, c.other_group(c.t)) << c.keys << ": pick a t where the grouping shows";
        EXPECT_EQ(Compiled(Keys(c.keys), c.t).u, expected) << c.keys;
    }
}

// The first four codes are real keys of the wrong kind, such as a function handed to the binary
// operation. The remaining calls check that a code of the right kind reaches its own operator or
// function.
TEST(EvaluateOperations, UnknownCodesGiveZeroPair) {
    const FnDeriv x(2, 1, 4), y(3, 0, 5);
    EXPECT_EQ(DoUnop(Unop{LabelCode::T, 0}, x), FnDeriv(0, 0, 0));
    EXPECT_EQ(DoUnop(Unop{LabelCode::Plus, 0}, x), FnDeriv(0, 0, 0));
    EXPECT_EQ(DoBinop(x, Binop{LabelCode::Tan, 0}, y), FnDeriv(0, 0, 0));
    EXPECT_EQ(DoBinop(x, Binop{LabelCode::Const, 0}, y), FnDeriv(0, 0, 0));
    EXPECT_EQ(DoBinop(x, Binop{LabelCode::Minus, 0}, y), x - y);
    EXPECT_EQ(DoBinop(x, Binop{LabelCode::Power, 0}, y), x ^ y);
    EXPECT_EQ(DoUnop(Unop{LabelCode::ArcTan, 0}, x), Arctan(x));
    EXPECT_EQ(DoUnop(Unop{LabelCode::Ln, 0}, x), Ln(x));
}

// Random well-formed formulas, written as keys.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : rng_(seed) {}

    // Joins one to three terms with random operators. Brackets nest at most depth levels, since
    // Term opens one only while depth is above 0 and passes on depth - 1.
    std::string Expr(int depth) {
        std::string s = Term(depth);
        const int n = Pick(3);
        static const char* const ops[] = {"+", "-", "*", "/", "^"};
        for (int i = 0; i < n; ++i) s += std::string(" ") + ops[Pick(5)] + " " + Term(depth);
        return s;
    }

private:
    std::string Term(int depth) {
        static const char* const funcs[] = {"sin", "cos", "tan", "arcsin", "arccos", "arctan", "log", "ln"};
        std::string s;
        // One term in four gets a prefix of one or two functions, which gives chains such as sin
        // ln t.
        const int nf = Pick(4) == 0 ? 1 + Pick(2) : 0;
        for (int i = 0; i < nf; ++i) s += std::string(funcs[Pick(8)]) + " ";
        if (depth > 0 && Pick(4) == 0) return s + "( " + Expr(depth - 1) + " )";
        // The -3 is a single constant key, not a minus followed by 3, which would be malformed at
        // the start of a term.
        static const char* const operands[] = {"t", "t", "t", "2", "0.1", "-3", "0", "1e-10", "0.5"};
        return s + operands[Pick(9)];
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::mt19937 rng_;
};

// The index serves as the token's number only because the lists given here hold nothing but keys.
// Parameters are not looked for, as FormulaGenerator writes none.
int FirstValueNumber(const TokenList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].label == LabelCode::T || list[i].label == LabelCode::Const) return static_cast<int>(i);
    }
    return -1;
}

TEST(EvaluateProperties, WellFormedListsNeverFailAndOuterBracketsChangeNothing) {
    FormulaGenerator gen(20240611u);
    const double ts[] = {0.1, -1.3, 2.0, 0.0};
    for (int i = 0; i < 3000; ++i) {
        const std::string keys = gen.Expr(3);
        const TokenList plain = Keys(keys);
        const TokenList bracketed = Keys("( " + keys + " )");
        ASSERT_EQ(ValidateFunc(plain), 1) << keys;
        ASSERT_EQ(ValidateFunc(bracketed), 1) << keys;
        for (double t : ts) {
            const FnDeriv a = Compiled(plain, t);
            const FnDeriv b = Compiled(bracketed, t);
            // The first value is never a right operand, so it survives; a
            // failed evaluation would give number 0 instead.
            ASSERT_EQ(b.anumber, FirstValueNumber(bracketed)) << keys;
            // A plain formula may start with its value and rightly give number 0, as a failure
            // does. The bracketed form tells them apart, because its opening bracket pushes the
            // first value to 1 or higher.
            ASSERT_EQ(a.anumber, FirstValueNumber(plain)) << keys;
            ASSERT_TRUE(Same(a.u, b.u) && Same(a.du, b.du)) << keys << " at " << t;
        }
    }
}

TEST(EvaluateProperties, AnyTokenListTerminatesWithAValueOrTheZeroPair) {
    // Every key, the brackets, + , t and Const once more, and codes of no key.
    // The parameters are keys too (17..20).
    static const int codes[] = {0,  1,  2,  3,  4,  5, 6, 7, 8,  9,  10, 11, 12, 13, 14, 15, 16,
                                12, 13, 4,  0,  9, -1, 21, 22, 23, -7, 100000, 17, 18, 19, 20};
    // Each token gets one of these whatever its code, so constants can bring in markers, NaN and
    // infinity directly.
    static const double cnums[] = {0,
                                   1,
                                   -1,
                                   2.5,
                                   1e100,
                                   -1e100,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity()};
    std::mt19937 rng(12345u);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 20000; ++i) {
        TokenList list;
        // Lengths run from 0 to 15, so empty lists are tried as well.
        const int len = pick(16);
        for (int k = 0; k < len; ++k)
            list.emplace_back(static_cast<LabelCode>(codes[pick(static_cast<int>(std::size(codes)))]), cnums[pick(8)], pick(4));
        const FnDeriv r = Compiled(list, 0.5);
        // Whatever survives is a value that came from the list: its number
        // is that of a t, constant or parameter token.
        int n = 0;
        bool from_value = false;
        for (const Labels& tok : list) {
            const LabelCode c = tok.label;
            // Numbers count keys alone, operators and brackets included: in the list -1, plus, t
            // the t has number 1.
            const bool key = c >= LabelCode::T && c <= LabelCode::ParamD;
            if (!key) continue;
            if (IsOperandCode(c) && n == r.anumber) from_value = true;
            ++n;
        }
        // Only the number has to match, so a surviving NaN or marker passes.
        ASSERT_TRUE(from_value || r == FnDeriv(0, 0, 0)) << "case " << i;
    }
}

}  // namespace
}  // namespace kurvelon
