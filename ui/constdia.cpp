#include "ui/constdia.h"

#include "app/resources.h"
#include "expr/formula.h"
#include "ui/fundiag.h"

namespace kurvelon {

namespace {

// The field is read as into a C buffer of 29: at most 28 characters.
constexpr int kConstantChars = 29;

}  // namespace

TConDialog::TConDialog(TWindow* parent, TFunDialog* keypad) : TDialog(parent, Dialog3()), keypad_(keypad) {
    Bind(IDC_PI, [this](int) { SetItemText(IDC_CONSTANT, PiKeyText()); });
    Bind(IDC_E, [this](int) { SetItemText(IDC_CONSTANT, EKeyText()); });
    // The dialog has no default button; Enter in the field confirms it.
    Bind(IDC_CONSTANT, [this](int notify) {
        if (notify == kReturnPressed) SendCommand(IDOK);
    });
    SetFocus(IDC_CONSTANT);
}

bool TConDialog::CanClose() {
    // No check: any text goes to the keypad, which reads what number it can.
    if (keypad_) keypad_->SetConst(GetItemText(IDC_CONSTANT, kConstantChars));
    return true;
}

}  // namespace kurvelon
