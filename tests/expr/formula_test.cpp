/*
 * Checks how typed formula text becomes the keypad's tokens and display line, and how text that
 * cannot become keys is refused. Accepted formulas are compared with tables, with keys pressed
 * independently through a helper, and with values computed directly in C++. Random texts test the
 * relations that tie tokens, display and validation together. Refusals must name a character
 * position counted from 1 and leave no tokens. The last test reads text that continues keys
 * already entered, where an unfinished formula is allowed.
 */
#include "expr/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "expr/cformat.h"
#include "expr/evaluate.h"
#include "expr/validate.h"
#include "keyseq.h"

namespace kurvelon {
namespace {

using L = LabelCode;

// An expected token. The length nchar counts characters of the display, not of the typed text:
// sqrt(t) ends in a constant shown as 0.5, so its nchar is 3. For tokens other than constants the
// tables expect cnum to be 0.
struct Key {
    LabelCode code;
    int nchar;
    double cnum;
};

// Sizes are asserted first because the loop indexes got by the length of want. The assertion
// leaves only this helper, so the calling test carries on with its other checks. Constants are
// compared exactly, without a tolerance.
void ExpectTokens(const TokenList& got, const std::vector<Key>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].code) << what << " token " << i;
        EXPECT_EQ(got[i].nchar, want[i].nchar) << what << " token " << i;
        EXPECT_EQ(got[i].cnum, want[i].cnum) << what << " token " << i;
    }
}

// The names must give the full double constants, not a rounded decimal. Blanks around a name are
// ignored, as in "  pi ", but a blank inside it, as in "p i", means there is no name.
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

// The display is the keypad's spelling and may differ from the typed text: blanks vanish, and
// implied signs are written out, so "- t" is shown as -1*t.
struct LexCase {
    const char* text;
    std::vector<Key> tokens;
    const char* display;
};

class LexTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexTable, GivesTheKeypadsTokensAndDisplay) {
    const LexCase& c = GetParam();
    const TypedFormula f = LexFormula(c.text);
    // Asserted before anything else, since a refused text has no tokens to compare. The failure
    // message then carries the reader's own reason.
    ASSERT_TRUE(f.ok) << c.text << ": " << f.error;
    EXPECT_TRUE(f.error.empty());
    ExpectTokens(f.tokens, c.tokens, c.text);
    EXPECT_EQ(f.display, c.display) << c.text;
}

