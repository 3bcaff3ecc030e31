// The compiled program against the reduction scan it replaces: the same
// pairs to the last bit on random token lists, well formed or not, one time
// at a time and a block of times at once.
#include "expr/compiled.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "expr/cformat.h"
#include "expr/evaluate.h"
#include "keyseq.h"

namespace kurvelon {
namespace {

constexpr LabelCode kUnary[] = {LabelCode::Sin,    LabelCode::Cos,    LabelCode::Tan, LabelCode::ArcSin,
                                LabelCode::ArcCos, LabelCode::ArcTan, LabelCode::Log, LabelCode::Ln};
constexpr LabelCode kBinary[] = {LabelCode::Plus, LabelCode::Minus, LabelCode::Times, LabelCode::Divide,
                                 LabelCode::Power};

// Constants that drive the arithmetic into its undefined markers and into
// not-a-number (0 * inf, inf - inf, a NaN typed in), the markers themselves
// and the largest defined value below them.
constexpr double kConstants[] = {0.0,
                                 1.0,
                                 -1.0,
                                 2.0,
                                 0.5,
                                 -0.5,
                                 1e-12,
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 3.25,
                                 -7.0,
                                 1e100,
                                 -1e100,
                                 9.999999999999999e99,
                                 1e-100};

class Generator {
public:
    explicit Generator(unsigned seed) : gen_(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

    // Values may be parameters too.
    void WithParams() { params_ = true; }

    Labels Value() {
        if (params_ && Pick(3) == 0) return Labels(ParamCode(Pick(kParamCount)), 0, 1);
        if (Pick(2) == 0) return Labels(LabelCode::T, 0, 1);
        return Labels(LabelCode::Const, kConstants[Pick(std::size(kConstants))], 1);
    }

    // A well-formed expression of about `budget` tokens.
    void Expression(TokenList& out, int budget) {
        if (budget <= 1) {
            out.push_back(Value());
            return;
        }
        switch (Pick(4)) {
        case 0:
            out.push_back(Labels(kUnary[Pick(std::size(kUnary))], 0, 3));
            Operand(out, budget - 1);
            return;
        case 1:
            out.push_back(Labels(LabelCode::LeftBracket, 0, 1));
            Expression(out, budget - 2);
            out.push_back(Labels(LabelCode::RightBracket, 0, 1));
            return;
        default: {
            const int left = 1 + Pick(budget - 1);
            Expression(out, left);
            out.push_back(Labels(kBinary[Pick(std::size(kBinary))], 0, 1));
            Expression(out, budget - left);
        }
        }
    }

    // What may follow a function key: a value or a bracketed expression.
    void Operand(TokenList& out, int budget) {
        if (budget <= 2) {
            out.push_back(Value());
            return;
        }
        out.push_back(Labels(LabelCode::LeftBracket, 0, 1));
        Expression(out, budget - 2);
        out.push_back(Labels(LabelCode::RightBracket, 0, 1));
    }

    Labels AnyToken() {
        switch (Pick(5)) {
        case 0: return Labels(kUnary[Pick(std::size(kUnary))], 0, 3);
        case 1: return Labels(kBinary[Pick(std::size(kBinary))], 0, 1);
        case 2: return Labels(Pick(2) ? LabelCode::LeftBracket : LabelCode::RightBracket, 0, 1);
        case 3: return Labels(static_cast<LabelCode>(99), 0, 0);  // not a key
        default: return Value();
        }
    }

    // A few tokens inserted, deleted or replaced: mostly malformed lists.
    void Mutate(TokenList& list) {
        const int edits = 1 + Pick(3);
        for (int e = 0; e < edits; ++e) {
            const int at = list.empty() ? 0 : Pick(static_cast<int>(list.size()));
            switch (Pick(3)) {
            case 0: list.insert(list.begin() + at, AnyToken()); break;
            case 1:
                if (!list.empty()) list.erase(list.begin() + at);
                break;
            default:
                if (!list.empty()) list[at] = AnyToken();
            }
        }
    }

    double Time() { return std::uniform_real_distribution<double>(-3.0, 3.0)(gen_); }

private:
    std::mt19937 gen_;
    bool params_ = false;
};

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct Counts {
    int values = 0;   // evaluations that reached a value
    int nans = 0;     // ... whose value or derivative is not a number
    int markers = 0;  // ... that ended on the undefined marker
};

// Compares one list at a few times; counts how many evaluations reached a
// value so the test can tell that both the value and the error path ran.
void ExpectSame(const TokenList& list, Generator& g, Counts& n) {
    const CompiledFunc compiled = CompileFunc(list);
    for (double t : {g.Time(), 0.0, 1.0}) {
        const FnDeriv want = EvaluateFuncScan(list, t);
        const FnDeriv got = compiled.Evaluate(t);
        ASSERT_TRUE(SameBits(got.u, want.u) && SameBits(got.du, want.du) && got.anumber == want.anumber)
            << "list of " << list.size() << " tokens at t=" << t << ": got (" << got.u << ", " << got.du << ", "
            << got.anumber << ") want (" << want.u << ", " << want.du << ", " << want.anumber << ")";
        if (!(want == FnDeriv(0, 0, 0))) ++n.values;
        if (std::isnan(want.u) || std::isnan(want.du)) ++n.nans;
        if (std::fabs(want.u) == 1e100) ++n.markers;
    }
}

bool SamePair(const FnDeriv& a, const FnDeriv& b) { return SameBits(a.u, b.u) && SameBits(a.du, b.du); }

// Times that reach every branch of the arithmetic: the markers and beyond,
// not-a-number, where the trigonometric functions give up (2^53), the edges
// of arcsin's domain, zeros of both signs, and tiny and huge magnitudes.
std::vector<double> SpecialTimes() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {0.0,
            -0.0,
            1.0,
            -1.0,
            2.0,
            0.5,
            1e100,
            -1e100,
            9.999999999999999e99,
            1e101,
            inf,
            -inf,
            nan,
            9007199254740992.0,
            -9007199254740992.0,
            9007199254740991.0,
            1.5707963267948966,
            0.9999999999,
            1 + 1e-12,
            1e-9,
            1.5e-9,
            -1e-9,
            1e-300,
            5e-324,
            1e150,
            -1e150,
            3.0,
            -7.0};
}

// The block evaluation over `times` against the scan at each of them.
void ExpectBlockSame(const TokenList& list, const CompiledFunc& compiled, const std::vector<double>& times) {
    std::vector<double> u(times.size()), du(times.size());
    compiled.Evaluate(times.data(), times.size(), u.data(), du.data());
    for (std::size_t k = 0; k < times.size(); ++k) {
        const FnDeriv want = EvaluateFuncScan(list, times[k], compiled.Params());
        ASSERT_TRUE(SameBits(u[k], want.u) && SameBits(du[k], want.du))
            << "block, list of " << list.size() << " tokens, time " << k << " = " << times[k] << ": got (" << u[k]
            << ", " << du[k] << ") want (" << want.u << ", " << want.du << ")";
    }
}

TEST(CompiledFunc, MatchesTheScanOnRandomLists) {
    Generator g(20240611u);
    Counts n;
    int evaluations = 0;
    for (int round = 0; round < 1500; ++round) {
        TokenList list;
        const int kind = round % 3;
        if (kind == 2) {
            const int n = g.Pick(40);
            for (int i = 0; i < n; ++i) list.push_back(g.AnyToken());
        } else {
            g.Expression(list, 1 + g.Pick(120));
            if (kind == 1) g.Mutate(list);
        }
        ExpectSame(list, g, n);
        evaluations += 3;
        if (HasFatalFailure()) return;
        // More times than one block holds, random and special, in one call.
        if (round % 5 == 0) {
            std::vector<double> times = SpecialTimes();
            while (times.size() < 300) times.push_back(g.Time());
            ExpectBlockSame(list, CompileFunc(list), times);
            if (HasFatalFailure()) return;
        }
    }
    // Both paths were exercised: well-formed lists gave values (some not a
    // number, many the marker) and malformed ones the zero pair.
    EXPECT_GT(n.values, evaluations / 3);
    EXPECT_LT(n.values, evaluations);
    EXPECT_GT(n.nans, 0);
    EXPECT_GT(n.markers, evaluations / 20);
}

// Parameters are operands the program reads as it runs: one program, its
// parameters changed, gives what the scan gives with those values, one time
// at a time and by blocks; nothing that reads a parameter is folded.
TEST(CompiledFunc, ParametersMatchTheScanAfterEachChange) {
    Generator g(777u);
    g.WithParams();
    const ParamValues sets[] = {kDefaultParamValues,
                                {2.0, -0.5, 0.0, 3.0},
                                {1e100, std::numeric_limits<double>::quiet_NaN(), -7.0, 1e-12},
                                {0.25, 3.0, 2.0, -1.0}};
    int with_params = 0;
    for (int round = 0; round < 400; ++round) {
        TokenList list;
        g.Expression(list, 1 + g.Pick(60));
        if (round % 4 == 3) g.Mutate(list);
        CompiledFunc compiled = CompileFunc(list);
        const auto used = ParamsUsed(list);
        with_params += used[0] || used[1] || used[2] || used[3];
        for (const ParamValues& p : sets) {
            compiled.SetParams(p);
            for (double t : {g.Time(), 0.0, 1.0}) {
                const FnDeriv want = EvaluateFuncScan(list, t, p);
                const FnDeriv got = compiled.Evaluate(t);
                ASSERT_TRUE(SamePair(got, want) && got.anumber == want.anumber)
                    << "round " << round << " at t=" << t << ": got (" << got.u << ", " << got.du << ") want ("
                    << want.u << ", " << want.du << ")";
            }
            if (round % 8 == 0) {
                std::vector<double> times = SpecialTimes();
                while (times.size() < 300) times.push_back(g.Time());
                ExpectBlockSame(list, compiled, times);
                if (HasFatalFailure()) return;
            }
        }
    }
    EXPECT_GT(with_params, 200);
}

// a*sin(b*t) + c: the values and the derivative with respect to t; a
// parameter alone has derivative 0, and a power of a parameter is no
// constant power.
TEST(CompiledFunc, ParametersAreConstantsOfT) {
    const TokenList amp = testing::Keys("a * sin ( b * t ) + c");
    CompiledFunc f = CompileFunc(amp);
    f.SetParams({2.0, 3.0, 0.5, 9.0});
    const double t = 0.4;
    EXPECT_DOUBLE_EQ(f.Evaluate(t).u, 2.0 * std::sin(3.0 * t) + 0.5);
    EXPECT_DOUBLE_EQ(f.Evaluate(t).du, 2.0 * 3.0 * std::cos(3.0 * t));
    std::vector<double> times(200), u(200), du(200);
    for (std::size_t k = 0; k < times.size(); ++k) times[k] = 0.01 * static_cast<double>(k);
    f.SetParams({-1.0, 0.5, 0.0, 0.0});
    f.Evaluate(times.data(), times.size(), u.data(), du.data());
    EXPECT_DOUBLE_EQ(u[150], -std::sin(0.5 * times[150]));
    EXPECT_DOUBLE_EQ(du[150], -0.5 * std::cos(0.5 * times[150]));

    CompiledFunc only = CompileFunc(testing::Keys("a ^ 2 + d"));
    only.SetParams({3.0, 0.0, 0.0, -1.0});
    EXPECT_EQ(only.Evaluate(1.5), FnDeriv(8.0, 0.0, 0));
    std::vector<double> us(3), dus(3);
    only.Evaluate(times.data(), 3, us.data(), dus.data());
    EXPECT_EQ(us, std::vector<double>(3, 8.0));
    EXPECT_EQ(dus, std::vector<double>(3, 0.0));
}

TEST(CompiledFunc, MatchesTheScanOnLargeLists) {
    Generator g(7u);
    Counts n;
    for (int round = 0; round < 8; ++round) {
        TokenList list;
        g.Expression(list, 3000);
        if (round % 2) g.Mutate(list);
        ExpectSame(list, g, n);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(n.values, 0);
}

TEST(CompiledFunc, DeepBracketsAndLongChains) {
    // Shapes whose reductions happen far from the head or deep inside.
    TokenList nested;
    for (int i = 0; i < 300; ++i) nested.push_back(Labels(LabelCode::LeftBracket, 0, 1));
    nested.push_back(Labels(LabelCode::T, 0, 1));
    for (int i = 0; i < 300; ++i) nested.push_back(Labels(LabelCode::RightBracket, 0, 1));
    TokenList chain;  // t ^ t * t + t ^ t * t + ... : precedence rises and falls
    for (int i = 0; i < 600; ++i) {
        if (i) chain.push_back(Labels(kBinary[(i * 7) % 5], 0, 1));
        chain.push_back(Labels(i % 3 ? LabelCode::T : LabelCode::Const, 1.0 + i % 5, 1));
    }
    for (const TokenList& list : {nested, chain}) {
        const CompiledFunc compiled = CompileFunc(list);
        for (double t : {0.3, 1.7}) {
            const FnDeriv want = EvaluateFuncScan(list, t);
            const FnDeriv got = compiled.Evaluate(t);
            EXPECT_TRUE(SameBits(got.u, want.u) && SameBits(got.du, want.du) && got.anumber == want.anumber);
            EXPECT_FALSE(want == FnDeriv(0, 0, 0));
        }
    }
}

// Whole constant powers are taken by products where that gives what pow
// gives, and pow is not correctly rounded: where u^n lies on or next to the
// midpoint between two doubles the two differ (pow(94906297, 2) is one above
// 94906297 * 94906297). Bases whose squares and cubes fall there, among
// ordinary ones, each power alone and inside a formula.
TEST(CompiledFunc, WholePowersGiveWhatPowGives) {
    std::mt19937_64 gen(99u);
    std::vector<double> bases = SpecialTimes();
    for (std::uint64_t m = 94906297; m < 94906297 + 400; m += 2) bases.push_back(static_cast<double>(m));
    for (int i = 0; i < 600; ++i) {
        // Odd integers of 18 to 27 bits: their squares and cubes need more
        // bits than a double has and often end on a midpoint.
        const int bits = 18 + static_cast<int>(gen() % 10);
        const double m = static_cast<double>((gen() >> (64 - bits)) | 1u);
        bases.push_back(std::ldexp(m, static_cast<int>(gen() % 40) - 20));
        bases.push_back(-m);
        bases.push_back(
            std::ldexp(std::uniform_real_distribution<double>(-4, 4)(gen), static_cast<int>(gen() % 200) - 100));
    }
    bases.push_back(0x1p-450);  // squares near the end of the products' range
    bases.push_back(0x1p450);
    bases.push_back(1e-200);

    int differs_from_products = 0;
    for (double power : {2.0, 3.0, 1.0, 4.0, 5.0, 7.0, 16.0, 17.0, 31.0, 1000.0, 0.0, -1.0, -2.0, -3.0, -16.0, 2.5}) {
        const std::string n = cformat("%.17g", power);
        for (const char* shape : {"t ^ N", "( t * 1.5 ) ^ N + t", "sin t ^ N"}) {
            std::string keys = shape;
            keys.replace(keys.find('N'), 1, n);
            const TokenList list = kurvelon::testing::Keys(keys);
            const CompiledFunc compiled = CompileFunc(list);
            const bool square = power == 2.0 && keys == "t ^ 2";
            for (double t : bases) {
                const FnDeriv want = EvaluateFuncScan(list, t);
                ASSERT_TRUE(SamePair(compiled.Evaluate(t), want)) << keys << " at t = " << cformat("%.17g", t);
                differs_from_products += square && !std::isnan(t) && !SameBits(want.u, t * t);
            }
            ExpectBlockSame(list, compiled, bases);
            if (HasFatalFailure()) return;
        }
    }
    // The bases do reach the places where products alone would be wrong.
    EXPECT_GT(differs_from_products, 10);
}

// Markers and not-a-number arising inside a block, next to defined times:
// each undefined operand is redone by the full rule, the rest are not.
TEST(CompiledFunc, UndefinedInsideABlock) {
    const char* formulas[] = {
        "1 / ( t - 2 ) * t + t ^ 2", "ln t * t - 3 * t",    "arcsin t + t * t",
        "log ( t - 1 ) ^ 2 / t",     "tan t * 2 + cos t",   "arccos ( t * 0.5 ) - sin ( t * t )",
        "( t - 1e100 ) * 0 + t",     "t ^ t + 2 ^ t",       "arctan ( 1 / t ) ^ 3",
        "sin ( 1 / ( t - 1 ) ) + t", "( 0 - t ) ^ 0.5 * t", "t * 1e100 - 1e100 * t",
    };
    std::vector<double> times = SpecialTimes();
    for (int k = 0; k < 400; ++k) times.push_back(-4 + k * 0.02);  // 2, 1 and 0 among them, nearly
    times.push_back(2);
    times.push_back(1);
    int undefined = 0;
    for (const char* keys : formulas) {
        const TokenList list = kurvelon::testing::Keys(keys);
        const CompiledFunc compiled = CompileFunc(list);
        ExpectBlockSame(list, compiled, times);
        if (HasFatalFailure()) return;
        for (double t : times) {
            const FnDeriv want = EvaluateFuncScan(list, t);
            ASSERT_TRUE(SamePair(compiled.Evaluate(t), want)) << keys << " at t = " << t;
            undefined += IsUndefined(want.u) || IsUndefined(want.du);
        }
    }
    EXPECT_GT(undefined, 200);
}

// Operations on constants alone are done while compiling; the result is
// still the scan's, markers and not-a-number included.
TEST(CompiledFunc, ConstantsFolded) {
    for (const char* keys : {"2 ^ 3 ^ 2 + t", "1 / 0 + t", "sin ( 1 / 0 ) * t", "ln ( 0 - 1 ) + t", "3 * 2",
                             "log 1e-12", "( 0 ^ 0 - 1 ) * t", "t ^ ( 1 / 2 )", "arcsin 1 - t"}) {
        const TokenList list = kurvelon::testing::Keys(keys);
        const CompiledFunc compiled = CompileFunc(list);
        const std::vector<double> times = SpecialTimes();
        ExpectBlockSame(list, compiled, times);
        for (double t : times) ASSERT_TRUE(SamePair(compiled.Evaluate(t), EvaluateFuncScan(list, t))) << keys;
    }
}

}  // namespace
}  // namespace kurvelon
