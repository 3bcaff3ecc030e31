// Typed formulas: a text such as "sin(2*t)+t^2" read key by key into exactly
// the tokens, texts and character counts the keypad's keys would produce.
#pragma once
#include <optional>
#include <string>

#include "expr/labels.h"

namespace kurvelon {

struct TypedFormula {
    bool ok = false;
    TokenList tokens;
    std::string display;   // concatenation of the key texts
    int error_position = 0;  // 1-based character position of the fault
    std::string error;       // human-readable reason, naming the position
};

// The text the pi and e keys of the constant dialog enter: "pi" and "e".
std::string PiKeyText();
std::string EKeyText();
// The exact double of a constant named by its text, "pi" or "e" (blanks
// around it allowed); empty for any other text, which is a number to read.
std::optional<double> NamedConstant(const std::string& text);

// Reads the text key by key, blanks between keys ignored. Does not validate
// the key sequence (ValidateFunc does that).
TypedFormula LexFormula(const std::string& text);

}  // namespace kurvelon
