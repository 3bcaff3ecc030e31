// The keypad's syntax check of a token list.
#pragma once
#include <optional>

#include "expr/labels.h"

namespace kurvelon {

// 1 when the list is a well-formed formula, 0 otherwise (scanned from the last
// token to the first, as the keypad does).
int ValidateFunc(const TokenList& list);

// Where a key sequence goes wrong, read from the left as the student typed
// it: the first key that cannot come where it is, or the end of a formula
// that stops too early or leaves a bracket open.
struct KeyFault {
    enum Kind { Misplaced, EndsEarly, BracketOpen, Empty };
    Kind kind = Misplaced;
    int index = 0;  // 0-based key of a Misplaced fault; the key count otherwise
};
// nullopt exactly when ValidateFunc accepts a non-empty list.
std::optional<KeyFault> FirstInvalidKey(const TokenList& list);

}  // namespace kurvelon
