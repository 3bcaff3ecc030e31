// The keypad dialog (Define Function) by meaning: the keys, the display of
// the formula so far, the line where a formula can be typed, and Clear and
// Delete beside OK and Cancel.
#pragma once
#include <optional>

#include "app/dialog_description.h"
#include "expr/labels.h"

namespace kurvelon {

enum class KeypadField {
    T,
    Plus,
    Minus,
    Times,
    Divide,
    Power,
    Log,
    Ln,
    Constant,
    Sin,
    Cos,
    Tan,
    ArcSin,
    ArcCos,
    ArcTan,
    LeftBracket,
    RightBracket,
    ParamA,
    ParamB,
    ParamC,
    ParamD,
    Display,
    TypedLine,
    Add,
    Clear,
    Delete,
};

const DialogDescription<KeypadField>& KeypadDescription();

// The label of the display for each owner: the main window's f(t), the
// zero-finding dialog's fix(t).
inline constexpr const char* kNewFunctionLabel = N_("New function f(t)=");
inline constexpr const char* kFixFunctionLabel = N_("Function fix(t)=");

// The token a key appends; nullopt for the fields that are no keys.
std::optional<LabelCode> TokenOf(KeypadField key);
// Every key that appends a token, in the description's order.
const std::vector<KeypadField>& TokenKeys();

}  // namespace kurvelon
