#include "expr/compiled.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "expr/evaluate.h"

namespace kurvelon {

namespace {

enum class Kind { Value, Unary, Binary, Bracket };

struct Node {
    Kind kind;
    LabelCode label;
    int prev;
    int next;
    bool alive = true;
};

// The scan's decisions depend only on the kinds and codes of the tokens and
// on which tokens are still there, never on values: every token has its own
// number (a reduced pair keeps its left operand's), so each removal takes
// exactly the token meant. The scan can therefore be run once on the shapes
// alone, recording the operations it performs.
//
// Each scan restarts at the head, but until it reaches the place of the last
// reduction it repeats the previous scan's steps exactly: a step reads only
// the tokens around its value. The steps are kept on a stack with what they
// read; after a reduction only the steps that read a removed token are
// undone, and the scan goes on from the last step still valid.
class ShapeScan {
public:
    explicit ShapeScan(std::vector<Node> nodes) : nodes_(std::move(nodes)), alive_(static_cast<int>(nodes_.size())) {
        head_ = nodes_.empty() ? -1 : 0;
    }

    // False when the scan finds the list malformed.
    template <typename Emit>
    bool Run(Emit&& emit) {
        int hint = -1;  // the value the next step is known to start at
        int start = head_;
        while (alive_ > 1) {
            int removed_min = -1;
            int reduced_at = -1;
            if (!Step(start, hint, emit, removed_min, reduced_at)) return false;
            if (removed_min < 0) {
                // Moved on without reducing; the start was pushed by Step.
                hint = -1;
                start = NextStart(steps_.back());
                continue;
            }
            // Undo the steps that read a removed token.
            hint = reduced_at;
            while (!steps_.empty() && steps_.back().reach >= removed_min) {
                hint = steps_.back().value;
                steps_.pop_back();
            }
            if (steps_.empty()) {
                start = head_;
            } else {
                start = NextStart(steps_.back());
                if (steps_.back().bracket >= 0) B_ = steps_.back().bracket;
            }
        }
        return true;
    }

    int Head() const { return head_; }
    const Node& At(int i) const { return nodes_[i]; }

private:
    struct Done {
        int value;    // the step's value token
        int advance;  // tokens the scan moves on from it
        int reach;    // the highest-numbered token the step read
        int bracket;  // the opening bracket last remembered up to this step, or -1
    };

    int NextStart(const Done& d) const {
        int p = d.value;
        for (int i = 0; i < d.advance && p >= 0; ++i) p = nodes_[p].next;
        return p;
    }

    void Remove(int i, int& removed_min) {
        Node& n = nodes_[i];
        n.alive = false;
        if (n.prev >= 0)
            nodes_[n.prev].next = n.next;
        else
            head_ = n.next;
        if (n.next >= 0) nodes_[n.next].prev = n.prev;
        --alive_;
        removed_min = removed_min < 0 ? i : std::min(removed_min, i);
    }

    bool Is(int i, Kind k) const { return i >= 0 && nodes_[i].kind == k; }

    void Push(int value, int advance, int reach, int set_bracket) {
        const int before = steps_.empty() ? -1 : steps_.back().bracket;
        const int prev_reach = steps_.empty() ? -1 : steps_.back().reach;
        steps_.push_back({value, advance, std::max(reach, prev_reach), set_bracket >= 0 ? set_bracket : before});
    }

