/*
 * Checks two things about key tokens: the fixed text and operator class of a code, and the cutting
 * of a display string into one piece per token. The codes are compared with tables written out
 * here, so a changed text or class shows up as a mismatch. The cutting relies on the character
 * count each token carries, so tokens and display must be in the same order.
 */
#include "expr/labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace kurvelon {
namespace {

using L = LabelCode;

TEST(KeyText, EveryKeyHasItsDisplayText) {
    const struct {
        LabelCode code;
        const char* text;
    } keys[] = {
        {L::T, "t"},
        {L::Sin, "sin"},
        {L::Cos, "cos"},
        {L::Tan, "tan"},
        {L::Plus, "+"},
        {L::Minus, "-"},
        {L::Times, "*"},
        {L::Divide, "/"},
        {L::Power, "^"},
        {L::Log, "log"},
        {L::Ln, "ln"},
        {L::LeftBracket, "("},
        {L::RightBracket, ")"},
        {L::ArcSin, "arcsin"},
        {L::ArcCos, "arccos"},
        {L::ArcTan, "arctan"},
        {L::ParamA, "a"},
        {L::ParamB, "b"},
        {L::ParamC, "c"},
        {L::ParamD, "d"},
    };
    for (const auto& k : keys) {
        ASSERT_NE(KeyText(k.code), nullptr) << static_cast<int>(k.code);
        EXPECT_STREQ(KeyText(k.code), k.text) << static_cast<int>(k.code);
    }
    // The constant has no fixed text; values of no key have none either.
    for (int code : {static_cast<int>(L::Const), static_cast<int>(L::ParamD) + 1, 100, -1})
        EXPECT_EQ(KeyText(static_cast<LabelCode>(code)), nullptr) << code;
}

TEST(KeyText, UnaryAndBinaryCodes) {
    const std::set<LabelCode> unary = {L::Sin, L::Cos, L::Tan, L::Log, L::Ln, L::ArcSin, L::ArcCos, L::ArcTan};
    const std::set<LabelCode> binary = {L::Plus, L::Minus, L::Times, L::Divide, L::Power};
    // Both directions count: a code in the set must be reported, and one outside it must not,
    // negative values included.
    for (int value = -3; value <= 20; ++value) {
        const auto code = static_cast<LabelCode>(value);
        EXPECT_EQ(IsUnaryCode(code), unary.count(code) == 1) << value;
        EXPECT_EQ(IsBinaryCode(code), binary.count(code) == 1) << value;
    }
}

TEST(SplitKeyTexts, SlicesTheDisplayByCharacterCounts) {
    const TokenList list = {Labels(L::Sin, 0, 3), Labels(L::LeftBracket, 0, 1), Labels(L::Const, 3.1415927, 12),
                            Labels(L::RightBracket, 0, 1)};
    // 3 + 1 + 12 + 1 = 17 characters: the constant's 12 include its three leading blanks, which
    // stay in its piece.
    const std::string display = "sin(   3.1415927)";
    const std::vector<std::string> expected = {"sin", "(", "   3.1415927", ")"};
    EXPECT_EQ(SplitKeyTexts(list, display), expected);
}

TEST(SplitKeyTexts, ShortDisplayGivesShorterOrEmptyPieces) {
    const TokenList list = {Labels(L::ArcSin, 0, 6), Labels(L::Const, 2, 4), Labels(L::T, 0, 1)};
    // The eight characters give arcsin its 6 and leave 2 of the 4 the constant asks for, so t gets
    // an empty piece. There is still one piece per token.
    EXPECT_EQ(SplitKeyTexts(list, "arcsin2."), (std::vector<std::string>{"arcsin", "2.", ""}));
    EXPECT_EQ(SplitKeyTexts(list, ""), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(SplitKeyTexts(TokenList{}, "abc").empty());
}

TEST(SplitKeyTexts, EmptyAndNegativeCountsTakeNothing) {
    // A negative count must not move the position back or forward: after 0 and -4 the plus still
    // starts at the first character.
    const TokenList list = {Labels(L::Const, 0, 0), Labels(L::T, 0, -4), Labels(L::Plus, 0, 1), Labels(L::T, 0, 1)};
    EXPECT_EQ(SplitKeyTexts(list, "+t"), (std::vector<std::string>{"", "", "+", "t"}));
}

}  // namespace
}  // namespace kurvelon
