// The stored form of a keypad function: one Labels token per key pressed.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kurvelon {

// Label codes: the control ids of the keys in the keypad dialog.
enum LabelCode : int {
    LBL_T = 101,
    LBL_SIN = 102,
    LBL_COS = 103,
    LBL_TAN = 104,
    LBL_PLUS = 105,
    LBL_MINUS = 106,
    LBL_TIMES = 107,
    LBL_DIVIDE = 108,
    LBL_POWER = 109,
    LBL_CONST = 110,
    LBL_LOG = 111,
    LBL_LN = 112,
    LBL_LBRACK = 113,
    LBL_RBRACK = 114,
    LBL_ARCSIN = 117,
    LBL_ARCCOS = 118,
    LBL_ARCTAN = 119,
};

struct Labels {
    int label = 0;     // label code
    int nchar = 0;     // characters the key added to the display text
    double cnum = 0;   // the constant's value for code 110, else 0

    Labels() = default;
    Labels(int lab, double cn, int nch) : label(lab), nchar(nch), cnum(cn) {}
    // Tokens compare by label code only.
    bool operator==(const Labels& o) const { return label == o.label; }
};

// An ordered list of stored tokens (ButtonList, FixButtonList, the keypad's
// working copy). Appended and removed at the tail.
using TokenList = std::vector<Labels>;

// A keypad function's display text; empty optional when there is none
// (distinct from an empty text, which the keypad can produce).
using FuncText = std::optional<std::string>;

// The text a key (other than Constant) adds to the display, or nullptr for a
// code that is not a key of that kind.
const char* KeyText(int code);
bool IsUnaryCode(int code);
bool IsBinaryCode(int code);

// Splits a display text into the texts of the keys of a list, using each
// token's nchar (the display is their concatenation). Missing characters
// yield shorter or empty pieces; nothing is read out of bounds.
std::vector<std::string> SplitKeyTexts(const TokenList& list, const std::string& display);

}  // namespace kurvelon