    template <typename Emit>
    bool Step(int start, int hint, Emit& emit, int& removed_min, int& reduced_at) {
        int P = hint;
        if (P < 0) {
            P = start;
            while (P >= 0 && nodes_[P].kind != Kind::Value) P = nodes_[P].next;
            if (P < 0) return false;
        }
        std::optional<LabelCode> L;  // the binary operator before P, if any
        int set_bracket = -1;
        const int before = nodes_[P].prev;
        if (before >= 0) {
            if (Is(before, Kind::Unary)) {
                emit(true, nodes_[before].label, P, -1);
                Remove(before, removed_min);
                reduced_at = P;
                return true;
            }
            if (Is(before, Kind::Binary)) L = nodes_[before].label;
            if (Is(before, Kind::Bracket)) B_ = set_bracket = before;
        }
        const int A = nodes_[P].next;
        if (A < 0) return false;
        if (Is(A, Kind::Binary)) {
            const LabelCode R = nodes_[A].label;
            const int W = nodes_[A].next;
            if (W < 0) return false;
            if (Is(W, Kind::Value)) {
                bool reduce = false;
                int reach = W;
                if (!L || *L <= R) {
                    const int R2 = nodes_[W].next;
                    if (R2 < 0) {
                        reduce = true;
                    } else {
                        reach = R2;
                        reduce = Is(R2, Kind::Binary) ? nodes_[R2].label <= R : true;
                    }
                }
                if (reduce) {
                    emit(false, R, P, W);
                    Remove(W, removed_min);
                    Remove(A, removed_min);
                    reduced_at = P;
                    return true;
                }
                Push(P, 2, reach, set_bracket);
            } else {
                Push(P, 3, W, set_bracket);
            }
        } else {
            if (!L) {
                if (!Is(A, Kind::Bracket)) return false;
                // A lone value between brackets: drop both.
                Remove(A, removed_min);
                if (B_ >= 0 && nodes_[B_].alive) Remove(B_, removed_min);
                reduced_at = P;
                return true;
            }
            Push(P, 2, A, set_bracket);
        }
        return true;
    }