// Where an operand is due, a minus directly before digits becomes part of the number: t^-2 holds
// the constant -2 with nchar 2. After an operand it subtracts, so t-2 has a separate Minus token,
// and 2--3 is 2 minus the constant -3. With a blank after it, or before something other than a
// number, it turns into -1 and a product, so "- 2" gives -1*2. The shorthands vanish altogether:
// sqrt puts ^0.5 after its bracket, and exp puts e^ in front.
const LexCase kLexCases[] = {
    {"sin(2*t)+t^2",
     {{L::Sin, 3, 0},
      {L::LeftBracket, 1, 0},
      {L::Const, 1, 2},
      {L::Times, 1, 0},
      {L::T, 1, 0},
      {L::RightBracket, 1, 0},
      {L::Plus, 1, 0},
      {L::T, 1, 0},
      {L::Power, 1, 0},
      {L::Const, 1, 2}},
     "sin(2*t)+t^2"},
    {"pi", {{L::Const, 2, std::numbers::pi}}, "pi"},
    {"e", {{L::Const, 1, std::numbers::e}}, "e"},
    {"2*pi*t",
     {{L::Const, 1, 2}, {L::Times, 1, 0}, {L::Const, 2, std::numbers::pi}, {L::Times, 1, 0}, {L::T, 1, 0}},
     "2*pi*t"},
    {"e^t", {{L::Const, 1, std::numbers::e}, {L::Power, 1, 0}, {L::T, 1, 0}}, "e^t"},
    {"3.1415927*t", {{L::Const, 9, 3.1415927}, {L::Times, 1, 0}, {L::T, 1, 0}}, "3.1415927*t"},
    {"-1*t", {{L::Const, 2, -1}, {L::Times, 1, 0}, {L::T, 1, 0}}, "-1*t"},
    {"t^-2", {{L::T, 1, 0}, {L::Power, 1, 0}, {L::Const, 2, -2}}, "t^-2"},
    {"sin -2", {{L::Sin, 3, 0}, {L::Const, 2, -2}}, "sin-2"},
    {"- 2", {{L::Const, 2, -1}, {L::Times, 1, 0}, {L::Const, 1, 2}}, "-1*2"},
    {"2t", {{L::Const, 1, 2}, {L::Times, 1, 0}, {L::T, 1, 0}}, "2*t"},
    {".5", {{L::Const, 2, 0.5}}, ".5"},
    {"2.5E+4", {{L::Const, 6, 25000}}, "2.5E+4"},
    {"1e-3", {{L::Const, 4, 0.001}}, "1e-3"},
    {"t-2", {{L::T, 1, 0}, {L::Minus, 1, 0}, {L::Const, 1, 2}}, "t-2"},
    {"(t)-2",
     {{L::LeftBracket, 1, 0}, {L::T, 1, 0}, {L::RightBracket, 1, 0}, {L::Minus, 1, 0}, {L::Const, 1, 2}},
     "(t)-2"},
    {"(-.5)", {{L::LeftBracket, 1, 0}, {L::Const, 3, -0.5}, {L::RightBracket, 1, 0}}, "(-.5)"},
    {"2--3", {{L::Const, 1, 2}, {L::Minus, 1, 0}, {L::Const, 2, -3}}, "2--3"},
    {"- t", {{L::Const, 2, -1}, {L::Times, 1, 0}, {L::T, 1, 0}}, "-1*t"},
    {"  arcsin \t arccos arctan log ln cos tan t ",
     {{L::ArcSin, 6, 0},
      {L::ArcCos, 6, 0},
      {L::ArcTan, 6, 0},
      {L::Log, 3, 0},
      {L::Ln, 2, 0},
      {L::Cos, 3, 0},
      {L::Tan, 3, 0},
      {L::T, 1, 0}},
     "arcsinarccosarctanloglncostant"},
    {"2e", {{L::Const, 1, 2}, {L::Times, 1, 0}, {L::Const, 1, std::numbers::e}}, "2*e"},
    {"sqrt(t)",
     {{L::LeftBracket, 1, 0}, {L::T, 1, 0}, {L::RightBracket, 1, 0}, {L::Power, 1, 0}, {L::Const, 3, 0.5}},
     "(t)^0.5"},
    {"exp(t)",
     {{L::Const, 1, std::numbers::e}, {L::Power, 1, 0}, {L::LeftBracket, 1, 0}, {L::T, 1, 0}, {L::RightBracket, 1, 0}},
     "e^(t)"},
    // The parameters are operands as t is, implicit products included.
    {"a*sin(b*t)",
     {{L::ParamA, 1, 0},
      {L::Times, 1, 0},
      {L::Sin, 3, 0},
      {L::LeftBracket, 1, 0},
      {L::ParamB, 1, 0},
      {L::Times, 1, 0},
      {L::T, 1, 0},
      {L::RightBracket, 1, 0}},
     "a*sin(b*t)"},
    {"2c d-t", {{L::Const, 1, 2}, {L::Times, 1, 0}, {L::ParamC, 1, 0}, {L::Times, 1, 0}, {L::ParamD, 1, 0},
                {L::Minus, 1, 0}, {L::T, 1, 0}}, "2*c*d-t"},
    {"-a", {{L::Const, 2, -1}, {L::Times, 1, 0}, {L::ParamA, 1, 0}}, "-1*a"},
};
INSTANTIATE_TEST_SUITE_P(Formulas, LexTable, ::testing::ValuesIn(kLexCases));

