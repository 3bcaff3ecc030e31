/*
 * Gives each key code its text and its class, and cuts a display text back into the pieces the
 * keys added. The cutting relies on the tokens being in display order.
 */
#include "expr/labels.h"

#include <algorithm>

namespace kurvelon {

const char* KeyText(int code) {
    switch (code) {
        case LBL_T: return "t";
        case LBL_SIN: return "sin";
        case LBL_COS: return "cos";
        case LBL_TAN: return "tan";
        case LBL_PLUS: return "+";
        case LBL_MINUS: return "-";
        case LBL_TIMES: return "*";
        case LBL_DIVIDE: return "/";
        case LBL_POWER: return "^";
        case LBL_LOG: return "log";
        case LBL_LN: return "ln";
        case LBL_LBRACK: return "(";
        case LBL_RBRACK: return ")";
        case LBL_ARCSIN: return "arcsin";
        case LBL_ARCCOS: return "arccos";
        case LBL_ARCTAN: return "arctan";
        default: return nullptr;  // constants carry their own text
    }
}

bool IsUnaryCode(int code) {
    switch (code) {
        case LBL_SIN:
        case LBL_COS:
        case LBL_TAN:
        case LBL_LOG:
        case LBL_LN:
        case LBL_ARCSIN:
        case LBL_ARCCOS:
        case LBL_ARCTAN: return true;
        default: return false;
    }
}

// Depends on the five operator codes being consecutive, 105 to 109.
bool IsBinaryCode(int code) { return code >= LBL_PLUS && code <= LBL_POWER; }

std::vector<std::string> SplitKeyTexts(const TokenList& list, const std::string& display) {
    std::vector<std::string> pieces;
    pieces.reserve(list.size());
    std::size_t pos = 0;
    for (const Labels& tok : list) {
        // Cannot wrap around, because pos grows by at most the remaining length each time.
        const std::size_t remaining = display.size() - pos;
        // A negative nchar counts as 0; cast directly it would become a huge length.
        const std::size_t want = tok.nchar > 0 ? static_cast<std::size_t>(tok.nchar) : 0;
        const std::size_t n = std::min(want, remaining);
        // With nchar 3, 1, 1 and the display "sin(", the pieces are "sin", "(" and an empty text.
        pieces.push_back(display.substr(pos, n));
        pos += n;
    }
    return pieces;
}

}  // namespace kurvelon
