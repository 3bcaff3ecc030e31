#include "ui/fundiag.h"

#include <cstring>
#include <utility>

#include "app/messages.h"
#include "app/rules.h"
#include "app/resources.h"
#include "expr/cformat.h"
#include "ui/constdia.h"
#include "expr/formula.h"
#include "expr/validate.h"
#include "platform/services.h"

namespace kurvelon {

namespace {

// Every key that appends its own fixed text.
constexpr int kTextKeys[] = {LBL_T,      LBL_SIN,    LBL_COS,    LBL_TAN,    LBL_ARCSIN, LBL_ARCCOS,
                             LBL_ARCTAN, LBL_DIVIDE, LBL_TIMES,  LBL_PLUS,   LBL_MINUS,  LBL_POWER,
                             LBL_LOG,    LBL_LN,     LBL_LBRACK, LBL_RBRACK};

constexpr int kClearKey = 115;
constexpr int kDeleteKey = 120;
// More than the typing line can hold, so nothing typed is cut off.
constexpr int kTypedLineChars = 32768;

// Also true for an empty string, where the search finds nothing either.
bool AllBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// The key handlers capture `code` by value, because they run long after the loop variable is gone.
TFunDialog::TFunDialog(TWindow* parent, FunctionOwner* owner) : TDialog(parent, Dialog2()), owner_(owner) {
    for (int code : kTextKeys) Bind(code, [this, code](int) { AddKey(code); });
    Bind(LBL_CONST, [this](int) { HandleConstMsg(); });
    Bind(kClearKey, [this](int) { HandleClearMsg(); });
    Bind(kDeleteKey, [this](int) { HandleDeleteMsg(); });
    Bind(IDC_ADD_TYPED, [this](int) { HandleAddTypedMsg(); });
    Bind(IDC_TYPED_FORMULA, [this](int notify) {
        if (notify == kReturnPressed) HandleTypedReturn();
    });
    // Typing is the quickest way in, so the line starts with the focus.
    SetFocus(IDC_TYPED_FORMULA);
}

// An empty name is stored as no name at all, the state that CanClose refuses and HandleDeleteMsg
// ignores.
void TFunDialog::SetParentType(int newtype, const TokenList& list, const FuncText& fnname) {
    if (fnname && !fnname->empty())
        FuncName = *fnname;
    else
        FuncName.reset();
    MyTempList = list;  // a copy: the owner's function stays as it is until OK
    SetItemText(IDC_DISPLAY, FuncName ? *FuncName : std::string(" "));
    parent_type = newtype;
    if (newtype == 0) SetItemText(IDC_FUNCTION_LABEL, "Function fix(t)=");
}

// The qualifier matters: the bare name would find this member again and recurse without end.
int TFunDialog::ValidateFunc(const TokenList& list) const { return kurvelon::ValidateFunc(list); }

void TFunDialog::SetConst(const std::string& InputText) {
    // pi and e are the exact constants; any other text is read as a number.
    const std::optional<double> named = NamedConstant(InputText);
    const double value = named ? *named : ReadLeadingNumber(InputText);
    last_nchar = static_cast<int>(InputText.size());
    MyTempList.emplace_back(LBL_CONST, value, last_nchar);
    // Blanks and trailing characters stay: Delete removes the whole text.
    UpdateFuncName(InputText, last_nchar);
    ShowName();
}

void TFunDialog::UpdateFuncName(const std::string& addtxt, int /*nchar*/) {
    if (FuncName)
        *FuncName += addtxt;
    else
        FuncName = addtxt;
}

bool TFunDialog::AddTypedFormula(const std::string& text) {
    TypedFormula typed = LexKeys(text, MyTempList);
    if (!typed.ok) {
        GetServices().MessageBox(this, typed.error, msg::kInvalidFunction.caption, MsgButtons::OK, MsgIcon::None);
        return false;
    }
    const std::vector<std::string> texts = SplitKeyTexts(typed.tokens, typed.display);
    for (std::size_t i = 0; i < typed.tokens.size(); ++i) {
        const Labels& key = typed.tokens[i];
        last_nchar = key.nchar;
        MyTempList.emplace_back(key.label, key.cnum, key.nchar);
        UpdateFuncName(texts[i], last_nchar);
    }
    SetItemText(IDC_TYPED_FORMULA, "");
    if (!typed.tokens.empty()) ShowName();
    return true;
}

bool TFunDialog::CanClose() {
    if (!FuncName || ValidateFunc(MyTempList) == 0) {
        // Says where the first invalid key is, not only that there is one.
        const auto fault = FindFormulaFault(MyTempList, FuncName.value_or(std::string()));
        // Falls back to the general message when validation fails but no single key can be named.
        const Message m = fault ? InvalidFunctionMessage(*fault) : Message(msg::kInvalidFunction);
        GetServices().MessageBox(this, m.text, m.caption, MsgButtons::OK, MsgIcon::None);
        return false;
    }
    if ((parent_type == 0 || parent_type == 1) && owner_) {
        // Moved to locals and then cleared, so the members are in a defined empty state before the
        // owner's code runs.
        TokenList list = std::move(MyTempList);
        FuncText name = std::move(FuncName);
        MyTempList.clear();
        FuncName.reset();
        // SetList must come first: FuncChange takes no arguments and works on what the owner has
        // stored.
        owner_->SetList(std::move(list), std::move(name));
        owner_->FuncChange();
    }
    return true;
}

void TFunDialog::AddKey(int code) {
    const char* text = KeyText(code);
    last_nchar = static_cast<int>(std::strlen(text));
    MyTempList.emplace_back(code, 0.0, last_nchar);
    UpdateFuncName(text, last_nchar);
    ShowName();
}

void TFunDialog::HandleConstMsg() {
    // Its OK calls SetConst; Cancel adds nothing.
    MakeChild<TConDialog>(this)->Execute();
}

void TFunDialog::HandleClearMsg() {
    MyTempList.clear();
    FuncName.reset();
    SetItemText(IDC_DISPLAY, " ");
}

// Takes the length from the token before removing it: with 8 characters shown and a last token of
// 4, n is 4 and the first 4 characters stay.
void TFunDialog::HandleDeleteMsg() {
    if (!FuncName || MyTempList.empty()) return;
    last_nchar = MyTempList.back().nchar;
    MyTempList.pop_back();
    const long n = static_cast<long>(FuncName->size()) - last_nchar;
    // Nothing left means no name rather than an empty one, so the next key starts a new text.
    if (n <= 0)
        FuncName.reset();
    else
        FuncName->resize(static_cast<std::size_t>(n));
    ShowName();
}

void TFunDialog::HandleAddTypedMsg() {
    AddTypedFormula(GetItemText(IDC_TYPED_FORMULA, kTypedLineChars));
    SetFocus(IDC_TYPED_FORMULA);  // back from the Add button, ready for more
}

// A successful add empties the line, so pressing Enter a second time confirms the dialog.
void TFunDialog::HandleTypedReturn() {
    const std::string text = GetItemText(IDC_TYPED_FORMULA, kTypedLineChars);
    if (AllBlank(text)) {
        SendCommand(IDOK);  // nothing left to add: Enter confirms, as OK does
        return;
    }
    AddTypedFormula(text);
}

void TFunDialog::ShowName() { SetItemText(IDC_DISPLAY, FuncName ? *FuncName : std::string()); }

}  // namespace kurvelon