// These texts use neither blanks nor shorthand, so the reader has nothing to rewrite. The display
// must equal both the pressed keys' display and the typed text.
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
        // Equal sizes are required before both lists are indexed together.
        ASSERT_EQ(f.tokens.size(), keys.size()) << c.typed;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(f.tokens[i].label, keys[i].label) << c.typed << " " << i;
            EXPECT_EQ(f.tokens[i].nchar, keys[i].nchar) << c.typed << " " << i;
            EXPECT_EQ(f.tokens[i].cnum, keys[i].cnum) << c.typed << " " << i;
        }
    }
}

// The whole message is compared, so the wording is part of what these rows fix. A change of text
// in the reader has to be made here too.
struct LexErrorCase {
    const char* text;
    int position;
    const char* error;
};

// A macro rather than a constant, because it is joined to the string literals beside it. The order
// of the words must match the message exactly.
#define KNOWN ": the known words are t, a, b, c, d, pi, e, sin, cos, tan, arcsin, arccos, arctan, log, ln, sqrt, exp"

TEST(LexFormula, RefusesUnknownWordsAndStrayCharactersNamingThePosition) {
    // The position is that of the offending word, number or character: "2.5x" points at 4, after
    // the number. A sign is not part of an oversized number, so "t+-1e309" points at the digit in
    // place 4 and not at the minus. The superscript two is two bytes in UTF-8 but is quoted as one
    // character. The last row overflows through its sheer count of digits, without an exponent.
    const LexErrorCase cases[] = {
        {"sint", 1, "unknown word \"sint\" at character 1" KNOWN},
        {"t # 2", 3, "unexpected character \"#\" at character 3"},
        {"2*Pi", 3, "unknown word \"Pi\" at character 3" KNOWN},
        {"sin(x)", 5, "unknown word \"x\" at character 5" KNOWN},
        {"2.5x", 4, "unknown word \"x\" at character 4" KNOWN},
        {"ab*t", 1, "unknown word \"ab\" at character 1" KNOWN},
        {"A*t", 1, "unknown word \"A\" at character 1" KNOWN},
        {"t+inf", 3, "unknown word \"inf\" at character 3" KNOWN},
        {"1,5", 2, "unexpected character \",\" at character 2"},
        {"t*.", 3, "unexpected character \".\" at character 3"},
        {"-.", 2, "unexpected character \".\" at character 2"},
        {"t\xc2\xb2", 2, "unexpected character \"\xc2\xb2\" at character 2"},
        {"1e400*t", 1, "number too large to compute with at character 1"},
        {"t+-1e309", 4, "number too large to compute with at character 4"},
        {"t*9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999",
         3, "number too large to compute with at character 3"},
    };
    for (const LexErrorCase& c : cases) {
        const TypedFormula f = LexFormula(c.text);
        EXPECT_FALSE(f.ok) << c.text;
        EXPECT_EQ(f.error_position, c.position) << c.text;
        EXPECT_EQ(f.error, c.error) << c.text;
        // A refusal must not hand back the tokens read before the fault, otherwise a caller could
        // use half a formula.
        EXPECT_TRUE(f.tokens.empty()) << c.text;
    }
}

TEST(LexFormula, RandomTextsGiveConsistentKeysOrAnError) {
    // Built from letters that can form many of the known words, so random texts sometimes get past
    // the word check. The # is never accepted, and E is good only inside a number such as 2.5E+4.
    const std::string alphabet = "tsincoalgrpe()+-*/^.0123456789E #x";
    // The fixed seed makes a failing text turn up again on the next run with the same library.
    std::mt19937 rng(777u);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Length 0 is included, so empty input is tried as well.
        const int len = std::uniform_int_distribution<int>(0, 14)(rng);
        for (int k = 0; k < len; ++k)
            text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        const TypedFormula f = LexFormula(text);
        if (!f.ok) {
            ASSERT_GE(f.error_position, 1) << text;
            // The position may be one past the end, because a formula that stops too early is
            // reported there: "t+" has two characters and is refused at character 3.
            ASSERT_LE(f.error_position, static_cast<int>(text.size()) + 1) << text;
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
                // The name is looked up first because pi and e are not written as digits. Other
                // constants must equal their own text read as a number, to the last bit.
                ASSERT_EQ(NamedConstant(pieces[k]).value_or(c_atof(pieces[k])), tok.cnum) << text;
            } else {
                // Checked for null before the next line, which compares a string with this
                // pointer.
                ASSERT_NE(KeyText(tok.label), nullptr) << text;
                ASSERT_EQ(pieces[k], KeyText(tok.label)) << text;
            }
            joined += pieces[k];
        }
        ASSERT_EQ(joined, f.display) << text;
        // A whole formula read is one the keypad's OK takes.
        ASSERT_EQ(ValidateFunc(f.tokens), 1) << text;
    }
}

