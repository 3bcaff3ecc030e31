#include "expr/compiled.h"

#include <algorithm>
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
            if (!Step(start, hint, emit, removed_min, reduced_at))
                return false;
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
                if (steps_.back().bracket >= 0)
                    B_ = steps_.back().bracket;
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
        for (int i = 0; i < d.advance && p >= 0; ++i)
            p = nodes_[p].next;
        return p;
    }

    void Remove(int i, int& removed_min) {
        Node& n = nodes_[i];
        n.alive = false;
        if (n.prev >= 0) nodes_[n.prev].next = n.next; else head_ = n.next;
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

}  // namespace

CompiledFunc CompileFunc(const TokenList& stored) {
    CompiledFunc f;
    std::vector<Node> nodes;
    std::vector<int> slot_of;
    nodes.reserve(stored.size());
    for (const Labels& tok : stored) {
        const LabelCode code = tok.label;
        const int n = static_cast<int>(nodes.size());
        Kind kind;
        if (code == LabelCode::T || code == LabelCode::Const) {
            kind = Kind::Value;
            if (code == LabelCode::T) f.t_slots_.push_back(static_cast<int>(f.initial_.size()));
            f.initial_.emplace_back(code == LabelCode::T ? 0.0 : tok.cnum, code == LabelCode::T ? 1.0 : 0.0, n);
        } else if (IsUnaryCode(code)) {
            kind = Kind::Unary;
        } else if (IsBinaryCode(code)) {
            kind = Kind::Binary;
        } else if (code == LabelCode::LeftBracket || code == LabelCode::RightBracket) {
            kind = Kind::Bracket;
        } else {
            continue;  // not a key: takes no number
        }
        slot_of.push_back(kind == Kind::Value ? static_cast<int>(f.initial_.size()) - 1 : -1);
        nodes.push_back({kind, code, n - 1, -1});
    }
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i].next = static_cast<int>(i) + 1;

    ShapeScan scan(std::move(nodes));
    const bool ok = scan.Run([&](bool unary, LabelCode label, int target, int operand) {
        f.ops_.push_back({unary, label, slot_of[target], operand >= 0 ? slot_of[operand] : -1});
    });
    const int head = scan.Head();
    f.well_formed_ = ok && head >= 0 && scan.At(head).kind == Kind::Value && scan.At(head).next < 0;
    if (f.well_formed_) f.result_ = slot_of[head];
    return f;
}

FnDeriv CompiledFunc::Evaluate(double t) const {
    if (!well_formed_) return FnDeriv(0, 0, 0);
    thread_local std::vector<FnDeriv> slots;
    slots.assign(initial_.begin(), initial_.end());
    for (int s : t_slots_) slots[s].u = t;
    FnDeriv* v = slots.data();
    for (const Op& op : ops_) {
        if (op.unary)
            v[op.target] = DoUnop(Unop{op.label, 0}, v[op.target]);
        else
            v[op.target] = DoBinop(v[op.target], Binop{op.label, 0}, v[op.operand]);
    }
    return v[result_];
}

}  // namespace kurvelon
