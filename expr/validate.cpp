#include "expr/validate.h"

namespace kurvelon {

int ValidateFunc(const TokenList& list) {
    // Read from the right, a formula is an operand, optionally preceded by
    // unary functions and opening brackets, then optionally a binary operator
    // and another such group, and so on.
    enum State { ExpectOperand, AfterOperand, AfterOperator };
    State state = ExpectOperand;
    int right = 0;  // closing brackets seen
    int left = 0;   // opening brackets accepted

    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const int code = it->label;
        const bool operand = code == LBL_T || code == LBL_CONST;
        if (state == AfterOperand) {
            if (code == LBL_LBRACK && left < right) {
                ++left;
            } else if (IsUnaryCode(code)) {
                // stays after an operand: the function's result is one
            } else if (IsBinaryCode(code)) {
                state = AfterOperator;
            } else {
                return 0;
            }
        } else {  // expecting an operand, initially or after an operator
            if (code == LBL_RBRACK) {
                ++right;
            } else if (operand) {
                state = AfterOperand;
            } else {
                return 0;
            }
        }
    }
    // An empty list passes this check; the keypad refuses it earlier because
    // it has no display text.
    return (left == right && state != AfterOperator) ? 1 : 0;
}

}  // namespace kurvelon