// Typed as students type: each text becomes the keys of the keypad formula
// written beside it (pressed independently of the reader), and the keypad's
// reduction scan gives the value students expect.
TEST(LexFormula, StudentsNotationBecomesTheKeypadsKeys) {
    using std::exp, std::pow, std::sin, std::sqrt;
    // A leading minus binds more loosely than a power: -2^2 becomes -1 * 2 ^ 2, which is -4 and
    // not 4. After ^ or / or a function name, the negated part gets brackets, since 2 ^ -1 * t
    // would be read as (2^-1) * t. After * no brackets are needed. Powers run from left to right:
    // e ^ ( t ) ^ 2 is (e^t)^2, which is why its expected value is exp(2 * t).
    const struct {
        const char* typed;
        const char* keys;  // keypad keys, blanks between them
        // The expected value comes from ordinary C++ arithmetic, independent of both the tokens
        // and the scan. Rows whose tokens match the keys can therefore still fail if the keys
        // themselves mean something else.
        double (*value)(double);
    } cases[] = {
        {"-t", "-1 * t", [](double t) { return -t; }},
        {"-t^2", "-1 * t ^ 2", [](double t) { return -(t * t); }},
        {"-2^2", "-1 * 2 ^ 2", [](double) { return -4.0; }},
        {"2^-t", "2 ^ ( -1 * t )", [](double t) { return pow(2, -t); }},
        {"2^-t^2", "2 ^ ( -1 * t ^ 2 )", [](double t) { return pow(2, -(t * t)); }},
        {"-(t+1)", "-1 * ( t + 1 )", [](double t) { return -(t + 1); }},
        {"sin(-t)", "sin ( -1 * t )", [](double t) { return sin(-t); }},
        {"sin -t", "sin ( -1 * t )", [](double t) { return sin(-t); }},
        {"t/-t^2", "t / ( -1 * t ^ 2 )", [](double t) { return t / -(t * t); }},
        {"t--t", "t - -1 * t", [](double t) { return t + t; }},
        {"--t", "-1 * -1 * t", [](double t) { return t; }},
        {"3*-t+1", "3 * -1 * t + 1", [](double t) { return 1 - 3 * t; }},
        {"t^-2", "t ^ -2", [](double t) { return 1 / (t * t); }},
        {"t*-2", "t * -2", [](double t) { return -2 * t; }},
        {"-2t", "-2 * t", [](double t) { return -2 * t; }},
        {"2t", "2 * t", [](double t) { return 2 * t; }},
        {"2t^2", "2 * t ^ 2", [](double t) { return 2 * t * t; }},
        {"2(t+1)", "2 * ( t + 1 )", [](double t) { return 2 * (t + 1); }},
        {"(t+1)(t-1)", "( t + 1 ) * ( t - 1 )", [](double t) { return (t + 1) * (t - 1); }},
        {"t sin(t)", "t * sin ( t )", [](double t) { return t * sin(t); }},
        {"2 sin t", "2 * sin t", [](double t) { return 2 * sin(t); }},
        {"sin(t)cos(t)", "sin ( t ) * cos ( t )", [](double t) { return sin(t) * std::cos(t); }},
        {"2pi t", "2 * pi * t", [](double t) { return 2 * std::numbers::pi * t; }},
        {"sqrt(t)", "( t ) ^ 0.5", [](double t) { return sqrt(t); }},
        {"sqrt(t+1)", "( t + 1 ) ^ 0.5", [](double t) { return sqrt(t + 1); }},
        {"2sqrt(t)", "2 * ( t ) ^ 0.5", [](double t) { return 2 * sqrt(t); }},
        {"1/sqrt(t)", "1 / ( t ) ^ 0.5", [](double t) { return 1 / sqrt(t); }},
        {"2^sqrt(t)", "2 ^ ( ( t ) ^ 0.5 )", [](double t) { return pow(2, sqrt(t)); }},
        {"exp(t)", "e ^ ( t )", [](double t) { return exp(t); }},
        {"exp(t)^2", "e ^ ( t ) ^ 2", [](double t) { return exp(2 * t); }},
        {"exp(-t^2)", "e ^ ( -1 * t ^ 2 )", [](double t) { return exp(-(t * t)); }},
        {"-exp(t)", "-1 * e ^ ( t )", [](double t) { return -exp(t); }},
        {"t exp(-t)", "t * e ^ ( -1 * t )", [](double t) { return t * exp(-t); }},
        {"sin exp(t)", "sin ( e ^ ( t ) )", [](double t) { return sin(exp(t)); }},
        {"sin(2*t)+t^2", "sin ( 2 * t ) + t ^ 2", [](double t) { return sin(2 * t) + t * t; }},
    };
    for (const auto& c : cases) {
        // Adds the typed text to every failure in this pass of the loop, so the messages below
        // need only an index or a point.
        SCOPED_TRACE(c.typed);
        const auto [keys, keys_display] = testing::PressKeys(c.keys);
        const TypedFormula f = LexFormula(c.typed);
        ASSERT_TRUE(f.ok) << f.error;
        EXPECT_EQ(f.display, keys_display);
        ASSERT_EQ(f.tokens.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(f.tokens[i].label, keys[i].label) << i;
            EXPECT_EQ(f.tokens[i].nchar, keys[i].nchar) << i;
            EXPECT_EQ(f.tokens[i].cnum, keys[i].cnum) << i;
        }
        // Positive points keep the square roots real. Using several avoids chance agreement: at t
        // = 1 both 2^(-1*t) and 2^-1*t are 0.5, but at 2.5 they are about 0.177 and 1.25.
        for (double t : {0.5, 1.5, 2.5}) {
            const double want = c.value(t);
            // The tolerance is absolute for results up to 1 and relative above that. For exp(t)^2
            // at 2.5 the value is about 148.4, so about 1.5e-11 is allowed. Exact equality would
            // be too strict, since the scan may round differently, for example with a power of 0.5
            // in place of sqrt.
            EXPECT_NEAR(EvaluateFuncScan(f.tokens, t).u, want, 1e-13 * std::max(1.0, std::fabs(want))) << t;
        }
    }
}

