/*
 * Gives key codes their display text and sorts them into unary functions, binary operators and
 * operands. The formula reader builds its display from these texts and picks its next step from
 * these classes. SplitKeyTexts goes the other way, cutting a display back into key texts by the
 * lengths kept in the tokens. No state is held here; results depend on the arguments alone.
 */
#include "expr/labels.h"

#include <algorithm>

#include "expr/params.h"

namespace kurvelon {

const char* KeyText(LabelCode code) {
    switch (code) {
    case LabelCode::T: return "t";
    case LabelCode::Sin: return "sin";
    case LabelCode::Cos: return "cos";
    case LabelCode::Tan: return "tan";
    case LabelCode::Plus: return "+";
    case LabelCode::Minus: return "-";
    case LabelCode::Times: return "*";
    case LabelCode::Divide: return "/";
    case LabelCode::Power: return "^";
    case LabelCode::Log: return "log";
    case LabelCode::Ln: return "ln";
    case LabelCode::LeftBracket: return "(";
    case LabelCode::RightBracket: return ")";
    case LabelCode::ArcSin: return "arcsin";
    case LabelCode::ArcCos: return "arccos";
    case LabelCode::ArcTan: return "arctan";
    case LabelCode::ParamA: return "a";
    case LabelCode::ParamB: return "b";
    case LabelCode::ParamC: return "c";
    case LabelCode::ParamD: return "d";
    case LabelCode::Const: break;  // constants carry their own text
    }
    // Const ends up here, so callers that measure or append the result must handle constants
    // separately.
    return nullptr;
}

bool IsUnaryCode(LabelCode code) {
    switch (code) {
    case LabelCode::Sin:
    case LabelCode::Cos:
    case LabelCode::Tan:
    case LabelCode::Log:
    case LabelCode::Ln:
    case LabelCode::ArcSin:
    case LabelCode::ArcCos:
    case LabelCode::ArcTan: return true;
    // Listing the remaining codes instead of using a default lets compiler switch warnings point
    // here when the enum grows.
    case LabelCode::T:
    case LabelCode::Plus:
    case LabelCode::Minus:
    case LabelCode::Times:
    case LabelCode::Divide:
    case LabelCode::Power:
    case LabelCode::Const:
    case LabelCode::LeftBracket:
    case LabelCode::RightBracket:
    case LabelCode::ParamA:
    case LabelCode::ParamB:
    case LabelCode::ParamC:
    case LabelCode::ParamD: break;
    }
    return false;
}

// Relies on Plus to Power being contiguous in the enum: a code inserted between them would count
// as a binary operator.
bool IsBinaryCode(LabelCode code) { return code >= LabelCode::Plus && code <= LabelCode::Power; }

bool IsOperandCode(LabelCode code) {
    return code == LabelCode::T || code == LabelCode::Const || ParamIndex(code).has_value();
}

std::optional<int> ParamIndex(LabelCode code) {
    switch (code) {
    case LabelCode::ParamA: return 0;
    case LabelCode::ParamB: return 1;
    case LabelCode::ParamC: return 2;
    case LabelCode::ParamD: return 3;
    default: return std::nullopt;
    }
}

LabelCode ParamCode(int index) {
    // Must stay the inverse of ParamIndex: 2 gives ParamC, and ParamC gives 2. The index
    // subscripts the table unchecked, so it has to be 0 to 3.
    constexpr LabelCode kCodes[kParamCount] = {LabelCode::ParamA, LabelCode::ParamB, LabelCode::ParamC,
                                               LabelCode::ParamD};
    return kCodes[index];
}

const char* ParamName(int index) { return KeyText(ParamCode(index)); }

std::array<bool, kParamCount> ParamsUsed(const TokenList& list) {
    std::array<bool, kParamCount> used{};
    for (const Labels& tok : list)
        if (const auto i = ParamIndex(tok.label)) used[static_cast<std::size_t>(*i)] = true;
    return used;
}

// Returns one piece per token, even an empty one, so a token's index also finds its text.
std::vector<std::string> SplitKeyTexts(const TokenList& list, const std::string& display) {
    std::vector<std::string> pieces;
    pieces.reserve(list.size());
    std::size_t pos = 0;
    for (const Labels& tok : list) {
        // Cannot wrap below zero, because pos advances by at most what remains.
        const std::size_t remaining = display.size() - pos;
        // A negative nchar counts as 0; cast directly, it would become a huge length.
        const std::size_t want = tok.nchar > 0 ? static_cast<std::size_t>(tok.nchar) : 0;
        // With lengths 3, 1, 1, "sin(t" gives "sin", "(", "t", while "si" gives "si" and two empty
        // pieces.
        const std::size_t n = std::min(want, remaining);
        pieces.push_back(display.substr(pos, n));
        pos += n;
    }
    return pieces;
}

}  // namespace kurvelon
