// The parameters a, b, c, d of a keypad function: operands that are not
// compiled into the program but read when it is evaluated, so that a new
// value needs no new program.
#pragma once
#include <array>
#include <optional>

#include "expr/labels.h"

namespace kurvelon {

inline constexpr int kParamCount = 4;
// A parameter's value until one is set.
inline constexpr double kParamDefault = 1.0;

// The values of a, b, c, d, in that order.
using ParamValues = std::array<double, kParamCount>;
inline constexpr ParamValues kDefaultParamValues{kParamDefault, kParamDefault, kParamDefault, kParamDefault};

// 0..3 for the codes of a..d; nullopt for any other code.
std::optional<int> ParamIndex(LabelCode code);
// The code of parameter 0..3.
LabelCode ParamCode(int index);
// "a".."d".
const char* ParamName(int index);
// Which parameters a token list uses.
std::array<bool, kParamCount> ParamsUsed(const TokenList& list);

}  // namespace kurvelon