    std::vector<Node> nodes_;
    std::vector<Done> steps_;
    int alive_;
    int head_;
    int B_ = -1;  // the remembered opening bracket; outlives each scan
};

// ---- the operations of the program ----

using Code = CompiledFunc::Code;
using Arg = CompiledFunc::Arg;
using Instr = CompiledFunc::Instr;

constexpr bool IsBinary(Code c) { return c <= Code::PowInt; }

// The operation as the scan performs it, the marker rule included.
template <Code C>
FnDeriv Full(const FnDeriv& x, const FnDeriv& y) {
    if constexpr (C == Code::Add) return x + y;
    if constexpr (C == Code::Sub) return x - y;
    if constexpr (C == Code::Mul) return x * y;
    if constexpr (C == Code::Div) return x / y;
    if constexpr (C == Code::Pow || C == Code::PowInt) return x ^ y;
    if constexpr (C == Code::Sin) return Sin(x);
    if constexpr (C == Code::Cos) return Cos(x);
    if constexpr (C == Code::Tan) return Tan(x);
    if constexpr (C == Code::Asin) return Arcsin(x);
    if constexpr (C == Code::Acos) return Arccos(x);
    if constexpr (C == Code::Atan) return Arctan(x);
    if constexpr (C == Code::Log) return Log(x);
    if constexpr (C == Code::Ln) return Ln(x);
}

// ---- u^n by multiplication, where that is what pow gives ----
//
// pow is not correctly rounded: its result lies within 0.54 ulp of the
// exact power (the math library's own bound; 0.5 of it is the final
// rounding). u^n is carried exactly enough in two doubles, hi + lo; hi, the
// nearest double to hi + lo, is then pow's result unless the exact power
// lies within a sixteenth of an ulp of the midpoint between two doubles,
// where pow may round either way. Those powers, and everything near the ends
// of the range, are left to pow itself.

// Veltkamp's split: a = hi + lo, each half with 26 bits.
inline void Split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

struct Power2 {
    double hi, lo;  // u^k = hi + lo, hi the nearest double
};

// Whether hi is the double pow gives for hi + lo.
inline bool PowAgrees(const Power2& p) {
    const double a = std::fabs(p.hi);
    if (!(a >= 0x1p-900 && a <= 0x1p900)) return false;  // NaN fails too
    if (p.lo == 0) return true;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    // At a power of two the gap below is half the gap above.
    if ((bits & 0x000FFFFFFFFFFFFFull) == 0) return false;
    const double ulp = std::bit_cast<double>((bits & 0x7FF0000000000000ull) - (52ull << 52));
    return std::fabs(p.lo) < 0.4375 * ulp;
}

// x ^ (v, 0) for a whole v = n, 1 <= n <= kMaxPower: the power rule as the
// scan takes it, pow(u, v) and du * v * pow(u, v - 1). Leaves to pow the
// powers where only pow itself can tell (N > 0 fixes n at compile time).
constexpr int kMaxPower = 16;
enum PowNeeds : int { kPowValue = 1, kPowBase = 2 };

// The products into r; returns which of pow(u, v) and pow(u, v - 1) they
// could not give.
template <int N = 0>
inline int PowerByProducts(const FnDeriv& x, double v, int n, FnDeriv& r) {
    if constexpr (N > 0) n = N;
    const double u = x.u;
    double uh, ul;
    Split(u, uh, ul);
    Power2 cur{u, 0.0};
    Power2 prev = cur;
    for (int k = 2; k <= n; ++k) {
        prev = cur;
        // hi * u exactly (Dekker), plus lo * u.
        const double p = cur.hi * u;
        double hh, hl;
        Split(cur.hi, hh, hl);
        const double e = hl * ul - (((p - hh * uh) - hl * uh) - hh * ul);
        const double lo = e + cur.lo * u;
        const double s = p + lo;
        cur = {s, lo - (s - p)};
    }
    // pow(u, 0) is 1 for every u.
    r = FnDeriv(cur.hi, pair_arith::PowerRuleSlope(x.du, v, n > 1 ? prev.hi : 1.0), x.anumber);
    return (PowAgrees(cur) ? 0 : kPowValue) | (n == 1 || PowAgrees(prev) ? 0 : kPowBase);
}

inline FnDeriv PowerInt(const FnDeriv& x, double v, int needs, const FnDeriv& r) {
    if (needs == 0) return r;
    const double value = needs & kPowValue ? std::pow(x.u, v) : r.u;
    const double slope = needs & kPowBase ? pair_arith::PowerRuleSlope(x.du, v, std::pow(x.u, v - 1)) : r.du;
    return FnDeriv(value, slope, x.anumber);
}

// The operation on defined operands: the arithmetic the scan performs, with
// the fusions that give the same bits.
// Always inlined into the loops: called, a pair built in two stores and
// read back in one load would stall on every time.
template <Code C>
[[gnu::always_inline]] inline FnDeriv Fast(const FnDeriv& x, const FnDeriv& y, int power) {
    using namespace pair_arith;
    if constexpr (C == Code::Add) return Add(x, y);
    if constexpr (C == Code::Sub) return Subtract(x, y);
    if constexpr (C == Code::Mul) return Multiply(x, y);
    if constexpr (C == Code::Div) return Divide(x, y);
    if constexpr (C == Code::Pow) return Power(x, y);
    if constexpr (C == Code::PowInt) {
        FnDeriv r;
        const int needs = power == 2 ? PowerByProducts<2>(x, y.u, 2, r) : PowerByProducts(x, y.u, power, r);
        return PowerInt(x, y.u, needs, r);
    }
    if constexpr (C == Code::Sin) return SinOf(x);
    if constexpr (C == Code::Cos) return CosOf(x);
    if constexpr (C == Code::Tan) return TanOf(x);
    if constexpr (C == Code::Asin) return ArcsinOf(x);
    if constexpr (C == Code::Acos) return ArccosOf(x);
    if constexpr (C == Code::Atan) return ArctanOf(x);
    if constexpr (C == Code::Log) return LogOf(x);
    if constexpr (C == Code::Ln) return LnOf(x);
}

template <Code C>
bool OperandsDefined(const FnDeriv& x, const FnDeriv& y) {
    if constexpr (IsBinary(C)) return pair_arith::Defined(x) && pair_arith::Defined(y);
    return pair_arith::Defined(x);
}

template <Code C>
[[gnu::always_inline]] inline FnDeriv One(const FnDeriv& x, const FnDeriv& y, int power) {
    return OperandsDefined<C>(x, y) ? Fast<C>(x, y, power) : Full<C>(x, y);
}

// ---- a block of times at once ----

constexpr int kBlock = 128;

// One operand over a block: arrays, or one pair for every time.
struct Lane {
    const double* u;
    const double* du;
    double su, sdu;
    bool scalar;
};

template <bool Scalar>
inline FnDeriv At(const Lane& l, int i) {
    if constexpr (Scalar) return FnDeriv(l.su, l.sdu, 0);
    return FnDeriv(l.u[i], l.du[i], 0);
}

// The arithmetic that is cheaper than its test runs over the whole block
// without a branch, two times to a vector; the few times with an undefined
// operand are redone.
template <Code C, bool SA, bool SB>
void SimpleLoop(const Lane& a, const Lane& b, double* __restrict ru, double* __restrict rdu) {
    // Local copies, so the stores cannot be taken to change the lanes.
    const double* __restrict au = a.u;
    const double* __restrict adu = a.du;
    const double* __restrict bu = b.u;
    const double* __restrict bdu = b.du;
    const double asu = a.su, asdu = a.sdu, bsu = b.su, bsdu = b.sdu;
    // Counted in a double: a flag of another type keeps the loop from
    // being vectorized.
    auto undefined = [](double v) { return std::fabs(v) < UNDEFINED_LIMIT ? 0.0 : 1.0; };
    double bad = 0;
    for (int i = 0; i < kBlock; ++i) {
        const double xu = SA ? asu : au[i], xdu = SA ? asdu : adu[i];
        const double yu = SB ? bsu : bu[i], ydu = SB ? bsdu : bdu[i];
        const FnDeriv r = Fast<C>(FnDeriv(xu, xdu, 0), FnDeriv(yu, ydu, 0), 0);
        ru[i] = r.u;
        rdu[i] = r.du;
        bad += undefined(xu) + undefined(xdu) + undefined(yu) + undefined(ydu);
    }
    if (bad == 0) return;
    for (int i = 0; i < kBlock; ++i) {
        const FnDeriv x = At<SA>(a, i), y = At<SB>(b, i);
        if (!OperandsDefined<C>(x, y)) {
            const FnDeriv r = Full<C>(x, y);
            ru[i] = r.u;
            rdu[i] = r.du;
        }
    }
}

template <Code C, bool SA, bool SB>
void CallLoop(const Lane& a, const Lane& b, int power, int m, double* __restrict ru, double* __restrict rdu) {
    for (int i = 0; i < m; ++i) {
        const FnDeriv r = One<C>(At<SA>(a, i), At<SB>(b, i), power);
        ru[i] = r.u;
        rdu[i] = r.du;
    }
}

// The power by products over the block without a branch; the times where
// pow must decide, or with an undefined operand, are redone.
template <int N>
void PowerLoop(const Lane& a, const Lane& b, int n, int m, double* __restrict ru, double* __restrict rdu) {
    constexpr int kUndefined = 4;
    unsigned char redo[kBlock];
    int any = 0;
    for (int i = 0; i < m; ++i) {
        const FnDeriv x = At<false>(a, i);
        FnDeriv r;
        const int needs = PowerByProducts<N>(x, b.su, n, r) | (pair_arith::Defined(x) ? 0 : kUndefined);
        ru[i] = r.u;
        rdu[i] = r.du;
        redo[i] = static_cast<unsigned char>(needs);
        any |= needs;
    }
    if (!any) return;
    for (int i = 0; i < m; ++i) {
        if (!redo[i]) continue;
        const FnDeriv x = At<false>(a, i);
        const FnDeriv r = redo[i] & kUndefined ? Full<Code::Pow>(x, At<true>(b, i))
                                               : PowerInt(x, b.su, redo[i], FnDeriv(ru[i], rdu[i], 0));
        ru[i] = r.u;
        rdu[i] = r.du;
    }
}

template <Code C>
void RunBlock(const Lane& a, const Lane& b, int power, int m, double* ru, double* rdu) {
    constexpr bool kSimple = C == Code::Add || C == Code::Sub || C == Code::Mul;
    // Constants are folded while compiling: at most one operand is scalar.
    if constexpr (C == Code::PowInt) {
        // The exponent is a constant, the base is not.
        if (power == 2) return PowerLoop<2>(a, b, power, m, ru, rdu);
        if (power == 3) return PowerLoop<3>(a, b, power, m, ru, rdu);
        return PowerLoop<0>(a, b, power, m, ru, rdu);
    } else if constexpr (kSimple) {
        if (a.scalar) return SimpleLoop<C, true, false>(a, b, ru, rdu);
        if (b.scalar) return SimpleLoop<C, false, true>(a, b, ru, rdu);
        return SimpleLoop<C, false, false>(a, b, ru, rdu);
    } else if constexpr (IsBinary(C)) {
        if (a.scalar) return CallLoop<C, true, false>(a, b, power, m, ru, rdu);
        if (b.scalar) return CallLoop<C, false, true>(a, b, power, m, ru, rdu);
        return CallLoop<C, false, false>(a, b, power, m, ru, rdu);
    } else {
        return CallLoop<C, false, true>(a, b, power, m, ru, rdu);
    }
}

void Dispatch(Code c, const Lane& a, const Lane& b, int power, int m, double* ru, double* rdu) {
    switch (c) {
    case Code::Add: return RunBlock<Code::Add>(a, b, power, m, ru, rdu);
    case Code::Sub: return RunBlock<Code::Sub>(a, b, power, m, ru, rdu);
    case Code::Mul: return RunBlock<Code::Mul>(a, b, power, m, ru, rdu);
    case Code::Div: return RunBlock<Code::Div>(a, b, power, m, ru, rdu);
    case Code::Pow: return RunBlock<Code::Pow>(a, b, power, m, ru, rdu);
    case Code::PowInt: return RunBlock<Code::PowInt>(a, b, power, m, ru, rdu);
    case Code::Sin: return RunBlock<Code::Sin>(a, b, power, m, ru, rdu);
    case Code::Cos: return RunBlock<Code::Cos>(a, b, power, m, ru, rdu);
    case Code::Tan: return RunBlock<Code::Tan>(a, b, power, m, ru, rdu);
    case Code::Asin: return RunBlock<Code::Asin>(a, b, power, m, ru, rdu);
    case Code::Acos: return RunBlock<Code::Acos>(a, b, power, m, ru, rdu);
    case Code::Atan: return RunBlock<Code::Atan>(a, b, power, m, ru, rdu);
    case Code::Log: return RunBlock<Code::Log>(a, b, power, m, ru, rdu);
    case Code::Ln: return RunBlock<Code::Ln>(a, b, power, m, ru, rdu);
    }
}

FnDeriv Apply(Code c, const FnDeriv& x, const FnDeriv& y, int power) {
    switch (c) {
    case Code::Add: return One<Code::Add>(x, y, power);
    case Code::Sub: return One<Code::Sub>(x, y, power);
    case Code::Mul: return One<Code::Mul>(x, y, power);
    case Code::Div: return One<Code::Div>(x, y, power);
    case Code::Pow: return One<Code::Pow>(x, y, power);
    case Code::PowInt: return One<Code::PowInt>(x, y, power);
    case Code::Sin: return One<Code::Sin>(x, y, power);
    case Code::Cos: return One<Code::Cos>(x, y, power);
    case Code::Tan: return One<Code::Tan>(x, y, power);
    case Code::Asin: return One<Code::Asin>(x, y, power);
    case Code::Acos: return One<Code::Acos>(x, y, power);
    case Code::Atan: return One<Code::Atan>(x, y, power);
    case Code::Log: return One<Code::Log>(x, y, power);
    case Code::Ln: return One<Code::Ln>(x, y, power);
    }
    return FnDeriv(0, 0, 0);
}

FnDeriv FullOf(Code c, const FnDeriv& x, const FnDeriv& y) {
    switch (c) {
    case Code::Add: return Full<Code::Add>(x, y);
    case Code::Sub: return Full<Code::Sub>(x, y);
    case Code::Mul: return Full<Code::Mul>(x, y);
    case Code::Div: return Full<Code::Div>(x, y);
    case Code::Pow:
    case Code::PowInt: return Full<Code::Pow>(x, y);
    case Code::Sin: return Full<Code::Sin>(x, y);
    case Code::Cos: return Full<Code::Cos>(x, y);
    case Code::Tan: return Full<Code::Tan>(x, y);
    case Code::Asin: return Full<Code::Asin>(x, y);
    case Code::Acos: return Full<Code::Acos>(x, y);
    case Code::Atan: return Full<Code::Atan>(x, y);
    case Code::Log: return Full<Code::Log>(x, y);
    case Code::Ln: return Full<Code::Ln>(x, y);
    }
    return FnDeriv(0, 0, 0);
}

Code CodeOf(LabelCode label) {
    switch (label) {
    case LabelCode::Plus: return Code::Add;
    case LabelCode::Minus: return Code::Sub;
    case LabelCode::Times: return Code::Mul;
    case LabelCode::Divide: return Code::Div;
    case LabelCode::Power: return Code::Pow;
    case LabelCode::Sin: return Code::Sin;
    case LabelCode::Cos: return Code::Cos;
    case LabelCode::Tan: return Code::Tan;
    case LabelCode::ArcSin: return Code::Asin;
    case LabelCode::ArcCos: return Code::Acos;
    case LabelCode::ArcTan: return Code::Atan;
    case LabelCode::Log: return Code::Log;
    default: break;  // Ln, the one function left
    }
    return Code::Ln;
}

Arg ConstArg(double u, double du) {
    Arg a;
    a.kind = Arg::Const;
    a.u = u;
    a.du = du;
    return a;
}

}  // namespace

CompiledFunc CompileFunc(const TokenList& stored) {
    CompiledFunc f;
    std::vector<Node> nodes;
    std::vector<int> slot_of;
    std::vector<Arg> slots;    // what each value token holds as the program goes on
    std::vector<int> numbers;  // each value token's number
    nodes.reserve(stored.size());
    for (const Labels& tok : stored) {
        const LabelCode code = tok.label;
        const int n = static_cast<int>(nodes.size());
        Kind kind;
        if (IsOperandCode(code)) {
            kind = Kind::Value;
            Arg a = ConstArg(code == LabelCode::Const ? tok.cnum : 0.0, 0.0);
            if (code == LabelCode::T) a.kind = Arg::T;
            if (const auto p = ParamIndex(code)) {
                // Not a constant: nothing that reads it is folded.
                a.kind = Arg::Param;
                a.reg = *p;
            }
            slots.push_back(a);
            numbers.push_back(n);
        } else if (IsUnaryCode(code)) {
            kind = Kind::Unary;
        } else if (IsBinaryCode(code)) {
            kind = Kind::Binary;
        } else if (code == LabelCode::LeftBracket || code == LabelCode::RightBracket) {
            kind = Kind::Bracket;
        } else {
            continue;  // not a key: takes no number
        }
        slot_of.push_back(kind == Kind::Value ? static_cast<int>(slots.size()) - 1 : -1);
        nodes.push_back({kind, code, n - 1, -1});
    }
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i].next = static_cast<int>(i) + 1;

