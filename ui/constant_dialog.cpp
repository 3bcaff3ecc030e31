/*
 * Takes a constant as text, typed or put in by the pi and e buttons, and hands it to the keypad
 * once the field's rule accepts it.
 */
#include "ui/constant_dialog.h"

#include "expr/formula.h"
#include "ui/dialogkit.h"
#include "ui/keypad_dialog.h"

namespace kurvelon {

using C = ConstantField;

ConstantDialog::ConstantDialog(QWidget* parent, KeypadDialog* keypad)
    : Form(parent, ConstantDescription()), keypad_(keypad) {
    OnClick(C::Pi, [this](int) { SetText(C::Value, PiKeyText()); });
    OnClick(C::E, [this](int) { SetText(C::Value, EKeyText()); });
    Focus(C::Value);
}

bool ConstantDialog::CanClose() {
    const std::string text = Text(C::Value, kConstantChars);
    if (auto refusal = ConstantDescription().Refusal(C::Value, text)) {
        Tell(this, *refusal);
        return false;
    }
    // Passed on as text, not as a parsed number; without a keypad the dialog just closes.
    if (keypad_) keypad_->SetConst(text);
    return true;
}

}  // namespace kurvelon
