// The keypad dialog: builds a formula key by key (or from a typed line) and
// hands the token list and its display text to its owner on OK.
#pragma once
#include "app/hub.h"
#include "app/keypad.h"
#include "app/keypad_description.h"
#include "expr/labels.h"
#include "ui/form.h"

namespace kurvelon {

class KeypadDialog : public Form<KeypadField> {
public:
    // Parent type 1: the owner is the main window, editing f(t); 0: the
    // zero-finding dialog, editing fix(t).
    KeypadDialog(QWidget* parent, FunctionOwner* owner);

    void SetParentType(int newtype, const TokenList& list, const FuncText& fnname);
    int ValidateFunc(const TokenList& list) const;
    void SetConst(const std::string& InputText);
    // Appends the keys of a typed formula; false (and a message naming the
    // position) when the text cannot be read, nothing appended then.
    bool AddTypedFormula(const std::string& text);

    const TokenList& WorkingList() const { return formula_.Tokens(); }
    const FuncText& Name() const { return formula_.Name(); }
    int ParentType() const { return parent_type; }

protected:
    bool CanClose() override;

private:
    void HandleConstMsg();
    void HandleClearMsg();
    void HandleDeleteMsg();
    void HandleAddTypedMsg();
    void HandleTypedReturn();
    void ShowName();

    FunctionOwner* owner_;
    KeypadFormula formula_;
    int parent_type = 1;
};

}  // namespace kurvelon