    // Registers: every result is read once, by the operation that consumes
    // its slot, and is free again after that.
    std::vector<int> free_regs;
    auto take = [&] {
        if (free_regs.empty()) return f.nregs_++;
        const int r = free_regs.back();
        free_regs.pop_back();
        return r;
    };
    auto release = [&](const Arg& a) {
        if (a.kind == Arg::Reg) free_regs.push_back(a.reg);
    };

    ShapeScan scan(std::move(nodes));
    const bool ok = scan.Run([&](bool unary, LabelCode label, int target, int operand) {
        const Code c = CodeOf(label);
        Arg& a = slots[slot_of[target]];
        const Arg b = unary ? Arg{} : slots[slot_of[operand]];
        if (a.kind == Arg::Const && (unary || b.kind == Arg::Const)) {
            // Done once here: the same operation on the same operands.
            const FnDeriv r = FullOf(c, FnDeriv(a.u, a.du, 0), FnDeriv(b.u, b.du, 0));
            a = ConstArg(r.u, r.du);
            return;
        }
        Instr in{c, 0, a, b, 0, 0, 0, 0};
        if (c == Code::Pow && b.kind == Arg::Const && b.du == 0 && b.u >= 1 && b.u <= kMaxPower &&
            b.u == std::floor(b.u)) {
            in.code = Code::PowInt;
            in.power = static_cast<int>(b.u);
        }
        in.dst = take();
        release(a);
        release(b);
        f.code_.push_back(in);
        a = Arg{};
        a.kind = Arg::Reg;
        a.reg = in.dst;
    });
    const int head = scan.Head();
    f.well_formed_ = ok && head >= 0 && scan.At(head).kind == Kind::Value && scan.At(head).next < 0;
    if (f.well_formed_) {
        f.result_ = slots[slot_of[head]];
        f.anumber_ = numbers[slot_of[head]];
    }
    // The frame of one evaluation: t, the parameters, then each constant
    // operand, then the registers.
    f.frame_.push_back({0, 1});
    for (int p = 0; p < kParamCount; ++p) f.frame_.push_back({0, 0});
    const int nconst = [&] {
        int n = 0;
        for (const Instr& in : f.code_) n += (in.a.kind == Arg::Const) + (in.b.kind == Arg::Const);
        return n + (f.result_.kind == Arg::Const) + 1 + kParamCount;
    }();
    auto place = [&](const Arg& a) {
        switch (a.kind) {
        case Arg::T: return 0;
        case Arg::Param: return 1 + a.reg;
        case Arg::Reg: return nconst + a.reg;
        default: f.frame_.push_back({a.u, a.du}); return static_cast<int>(f.frame_.size()) - 1;
        }
    };
    for (Instr& in : f.code_) {
        in.fa = place(in.a);
        in.fb = place(in.b);
        in.fdst = nconst + in.dst;
    }
    f.fresult_ = place(f.result_);
    f.frame_.resize(nconst, CompiledFunc::Slot{0, 0});
    return f;
}

