#include "ui/constdia.h"

#include "app/messages.h"
#include "app/resources.h"
#include "expr/cformat.h"
#include "platform/services.h"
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
    // Any text goes to the keypad, which reads what number it can; only a
    // number too large for a double is refused, as it would be infinity.
    const std::string text = GetItemText(IDC_CONSTANT, kConstantChars);
    const std::size_t overflow = OverflowPosition(text);
    if (overflow != std::string::npos) {
        GetServices().MessageBox(this, cformat_int(msg::kConstantTooLargeFormat, static_cast<int>(overflow) + 1),
                                 msg::kConstantTooLargeCaption, MsgButtons::OK, MsgIcon::None);
        return false;
    }
    if (keypad_) keypad_->SetConst(text);
    return true;
}

}  // namespace kurvelon
