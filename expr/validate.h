// The keypad's syntax check of a token list.
#pragma once
#include "expr/labels.h"

namespace kurvelon {

// 1 when the list is a well-formed formula, 0 otherwise (scanned from the last
// token to the first, as the keypad does).
int ValidateFunc(const TokenList& list);

}  // namespace kurvelon