// Every refusal of a typed formula names one character, counted from 1,
// and says why.
TEST(LexFormula, RefusalsNameTheCharacterAndTheReason) {
    // Kept as a string so that rows can append it with +, which two plain literals would not
    // allow. It follows the quoted word and its position.
    const std::string ambiguous =
        " makes an ambiguous product: write * and brackets to say what is multiplied, such as 2^(2*t) or 2^2*t, "
        "1/(2*t) or 1/2*t, sin(2*t) or sin(2)*t";
    // An unclosed bracket is reported where it was opened, and the innermost open one is named:
    // "((t)+(t" gives 6, not 1. A missing operand is reported one past the end. A product may not
    // be implied after a power, a division or a function argument without brackets, because 1/2t
    // could mean (1/2)*t or 1/(2*t). The position is then that of the second factor. A shorthand
    // without its bracket is reported at the shorthand word itself.
    const struct {
        const char* typed;
        int position;
        std::string error;
    } cases[] = {
        {"sin(2*t", 4, "The bracket opened at character 4 is not closed"},
        {"(t+(t)", 1, "The bracket opened at character 1 is not closed"},
        {"((t)+(t", 6, "The bracket opened at character 6 is not closed"},
        {"t+", 3, "The formula ends too early at character 3: an operand or a bracket is missing"},
        {"2^-", 4, "The formula ends too early at character 4: an operand or a bracket is missing"},
        {"sin", 4, "The formula ends too early at character 4: an operand or a bracket is missing"},
        {"t)", 2, "\")\" at character 2 cannot come there"},
        {"2 3", 3, "\"3\" at character 3 cannot come there"},
        {"t*+t", 3, "\"+\" at character 3 cannot come there"},
        {"t ) 1/2t", 3, "\")\" at character 3 cannot come there"},  // the first fault, not a later one
        {"  ", 1, "No function has been entered"},
        {"2^2t", 4, "\"t\" at character 4" + ambiguous},
        {"e^2 t", 5, "\"t\" at character 5" + ambiguous},
        {"2^(t)(t+1)", 6, "\"(\" at character 6" + ambiguous},
        {"1/2t", 4, "\"t\" at character 4" + ambiguous},
        {"1/(t+1)(t-1)", 8, "\"(\" at character 8" + ambiguous},
        {"sin 2t", 6, "\"t\" at character 6" + ambiguous},
        {"sin -t t", 8, "\"t\" at character 8" + ambiguous},
        {"2^-t sin(t)", 6, "\"sin\" at character 6" + ambiguous},
        {"sqrt t", 1, "\"sqrt\" at character 1 needs its argument in brackets, such as sqrt(t)"},
        {"2*exp", 3, "\"exp\" at character 3 needs its argument in brackets, such as exp(t)"},
        {"sqrt(t", 5, "The bracket opened at character 5 is not closed"},
    };
    for (const auto& c : cases) {
        const TypedFormula f = LexFormula(c.typed);
        EXPECT_FALSE(f.ok) << c.typed;
        EXPECT_EQ(f.error_position, c.position) << c.typed;
        EXPECT_EQ(f.error, c.error) << c.typed;
        EXPECT_TRUE(f.tokens.empty()) << c.typed;
    }
}

