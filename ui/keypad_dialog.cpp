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

bool AllBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

using K = KeypadField;

KeypadDialog::KeypadDialog(QWidget* parent, FunctionOwner* owner) : Form(parent, KeypadDescription()), owner_(owner) {
    for (KeypadField key : TokenKeys()) {
        const LabelCode code = *TokenOf(key);
        if (code == LabelCode::Const)
            OnClick(key, [this](int) { HandleConstMsg(); });
        else
            OnClick(key, [this, code](int) { AddKey(code); });
    }
    OnClick(K::Clear, [this](int) { HandleClearMsg(); });
    OnClick(K::Delete, [this](int) { HandleDeleteMsg(); });
    OnClick(K::Add, [this](int) { HandleAddTypedMsg(); });
    OnReturn(K::TypedLine, [this] { HandleTypedReturn(); });
    // Typing is the quickest way in, so the line starts with the focus.
    Focus(K::TypedLine);
}

void KeypadDialog::SetParentType(int newtype, const TokenList& list, const FuncText& fnname) {
    if (fnname && !fnname->empty())
        FuncName = *fnname;
    else
        FuncName.reset();
    working_tokens_ = list;  // a copy: the owner's function stays as it is until OK
    SetText(K::Display, FuncName ? *FuncName : std::string(" "));
    parent_type = newtype;
    if (newtype == 0) SetLabel(K::Display, Tr(kFixFunctionLabel));
}

int KeypadDialog::ValidateFunc(const TokenList& list) const { return kurvelon::ValidateFunc(list); }

void KeypadDialog::SetConst(const std::string& InputText) {
    // pi and e are the exact constants; any other text is read as a number.
    const std::optional<double> named = NamedConstant(InputText);
    const double value = named ? *named : ReadLeadingNumber(InputText);
    last_nchar = static_cast<int>(InputText.size());
    working_tokens_.emplace_back(LabelCode::Const, value, last_nchar);
    // Blanks and trailing characters stay: Delete removes the whole text.
    UpdateFuncName(InputText, last_nchar);
    ShowName();
}

void KeypadDialog::UpdateFuncName(const std::string& addtxt, int /*nchar*/) {
    if (FuncName)
        *FuncName += addtxt;
    else
        FuncName = addtxt;
}

bool KeypadDialog::AddTypedFormula(const std::string& text) {
    TypedFormula typed = LexKeys(text, working_tokens_);
    if (!typed.ok) {
        GetServices().MessageBox(this, typed.error, Tr(msg::kInvalidFunction.caption), MsgButtons::OK, MsgIcon::None);
        return false;
    }
    const std::vector<std::string> texts = SplitKeyTexts(typed.tokens, typed.display);
    for (std::size_t i = 0; i < typed.tokens.size(); ++i) {
        const Labels& key = typed.tokens[i];
        last_nchar = key.nchar;
        working_tokens_.emplace_back(key.label, key.cnum, key.nchar);
        UpdateFuncName(texts[i], last_nchar);
    }
    SetText(K::TypedLine, "");
    if (!typed.tokens.empty()) ShowName();
    return true;
}

bool KeypadDialog::CanClose() {
    if (!FuncName || ValidateFunc(working_tokens_) == 0) {
        // Says where the first invalid key is, not only that there is one.
        const auto fault = FindFormulaFault(working_tokens_, FuncName.value_or(std::string()));
        const Message m = fault ? InvalidFunctionMessage(*fault) : Message(msg::kInvalidFunction);
        GetServices().MessageBox(this, m.text, m.caption, MsgButtons::OK, MsgIcon::None);
        return false;
    }
    if ((parent_type == 0 || parent_type == 1) && owner_) {
        TokenList list = std::move(working_tokens_);
        FuncText name = std::move(FuncName);
        working_tokens_.clear();
        FuncName.reset();
        owner_->SetList(std::move(list), std::move(name));
        owner_->FuncChange();
    }
    return true;
}

void KeypadDialog::AddKey(LabelCode code) {
    const char* text = KeyText(code);
    last_nchar = static_cast<int>(std::strlen(text));
    working_tokens_.emplace_back(code, 0.0, last_nchar);
    UpdateFuncName(text, last_nchar);
    ShowName();
}

void KeypadDialog::HandleConstMsg() {
    // Its OK calls SetConst; Cancel adds nothing.
    (new ConstantDialog(this, this))->exec();
}

void KeypadDialog::HandleClearMsg() {
    working_tokens_.clear();
    FuncName.reset();
    SetText(K::Display, " ");
}

void KeypadDialog::HandleDeleteMsg() {
    if (!FuncName || working_tokens_.empty()) return;
    last_nchar = working_tokens_.back().nchar;
    working_tokens_.pop_back();
    const long n = static_cast<long>(FuncName->size()) - last_nchar;
    if (n <= 0)
        FuncName.reset();
    else
        FuncName->resize(static_cast<std::size_t>(n));
    ShowName();
}

void KeypadDialog::HandleAddTypedMsg() {
    AddTypedFormula(Text(K::TypedLine, kTypedLineChars));
    Focus(K::TypedLine);  // back from the Add button, ready for more
}

void KeypadDialog::HandleTypedReturn() {
    const std::string text = Text(K::TypedLine, kTypedLineChars);
    if (AllBlank(text)) {
        accept();  // nothing left to add: Enter confirms, as OK does
        return;
    }
    AddTypedFormula(text);
}

void KeypadDialog::ShowName() { SetText(K::Display, FuncName ? *FuncName : std::string()); }

}  // namespace kurvelon
