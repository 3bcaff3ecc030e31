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
        const LabelCode code = it->label;
        const bool operand = IsOperandCode(code);
        if (state == AfterOperand) {
            if (code == LabelCode::LeftBracket && left < right) {
                ++left;
            } else if (IsUnaryCode(code)) {
                // stays after an operand: the function's result is one
            } else if (IsBinaryCode(code)) {
                state = AfterOperator;
            } else {
                return 0;
            }
        } else {  // expecting an operand, initially or after an operator
            if (code == LabelCode::RightBracket) {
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

std::optional<KeyFault> FirstInvalidKey(const TokenList& list) {
    if (list.empty()) return KeyFault{KeyFault::Empty, 0};
    // A formula is: unary functions, then an operand (t, a constant or a
    // bracketed formula), then optionally a binary operator and another
    // such group, and so on.
    bool after_operand = false;
    int depth = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const LabelCode code = list[i].label;
        const bool operand = IsOperandCode(code);
        bool fits;
        if (after_operand) {
            fits = IsBinaryCode(code) || (code == LabelCode::RightBracket && depth > 0);
            if (IsBinaryCode(code)) after_operand = false;
            if (code == LabelCode::RightBracket && fits) --depth;
        } else {
            fits = operand || IsUnaryCode(code) || code == LabelCode::LeftBracket;
            if (code == LabelCode::LeftBracket) ++depth;
            if (operand) after_operand = true;
        }
        if (!fits) return KeyFault{KeyFault::Misplaced, static_cast<int>(i)};
    }
    const int n = static_cast<int>(list.size());
    if (!after_operand) return KeyFault{KeyFault::EndsEarly, n};
    if (depth > 0) return KeyFault{KeyFault::BracketOpen, n};
    return std::nullopt;
}

}  // namespace kurvelon
