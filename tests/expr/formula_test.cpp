#include "expr/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "expr/cformat.h"
#include "keyseq.h"

namespace kurvelon {
namespace {

using L = LabelCode;

struct Key {
    LabelCode code;
    int nchar;
    double cnum;
};

void ExpectTokens(const TokenList& got, const std::vector<Key>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].code) << what << " token " << i;
        EXPECT_EQ(got[i].nchar, want[i].nchar) << what << " token " << i;
        EXPECT_EQ(got[i].cnum, want[i].cnum) << what << " token " << i;
    }
}

TEST(PiAndEKeys, NameTheExactConstants) {
    EXPECT_EQ(PiKeyText(), "pi");
    EXPECT_EQ(EKeyText(), "e");
    EXPECT_EQ(NamedConstant(PiKeyText()), std::numbers::pi);
    EXPECT_EQ(NamedConstant(EKeyText()), std::numbers::e);
    EXPECT_EQ(NamedConstant("  pi "), std::numbers::pi);
    // Digits stay digits, however close to pi; other spellings are no names.
    for (const char* text : {"3.1415927", "   3.1415927", "2.7182818", "Pi", "PI", "E", "pie", "2pi", "p i", ""})
        EXPECT_FALSE(NamedConstant(text).has_value()) << text;
}

struct LexCase {
    const char* text;
    std::vector<Key> tokens;
    const char* display;
};

class LexTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexTable, GivesTheKeypadsTokensAndDisplay) {
    const LexCase& c = GetParam();
    const TypedFormula f = LexFormula(c.text);
    ASSERT_TRUE(f.ok) << c.text << ": " << f.error;
    EXPECT_TRUE(f.error.empty());
    ExpectTokens(f.tokens, c.tokens, c.text);
    EXPECT_EQ(f.display, c.display) << c.text;
}

const LexCase kLexCases[] = {
    {"sin(2*t)+t^2",
     {{L::Sin, 3, 0}, {L::LeftBracket, 1, 0}, {L::Const, 1, 2}, {L::Times, 1, 0}, {L::T, 1, 0}, {L::RightBracket, 1, 0}, {L::Plus, 1, 0}, {L::T, 1, 0},
      {L::Power, 1, 0}, {L::Const, 1, 2}},
     "sin(2*t)+t^2"},
    {"pi", {{L::Const, 2, std::numbers::pi}}, "pi"},
    {"e", {{L::Const, 1, std::numbers::e}}, "e"},
    {"2*pi*t", {{L::Const, 1, 2}, {L::Times, 1, 0}, {L::Const, 2, std::numbers::pi}, {L::Times, 1, 0}, {L::T, 1, 0}}, "2*pi*t"},
    {"e^t", {{L::Const, 1, std::numbers::e}, {L::Power, 1, 0}, {L::T, 1, 0}}, "e^t"},
    {"3.1415927*t", {{L::Const, 9, 3.1415927}, {L::Times, 1, 0}, {L::T, 1, 0}}, "3.1415927*t"},
    {"-1*t", {{L::Const, 2, -1}, {L::Times, 1, 0}, {L::T, 1, 0}}, "-1*t"},
    {"t^-2", {{L::T, 1, 0}, {L::Power, 1, 0}, {L::Const, 2, -2}}, "t^-2"},
    {"sin -2", {{L::Sin, 3, 0}, {L::Const, 2, -2}}, "sin-2"},
    {"- 2", {{L::Minus, 1, 0}, {L::Const, 1, 2}}, "-2"},
    {"2t", {{L::Const, 1, 2}, {L::T, 1, 0}}, "2t"},
    {".5", {{L::Const, 2, 0.5}}, ".5"},
    {"2.5E+4", {{L::Const, 6, 25000}}, "2.5E+4"},
    {"1e-3", {{L::Const, 4, 0.001}}, "1e-3"},
    {"t-2", {{L::T, 1, 0}, {L::Minus, 1, 0}, {L::Const, 1, 2}}, "t-2"},
    {"(t)-2", {{L::LeftBracket, 1, 0}, {L::T, 1, 0}, {L::RightBracket, 1, 0}, {L::Minus, 1, 0}, {L::Const, 1, 2}}, "(t)-2"},
    {"(-.5)", {{L::LeftBracket, 1, 0}, {L::Const, 3, -0.5}, {L::RightBracket, 1, 0}}, "(-.5)"},
    {"2--3", {{L::Const, 1, 2}, {L::Minus, 1, 0}, {L::Const, 2, -3}}, "2--3"},
    {"- t", {{L::Minus, 1, 0}, {L::T, 1, 0}}, "-t"},
    {"  arcsin \t arccos arctan log ln cos tan ",
     {{L::ArcSin, 6, 0}, {L::ArcCos, 6, 0}, {L::ArcTan, 6, 0}, {L::Log, 3, 0}, {L::Ln, 2, 0}, {L::Cos, 3, 0}, {L::Tan, 3, 0}},
     "arcsinarccosarctanloglncostan"},
    {"2e", {{L::Const, 1, 2}, {L::Const, 1, std::numbers::e}}, "2e"},
    {"", {}, ""},
};
INSTANTIATE_TEST_SUITE_P(Formulas, LexTable, ::testing::ValuesIn(kLexCases));

