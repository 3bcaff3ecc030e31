#include "expr/evaluate.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kurvelon {
namespace {

using Token = std::variant<FnDeriv, Unop, Binop, Bracket>;
using WorkList = std::vector<Token>;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Identity of a token: same kind and same fields. Values compare by their
// bits, so a pair holding not-a-number is still found again (== would never
// match it and the pair could not be removed).
bool SameToken(const Token& a, const Token& b) {
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<FnDeriv>(&a)) {
        const auto& y = std::get<FnDeriv>(b);
        return SameBits(x->u, y.u) && SameBits(x->du, y.du) && x->anumber == y.anumber;
    }
    if (const auto* x = std::get_if<Unop>(&a)) return *x == std::get<Unop>(b);
    if (const auto* x = std::get_if<Binop>(&a)) return *x == std::get<Binop>(b);
    return std::get<Bracket>(a) == std::get<Bracket>(b);
}

// Removes the first token, from the head, that is this token.
void Remove(WorkList& list, const Token& tok) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (SameToken(*it, tok)) {
            list.erase(it);
            return;
        }
    }
}

WorkList Convert(const TokenList& stored, double t, const ParamValues& params) {
    WorkList list;
    list.reserve(stored.size());
    int n = 0;
    for (const Labels& tok : stored) {
        const LabelCode code = tok.label;
        if (code == LabelCode::T) {
            list.emplace_back(FnDeriv(t, 1, n));
        } else if (code == LabelCode::Const) {
            list.emplace_back(FnDeriv(tok.cnum, 0, n));
        } else if (const auto p = ParamIndex(code)) {
            list.emplace_back(FnDeriv(params[static_cast<std::size_t>(*p)], 0, n));
        } else if (IsUnaryCode(code)) {
            list.emplace_back(Unop{code, n});
        } else if (IsBinaryCode(code)) {
            list.emplace_back(Binop{code, n});
        } else if (code == LabelCode::LeftBracket || code == LabelCode::RightBracket) {
            list.emplace_back(Bracket{code, n});
        } else {
            continue;  // not a key: takes no number
        }
        ++n;
    }
    return list;
}

bool IsValue(const Token& tok) { return std::holds_alternative<FnDeriv>(tok); }

enum class StepResult { Reduced, Error };

// One scan from the head: runs scan steps until one of them reduces the list
// or finds it malformed. Every step that does neither moves p on by at least
// two tokens, so the scan ends. B is the evaluation's remembered opening
// bracket and outlives the scan.
StepResult Scan(WorkList& list, std::optional<Bracket>& B) {
    std::size_t p = 0;
    for (;;) {
        std::optional<Binop> L;

        while (p < list.size() && !IsValue(list[p])) ++p;
        if (p >= list.size()) return StepResult::Error;
        const FnDeriv V = std::get<FnDeriv>(list[p]);

        if (p > 0) {
            const Token before = list[p - 1];
            if (const auto* f = std::get_if<Unop>(&before)) {
                list[p] = DoUnop(*f, V);
                Remove(list, before);
                return StepResult::Reduced;
            }
            if (const auto* op = std::get_if<Binop>(&before)) L = *op;
            if (const auto* br = std::get_if<Bracket>(&before)) B = *br;
        }

        if (p + 1 >= list.size()) return StepResult::Error;
        const Token A = list[p + 1];
        if (const auto* R = std::get_if<Binop>(&A)) {
            if (p + 2 >= list.size()) return StepResult::Error;
            const Token next = list[p + 2];
            if (const auto* W = std::get_if<FnDeriv>(&next)) {
                bool reduce = false;
                if (!L || *L <= *R) {
                    if (p + 3 >= list.size()) {
                        reduce = true;
                    } else if (const auto* R2 = std::get_if<Binop>(&list[p + 3])) {
                        reduce = *R2 <= *R;
                    } else {
                        reduce = true;
                    }
                }
                if (reduce) {
                    list[p] = DoBinop(V, *R, *W);
                    Remove(list, next);
                    Remove(list, A);
                    return StepResult::Reduced;
                }
                p += 2;  // W may bind tighter to its right
            } else {
                p += 3;
            }
        } else {
            if (!L) {
                if (!std::holds_alternative<Bracket>(A)) return StepResult::Error;
                // A lone value between brackets: drop both.
                Remove(list, A);
                if (B) Remove(list, Token(*B));
                return StepResult::Reduced;
            }
            p += 2;
        }
    }
}

}  // namespace

FnDeriv EvaluateFuncScan(const TokenList& stored, double t, const ParamValues& params) {
    WorkList list = Convert(stored, t, params);
    std::optional<Bracket> B;
    while (list.size() > 1) {
        if (Scan(list, B) == StepResult::Error) return FnDeriv(0, 0, 0);
    }
    if (list.size() == 1) {
        if (const auto* r = std::get_if<FnDeriv>(&list.front())) return *r;
    }
    return FnDeriv(0, 0, 0);
}

FnDeriv DoUnop(const Unop& op, const FnDeriv& x) {
    switch (op.label) {
    case LabelCode::Sin: return Sin(x);
    case LabelCode::Cos: return Cos(x);
    case LabelCode::Tan: return Tan(x);
    case LabelCode::ArcSin: return Arcsin(x);
    case LabelCode::ArcCos: return Arccos(x);
    case LabelCode::ArcTan: return Arctan(x);
    case LabelCode::Log: return Log(x);
    case LabelCode::Ln: return Ln(x);
    default: break;  // not a function key
    }
    return FnDeriv(0, 0, 0);
}

FnDeriv DoBinop(const FnDeriv& a, const Binop& op, const FnDeriv& b) {
    switch (op.label) {
    case LabelCode::Minus: return a - b;
    case LabelCode::Plus: return a + b;
    case LabelCode::Times: return a * b;
    case LabelCode::Divide: return a / b;
    case LabelCode::Power: return a ^ b;
    default: break;  // not an operator key
    }
    return FnDeriv(0, 0, 0);
}

}  // namespace kurvelon
