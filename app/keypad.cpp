/*
 * Builds a formula as two parallel records, a token list and the text displayed for it. Keys,
 * constants and typed lines all go through Append, which extends both together and stores a
 * character count with each token. Delete relies on that count to cut the matching tail off the
 * text. ConfirmRefusal judges the result without changing it, and TakeInto moves it out.
 */
#include "app/keypad.h"

#include <cstring>
#include <utility>

#include "app/rules.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "expr/validate.h"

namespace kurvelon {

void KeypadFormula::Start(const TokenList& list, const FuncText& name) {
    // An empty name is stored as no name, the state Delete and ConfirmRefusal test for.
    if (name && !name->empty())
        name_ = *name;
    else
        name_.reset();
    tokens_ = list;
}

void KeypadFormula::Append(LabelCode code, double value, int nchar, const std::string& text) {
    tokens_.emplace_back(code, value, nchar);
    if (name_)
        *name_ += text;
    else
        name_ = text;
}

void KeypadFormula::AddKey(LabelCode code) {
    const char* text = KeyText(code);
    Append(code, 0.0, static_cast<int>(std::strlen(text)), text);
}

void KeypadFormula::AddConstant(const std::string& text) {
    const std::optional<double> named = NamedConstant(text);
    Append(LabelCode::Const, named ? *named : ReadLeadingNumber(text), static_cast<int>(text.size()), text);
}

std::optional<Message> KeypadFormula::AddTyped(const std::string& text) {
    TypedFormula typed = LexKeys(text, tokens_);
    if (!typed.ok) return Message(typed.error, Tr(msg::kInvalidFunction.caption));
    const std::vector<std::string> texts = SplitKeyTexts(typed.tokens, typed.display);
    for (std::size_t i = 0; i < typed.tokens.size(); ++i) {
        const Labels& key = typed.tokens[i];
        Append(key.label, key.cnum, key.nchar, texts[i]);
    }
    return std::nullopt;
}

void KeypadFormula::Delete() {
    if (!name_ || tokens_.empty()) return;
    const int nchar = tokens_.back().nchar;
    tokens_.pop_back();
    // Signed, so a count longer than the text goes negative instead of wrapping. Deleting the
    // constant "2.50" from a 7-character text leaves 7 - 4 = 3; at 0 the text becomes absent, not
    // empty.
    const long n = static_cast<long>(name_->size()) - nchar;
    if (n <= 0)
        name_.reset();
    else
        name_->resize(static_cast<std::size_t>(n));
}

void KeypadFormula::Clear() {
    tokens_.clear();
    name_.reset();
}

std::optional<Message> KeypadFormula::ConfirmRefusal() const {
    if (name_ && ValidateFunc(tokens_) != 0) return std::nullopt;
    // Reached also when the tokens validate but there is no text; if no position is found, the
    // general message is used.
    const auto fault = FindFormulaFault(tokens_, name_.value_or(std::string()));
    return fault ? InvalidFunctionMessage(*fault) : Message(msg::kInvalidFunction);
}

void KeypadFormula::TakeInto(TokenList& list, FuncText& name) {
    list = std::move(tokens_);
    name = std::move(name_);
    tokens_.clear();
    // A moved-from optional still holds a value, so only the reset makes the name absent.
    name_.reset();
}

bool EnterConfirms(const std::string& typed_line) {
    return typed_line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace kurvelon
