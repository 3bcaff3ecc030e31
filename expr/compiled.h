// A token list compiled once into a linear program over value/derivative
// pairs: the very operations the reduction scan performs, in the same order
// and on the same operands, without the scan's repeated walks from the head.
// Evaluating the program costs time linear in the list's length.
#pragma once
#include <vector>

#include "expr/fderiv.h"
#include "expr/labels.h"

namespace kurvelon {

class CompiledFunc {
public:
    // f(t) and f'(t), bit for bit what the reduction scan (EvaluateFuncScan)
    // gives; (0, 0, 0) for a list that does not reduce to one value.
    FnDeriv Evaluate(double t) const;

private:
    friend CompiledFunc CompileFunc(const TokenList& list);

    struct Op {
        bool unary;
        LabelCode label;
        int target;   // slot reduced in place (the left operand)
        int operand;  // right operand of a binary operator
    };
    bool well_formed_ = false;
    std::vector<FnDeriv> initial_;  // one slot per value token
    std::vector<int> t_slots_;      // slots that take t
    std::vector<Op> ops_;
    int result_ = 0;
};

CompiledFunc CompileFunc(const TokenList& list);

}  // namespace kurvelon
