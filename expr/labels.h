// The stored form of a keypad function: one Labels token per key pressed.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kurvelon {

// The keys of the keypad, in the order that ranks the binary operators: a
// later operator binds tighter (+ < - < * < / < ^).
enum class LabelCode {
    T,
    Sin,
    Cos,
    Tan,
    Plus,
    Minus,
    Times,
    Divide,
    Power,
    Const,
    Log,
    Ln,
    LeftBracket,
    RightBracket,
    ArcSin,
    ArcCos,
    ArcTan,
    // The parameters a, b, c, d: operands whose values are read when the
    // function is evaluated (their derivative with respect to t is 0).
    ParamA,
    ParamB,
    ParamC,
    ParamD,
};

struct Labels {
    LabelCode label = LabelCode::T;
    int nchar = 0;    // characters the key added to the display text
    double cnum = 0;  // the constant's value for a Const key, else 0

    Labels() = default;
    Labels(LabelCode lab, double cn, int nch) : label(lab), nchar(nch), cnum(cn) {}
    // Tokens compare by label code only.
    bool operator==(const Labels& o) const { return label == o.label; }
};

// An ordered list of stored tokens (tokens, fix_tokens, the keypad's
// working copy). Appended and removed at the tail.
using TokenList = std::vector<Labels>;

// A keypad function's display text; empty optional when there is none
// (distinct from an empty text, which the keypad can produce).
using FuncText = std::optional<std::string>;

// The text a key (other than Constant) adds to the display, or nullptr for a
// code that is not a key of that kind.
const char* KeyText(LabelCode code);
bool IsUnaryCode(LabelCode code);
bool IsBinaryCode(LabelCode code);
// t, a constant or a parameter: what an operator takes.
bool IsOperandCode(LabelCode code);

// Splits a display text into the texts of the keys of a list, using each
// token's nchar (the display is their concatenation). Missing characters
// yield shorter or empty pieces; nothing is read out of bounds.
std::vector<std::string> SplitKeyTexts(const TokenList& list, const std::string& display);

}  // namespace kurvelon