// The keypad's typed line continues the keys before it and may leave the
// formula unfinished for more keys; only what cannot become keys is refused.
TEST(LexKeys, ContinuesTheKeysBefore) {
    // The earlier keys decide how the typed text is read. The same "-t" subtracts after t, becomes
    // -1*t at the start, and gains brackets after ^. The expected display covers only the newly
    // typed keys, not those before them. A bracket opened by the earlier keys may be closed here,
    // and a plain function's bracket may stay open, but the one after sqrt may not, because ^0.5
    // has to follow it.
    const struct {
        const char* before;  // keys, blanks between them
        const char* typed;
        const char* display;  // of the typed keys; nullptr: refused
        // Read only for refused rows. The 0 in the others is a filler.
        int position;
    } cases[] = {
        {"t", "+ sin t", "+sint", 0}, {"t", "-t", "-t", 0},  // a minus after an operand subtracts
        {"", "-t", "-1*t", 0},        {"t ^", "-t", "(-1*t)", 0},
        {"sin (", "2t)", "2*t)", 0},                               // closes the keys' bracket
        {"", "sin(", "sin(", 0},                                   // left open for more keys
        {"", "-", "-1*", 0},          {"2", "t", "t", 0},          // no product across keys: the keypad's OK says
        {"", "t t", "t*t", 0},        {"", "sqrt(t", nullptr, 5},  // what sqrt puts in needs its bracket closed here
        {"", "2^-", nullptr, 4},      {"", "2^2t", nullptr, 4},
        {"", "x", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.typed);
        // Only the tokens of the earlier keys are needed; their display is dropped.
        const TokenList before = testing::PressKeys(c.before).first;
        const TypedFormula f = LexKeys(c.typed, before);
        // A null display marks a row that must be refused, so it has to be handled before the
        // display is compared below.
        if (!c.display) {
            EXPECT_FALSE(f.ok);
            EXPECT_EQ(f.error_position, c.position);
            // Only the position is looked for in the message, so these rows do not depend on its
            // full wording.
            EXPECT_NE(f.error.find("character " + std::to_string(c.position)), std::string::npos) << f.error;
            continue;
        }
        ASSERT_TRUE(f.ok) << f.error;
        EXPECT_EQ(f.display, c.display);
    }
}

}  // namespace
}  // namespace kurvelon