TEST(LexFormula, TypedFormulaMatchesPressingTheKeys) {
    const struct {
        const char* keys;
        const char* typed;
    } cases[] = {
        {"sin ( 2 * t ) + t ^ 2", "sin(2*t)+t^2"},
        {"cos ( 2 * pi * 0.3 * t + 0.4 )", "cos(2*pi*0.3*t+0.4)"},
        {"e ^ t - 3.1415927", "e^t-3.1415927"},
    };
    for (const auto& c : cases) {
        const auto [keys, keys_display] = testing::PressKeys(c.keys);
        const TypedFormula f = LexFormula(c.typed);
        ASSERT_TRUE(f.ok) << c.typed;
        EXPECT_EQ(f.display, keys_display);
        EXPECT_EQ(f.display, c.typed);
        ASSERT_EQ(f.tokens.size(), keys.size()) << c.typed;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(f.tokens[i].label, keys[i].label) << c.typed << " " << i;
            EXPECT_EQ(f.tokens[i].nchar, keys[i].nchar) << c.typed << " " << i;
            EXPECT_EQ(f.tokens[i].cnum, keys[i].cnum) << c.typed << " " << i;
        }
    }
}

struct LexErrorCase {
    const char* text;
    int position;
    const char* error;
};

TEST(LexFormula, RefusesUnknownWordsAndStrayCharactersNamingThePosition) {
    const LexErrorCase cases[] = {
        {"sint", 1, "unknown word \"sint\" at position 1"},
        {"t # 2", 3, "unexpected character \"#\" at position 3"},
        {"2*Pi", 3, "unknown word \"Pi\" at position 3"},
        {"sin(x)", 5, "unknown word \"x\" at position 5"},
        {"2.5x", 4, "unknown word \"x\" at position 4"},
        {"t+inf", 3, "unknown word \"inf\" at position 3"},
        {"1,5", 2, "unexpected character \",\" at position 2"},
        {"t*.", 3, "unexpected character \".\" at position 3"},
        {"-.", 2, "unexpected character \".\" at position 2"},
        {"t\xc2\xb2", 2, "unexpected character \"\xc2\xb2\" at position 2"},
        {"1e400*t", 1, "number too large to compute with at position 1"},
        {"t+-1e309", 3, "number too large to compute with at position 3"},
        {"t*9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999",
         3, "number too large to compute with at position 3"},
    };
    for (const LexErrorCase& c : cases) {
        const TypedFormula f = LexFormula(c.text);
        EXPECT_FALSE(f.ok) << c.text;
        EXPECT_EQ(f.error_position, c.position) << c.text;
        EXPECT_EQ(f.error, c.error) << c.text;
        EXPECT_TRUE(f.tokens.empty()) << c.text;
    }
}

TEST(LexFormula, RandomTextsGiveConsistentKeysOrAnError) {
    const std::string alphabet = "tsincoalgrpe()+-*/^.0123456789E #x";
    std::mt19937 rng(777u);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int len = std::uniform_int_distribution<int>(0, 14)(rng);
        for (int k = 0; k < len; ++k)
            text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        const TypedFormula f = LexFormula(text);
        if (!f.ok) {
            ASSERT_GE(f.error_position, 1) << text;
            ASSERT_LE(f.error_position, static_cast<int>(text.size())) << text;
            ASSERT_TRUE(f.tokens.empty()) << text;
            continue;
        }
        // The display is the key texts end to end, and each constant's value
        // is what its text reads as (pi and e exactly).
        const std::vector<std::string> pieces = SplitKeyTexts(f.tokens, f.display);
        std::string joined;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Labels& tok = f.tokens[k];
            ASSERT_EQ(static_cast<int>(pieces[k].size()), tok.nchar) << text;
            if (tok.label == LabelCode::Const) {
                ASSERT_EQ(NamedConstant(pieces[k]).value_or(c_atof(pieces[k])), tok.cnum) << text;
            } else {
                ASSERT_NE(KeyText(tok.label), nullptr) << text;
                ASSERT_EQ(pieces[k], KeyText(tok.label)) << text;
            }
            joined += pieces[k];
        }
        ASSERT_EQ(joined, f.display) << text;
    }
}

}  // namespace
}  // namespace kurvelon
