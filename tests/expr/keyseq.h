// Builds token lists the way the keypad does, from key sequences written
// with blanks between the keys ("sin ( 2 * t ) + t ^ 2"). Anything that is
// not a key name is a constant with that text; pi and e are the exact
// constants, as the constant dialog's keys enter them. Independent of the typed
// formula lexer on purpose, so the two can be checked against each other.
#pragma once
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "expr/cformat.h"
#include "expr/labels.h"

namespace kurvelon::testing {

struct KeyName {
    const char* name;
    LabelCode code;
};

inline constexpr KeyName kKeys[] = {
    {"t", LabelCode::T},
    {"sin", LabelCode::Sin},
    {"cos", LabelCode::Cos},
    {"tan", LabelCode::Tan},
    {"+", LabelCode::Plus},
    {"-", LabelCode::Minus},
    {"*", LabelCode::Times},
    {"/", LabelCode::Divide},
    {"^", LabelCode::Power},
    {"log", LabelCode::Log},
    {"ln", LabelCode::Ln},
    {"(", LabelCode::LeftBracket},
    {")", LabelCode::RightBracket},
    {"arcsin", LabelCode::ArcSin},
    {"arccos", LabelCode::ArcCos},
    {"arctan", LabelCode::ArcTan},
    {"a", LabelCode::ParamA},
    {"b", LabelCode::ParamB},
    {"c", LabelCode::ParamC},
    {"d", LabelCode::ParamD},
};

// Tokens and display text of pressing the keys in order.
inline std::pair<TokenList, std::string> PressKeys(const std::string& keys) {
    TokenList list;
    std::string display;
    std::istringstream in(keys);
    std::string word;
    while (in >> word) {
        std::optional<LabelCode> code;
        for (const KeyName& k : kKeys) {
            if (word == k.name) code = k.code;
        }
        if (code) {
            list.emplace_back(*code, 0.0, static_cast<int>(word.size()));
        } else {
            // The pi and e keys of the constant dialog enter their names.
            const double value = word == "pi" ? std::numbers::pi : word == "e" ? std::numbers::e : c_atof(word);
            list.emplace_back(LabelCode::Const, value, static_cast<int>(word.size()));
        }
        display += word;
    }
    return {list, display};
}

inline TokenList Keys(const std::string& keys) { return PressKeys(keys).first; }

}  // namespace kurvelon::testing
