// The compiled program against the reduction scan it replaces: the same
// pairs to the last bit on random token lists, well formed or not.
#include "expr/compiled.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "expr/evaluate.h"

namespace kurvelon {
namespace {

constexpr int kUnary[] = {LBL_SIN, LBL_COS, LBL_TAN, LBL_ARCSIN, LBL_ARCCOS, LBL_ARCTAN, LBL_LOG, LBL_LN};
constexpr int kBinary[] = {LBL_PLUS, LBL_MINUS, LBL_TIMES, LBL_DIVIDE, LBL_POWER};

// Constants that drive the arithmetic into its undefined markers and into
// not-a-number (0 * inf, inf - inf, a NaN typed in), the markers themselves
// and the largest defined value below them.
constexpr double kConstants[] = {0.0, 1.0, -1.0, 2.0, 0.5, -0.5, 1e-12, 1e300, -1e300,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), 3.25, -7.0,
                                 1e100, -1e100, 9.999999999999999e99, 1e-100};

class Generator {
public:
    explicit Generator(unsigned seed) : gen_(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

    Labels Value() {
        if (Pick(2) == 0) return Labels(LBL_T, 0, 1);
        return Labels(LBL_CONST, kConstants[Pick(std::size(kConstants))], 1);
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
                out.push_back(Labels(LBL_LBRACK, 0, 1));
                Expression(out, budget - 2);
                out.push_back(Labels(LBL_RBRACK, 0, 1));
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
        out.push_back(Labels(LBL_LBRACK, 0, 1));
        Expression(out, budget - 2);
        out.push_back(Labels(LBL_RBRACK, 0, 1));
    }

    Labels AnyToken() {
        switch (Pick(5)) {
            case 0: return Labels(kUnary[Pick(std::size(kUnary))], 0, 3);
            case 1: return Labels(kBinary[Pick(std::size(kBinary))], 0, 1);
            case 2: return Labels(Pick(2) ? LBL_LBRACK : LBL_RBRACK, 0, 1);
            case 3: return Labels(99, 0, 0);  // not a key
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
                case 1: if (!list.empty()) list.erase(list.begin() + at); break;
                default: if (!list.empty()) list[at] = AnyToken();
            }
        }
    }

    double Time() { return std::uniform_real_distribution<double>(-3.0, 3.0)(gen_); }

private:
    std::mt19937 gen_;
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
            << "list of " << list.size() << " tokens at t=" << t << ": got (" << got.u << ", " << got.du
            << ", " << got.anumber << ") want (" << want.u << ", " << want.du << ", " << want.anumber << ")";
        if (!(want == FnDeriv(0, 0, 0))) ++n.values;
        if (std::isnan(want.u) || std::isnan(want.du)) ++n.nans;
        if (std::fabs(want.u) == 1e100) ++n.markers;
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
    }
    // Both paths were exercised: well-formed lists gave values (some not a
    // number, many the marker) and malformed ones the zero pair.
    EXPECT_GT(n.values, evaluations / 3);
    EXPECT_LT(n.values, evaluations);
    EXPECT_GT(n.nans, 0);
    EXPECT_GT(n.markers, evaluations / 20);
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
    for (int i = 0; i < 300; ++i) nested.push_back(Labels(LBL_LBRACK, 0, 1));
    nested.push_back(Labels(LBL_T, 0, 1));
    for (int i = 0; i < 300; ++i) nested.push_back(Labels(LBL_RBRACK, 0, 1));
    TokenList chain;  // t ^ t * t + t ^ t * t + ... : precedence rises and falls
    for (int i = 0; i < 600; ++i) {
        if (i) chain.push_back(Labels(kBinary[(i * 7) % 5], 0, 1));
        chain.push_back(Labels(i % 3 ? LBL_T : LBL_CONST, 1.0 + i % 5, 1));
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

}  // namespace
}  // namespace kurvelon
