// Typed formulas: a text such as "sin(2*t)+t^2", "-t^2" or "2t sqrt(t)" read
// into exactly the tokens, texts and character counts the keypad's keys
// would produce. What the keypad has no key for is written with its keys:
// a minus sign in front of an operand becomes -1 * (bracketed where the
// keypad's own scan would otherwise group it differently), an implicit
// product becomes *, sqrt(x) becomes (x)^0.5 and exp(x) becomes e^(x).
#pragma once
#include <optional>
#include <string>

#include "expr/tr.h"
#include "expr/labels.h"

namespace kurvelon {

struct TypedFormula {
    bool ok = false;
    TokenList tokens;
    std::string display;     // concatenation of the key texts
    int error_position = 0;  // 1-based character position of the fault
    std::string error;       // human-readable reason, naming the position
};

// Why a keyed or typed formula is refused. The keypad's OK and the typed
// line say the same things; the typed line also names the position.
namespace formula_text {
// %s the key's text, %d its 1-based character position.
inline constexpr const char* kMisplacedFormat = N_("\"%s\" at character %d cannot come there");
inline constexpr const char* kEndsEarly = N_("The formula ends too early: an operand or a bracket is missing");
inline constexpr const char* kBracketOpen = N_("A bracket is not closed");
inline constexpr const char* kEmpty = N_("No function has been entered");
}  // namespace formula_text

// The text the pi and e keys of the constant dialog enter: "pi" and "e".
std::string PiKeyText();
std::string EKeyText();
// The exact double of a constant named by its text, "pi" or "e" (blanks
// around it allowed); empty for any other text, which is a number to read.
std::optional<double> NamedConstant(const std::string& text);

// Reads a whole typed formula (the f(t) field, the batch tool) and checks it
// as the keypad's OK does: on success the tokens are a valid keypad formula.
// Blanks between keys are ignored.
TypedFormula LexFormula(const std::string& text);

// Reads typed keys to append after the keys `before` (the keypad's typed
// line): what comes first continues that formula, which may stay unfinished
// (an open bracket, a trailing operator) for more keys; the keypad's OK
// checks the whole. Only what cannot become keys is refused here.
TypedFormula LexKeys(const std::string& text, const TokenList& before);

}  // namespace kurvelon
