// The keypad's formula as its keys build it: the token list and its text,
// with the keypad's rules for a key, a constant, a typed line, Delete,
// Clear and OK. Qt-free, so the desktop's keypad dialog and the page's
// keypad share them.
#pragma once
#include <optional>
#include <string>

#include "app/rules.h"
#include "expr/labels.h"

namespace kurvelon {

class KeypadFormula {
public:
    // Starts from an owner's formula; a copy, the owner's stays as it is
    // until OK.
    void Start(const TokenList& list, const FuncText& name);

    void AddKey(LabelCode code);
    // The constant dialog's text: pi and e are the exact constants, any
    // other text is read as a number. The text stays as typed, blanks and
    // all, so Delete removes the whole of it.
    void AddConstant(const std::string& text);
    // Appends the keys of a typed formula; the refusal naming the position
    // when the text cannot be read, nothing appended then.
    std::optional<Message> AddTyped(const std::string& text);
    void Delete();
    void Clear();

    // OK's refusal: where the first invalid key is, when there is one.
    std::optional<Message> ConfirmRefusal() const;

    const TokenList& Tokens() const { return tokens_; }
    const FuncText& Name() const { return name_; }
    // What the keypad's display shows.
    std::string Shown() const { return name_.value_or(std::string()); }
    // Hands the formula over (on OK), leaving the keypad empty.
    void TakeInto(TokenList& list, FuncText& name);

private:
    void Append(LabelCode code, double value, int nchar, const std::string& text);

    TokenList tokens_;
    FuncText name_;
};

// Enter on the typed line: on a blank line nothing is left to add, and it
// confirms, as OK does; otherwise it appends the line's keys.
bool EnterConfirms(const std::string& typed_line);


}  // namespace kurvelon