FnDeriv CompiledFunc::Evaluate(double t) const {
    if (!well_formed_) return FnDeriv(0, 0, 0);
    // Values and slopes in two arrays: a pair stored as two doubles and read
    // back as one would stall on every operation.
    const std::size_t size = frame_.size() + static_cast<std::size_t>(nregs_);
    double local[2][32];
    thread_local std::vector<double> large;
    double* fu = local[0];
    double* fdu = local[1];
    if (size > std::size(local[0])) {
        if (large.size() < 2 * size) large.resize(2 * size);
        fu = large.data();
        fdu = fu + size;
    }
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        fu[i] = frame_[i].u;
        fdu[i] = frame_[i].du;
    }
    fu[0] = t;
    for (int p = 0; p < kParamCount; ++p) fu[1 + p] = params_[static_cast<std::size_t>(p)];
    for (const Instr& in : code_) {
        const FnDeriv r =
            Apply(in.code, FnDeriv(fu[in.fa], fdu[in.fa], 0), FnDeriv(fu[in.fb], fdu[in.fb], 0), in.power);
        fu[in.fdst] = r.u;
        fdu[in.fdst] = r.du;
    }
    return FnDeriv(fu[fresult_], fdu[fresult_], anumber_);
}

void CompiledFunc::Evaluate(const double* t, std::size_t n, double* u, double* du) const {
    if (!well_formed_ || result_.kind != Arg::Reg) {
        for (std::size_t k = 0; k < n; ++k) {
            const FnDeriv r = Evaluate(t[k]);
            u[k] = r.u;
            du[k] = r.du;
        }
        return;
    }
    thread_local std::vector<double> work;
    // t and its slopes, the registers, then each parameter's value and zero
    // slope over a block: an operand like any other, so the loops stay as
    // they are for constants.
    const std::size_t params_at = static_cast<std::size_t>(nregs_ + 1) * 2 * kBlock;
    const std::size_t need = params_at + 2 * kBlock * kParamCount + 2 * kBlock;
    if (work.size() < need) work.resize(need);
    double* tb = work.data();
    double* ones = tb + kBlock;
    std::fill(ones, ones + kBlock, 1.0);
    double* param_lanes = tb + params_at;
    for (int p = 0; p < kParamCount; ++p) {
        double* lu = param_lanes + static_cast<std::size_t>(p) * 2 * kBlock;
        std::fill(lu, lu + kBlock, params_[static_cast<std::size_t>(p)]);
        std::fill(lu + kBlock, lu + 2 * kBlock, 0.0);
    }
    auto lane = [&](const Arg& a) {
        switch (a.kind) {
        case Arg::T: return Lane{tb, ones, 0, 0, false};
        case Arg::Const: return Lane{nullptr, nullptr, a.u, a.du, true};
        case Arg::Param: {
            double* lu = param_lanes + static_cast<std::size_t>(a.reg) * 2 * kBlock;
            return Lane{lu, lu + kBlock, 0, 0, false};
        }
        default: {
            double* r = tb + static_cast<std::size_t>(a.reg + 1) * 2 * kBlock;
            return Lane{r, r + kBlock, 0, 0, false};
        }
        }
    };
    for (std::size_t start = 0; start < n; start += kBlock) {
        const int m = static_cast<int>(std::min<std::size_t>(kBlock, n - start));
        std::copy(t + start, t + start + m, tb);
        std::fill(tb + m, tb + kBlock, 0.0);
        for (const Instr& in : code_) {
            double* r = tb + static_cast<std::size_t>(in.dst + 1) * 2 * kBlock;
            Dispatch(in.code, lane(in.a), lane(in.b), in.power, m, r, r + kBlock);
        }
        const Lane res = lane(result_);
        std::copy(res.u, res.u + m, u + start);
        std::copy(res.du, res.du + m, du + start);
    }
}

}  // namespace kurvelon
