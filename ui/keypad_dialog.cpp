/*
 * Keys, typed text and constants all go into one working formula, and the display line is
 * rewritten from it after a change. The owner sees nothing of this until the dialog closes through
 * CanClose, which hands over tokens and name together. SetParentType loads the formula to edit and
 * decides whether the first label is replaced.
 */
#include "ui/keypad_dialog.h"

#include <cstring>
#include <utility>

#include "app/messages.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "ui/constant_dialog.h"
#include "expr/formula.h"
#include "expr/validate.h"
#include "platform/services.h"

namespace kurvelon {

namespace {

// More than the typing line can hold, so nothing typed is cut off.
constexpr int kTypedLineChars = 32768;

}  // namespace

using K = KeypadField;

KeypadDialog::KeypadDialog(QWidget* parent, FunctionOwner* owner) : Form(parent, KeypadDescription()), owner_(owner) {
    for (KeypadField key : TokenKeys()) {
        const LabelCode code = *TokenOf(key);
        // A constant needs its number first, so this key opens a dialog; its token is not added
        // here.
        if (code == LabelCode::Const)
            OnClick(key, [this](int) { HandleConstMsg(); });
        else
            OnClick(key, [this, code](int) {
                formula_.AddKey(code);
                ShowName();
            });
    }
    OnClick(K::Clear, [this](int) { HandleClearMsg(); });
    OnClick(K::Delete, [this](int) { HandleDeleteMsg(); });
    OnClick(K::Add, [this](int) { HandleAddTypedMsg(); });
    OnReturn(K::TypedLine, [this] { HandleTypedReturn(); });
    // Typing is the quickest way in, so the line starts with the focus.
    Focus(K::TypedLine);
}

// An absent name shows as a single blank. Only type 0 changes the label, and nothing here puts the
// old one back.
void KeypadDialog::SetParentType(int newtype, const TokenList& list, const FuncText& fnname) {
    formula_.Start(list, fnname);
    SetText(K::Display, formula_.Name() ? *formula_.Name() : std::string(" "));
    parent_type = newtype;
    if (newtype == 0) SetLabel(K::Display, Tr(kFixFunctionLabel));
}

// The qualified name reaches the free function; unqualified, this member would call itself.
int KeypadDialog::ValidateFunc(const TokenList& list) const { return kurvelon::ValidateFunc(list); }

void KeypadDialog::SetConst(const std::string& InputText) {
    formula_.AddConstant(InputText);
    ShowName();
}

// Refused text stays in the line for correcting. Accepted text that adds no tokens clears the line
// but leaves the display alone.
bool KeypadDialog::AddTypedFormula(const std::string& text) {
    const std::size_t before = formula_.Tokens().size();
    if (auto refusal = formula_.AddTyped(text)) {
        GetServices().MessageBox(this, refusal->text, refusal->caption, MsgButtons::OK, MsgIcon::None);
        return false;
    }
    SetText(K::TypedLine, "");
    if (formula_.Tokens().size() != before) ShowName();
    return true;
}

// A refusal keeps the dialog open with its formula. Otherwise SetList must come before FuncChange,
// which works from the list just set. Without an owner the dialog closes and hands nothing on.
bool KeypadDialog::CanClose() {
    if (auto refusal = formula_.ConfirmRefusal()) {
        GetServices().MessageBox(this, refusal->text, refusal->caption, MsgButtons::OK, MsgIcon::None);
        return false;
    }
    if ((parent_type == 0 || parent_type == 1) && owner_) {
        TokenList list;
        FuncText name;
        formula_.TakeInto(list, name);
        owner_->SetList(std::move(list), std::move(name));
        owner_->FuncChange();
    }
    return true;
}

void KeypadDialog::HandleConstMsg() {
    // Its OK calls SetConst; Cancel adds nothing.
    (new ConstantDialog(this, this))->exec();
}

void KeypadDialog::HandleClearMsg() {
    formula_.Clear();
    SetText(K::Display, " ");
}

void KeypadDialog::HandleDeleteMsg() {
    formula_.Delete();
    ShowName();
}

void KeypadDialog::HandleAddTypedMsg() {
    AddTypedFormula(Text(K::TypedLine, kTypedLineChars));
    Focus(K::TypedLine);  // back from the Add button, ready for more
}

// EnterConfirms decides from the typed text whether Enter closes the dialog or adds to the
// formula.
void KeypadDialog::HandleTypedReturn() {
    const std::string text = Text(K::TypedLine, kTypedLineChars);
    if (EnterConfirms(text)) {
        accept();  // nothing left to add: Enter confirms, as OK does
        return;
    }
    AddTypedFormula(text);
}

void KeypadDialog::ShowName() { SetText(K::Display, formula_.Shown()); }

}  // namespace kurvelon
