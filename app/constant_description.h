// The constant dialog (Enter constant) by meaning: a number typed, or pi or
// e, for the keypad.
#pragma once
#include "app/dialog_description.h"

namespace kurvelon {

enum class ConstantField { Value, Pi, E };

const DialogDescription<ConstantField>& ConstantDescription();

// The field is read as into a C buffer of 29: at most 28 characters.
inline constexpr int kConstantChars = 29;

}  // namespace kurvelon
