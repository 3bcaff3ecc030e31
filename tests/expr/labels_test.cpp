/*
 * Checks the table of key codes and the function that cuts a display text back into key texts. The
 * codes are written as plain numbers, so renumbering a key shows up here. Cutting takes each
 * token's character count in turn from where the last piece ended.
 */
#include "expr/labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace kurvelon {
namespace {

TEST(KeyText, EveryKeyHasItsDisplayText) {
    const struct {
        int code;
        const char* text;
    } keys[] = {
        {101, "t"},   {102, "sin"}, {103, "cos"}, {104, "tan"}, {105, "+"},      {106, "-"},
        {107, "*"},   {108, "/"},   {109, "^"},   {111, "log"}, {112, "ln"},     {113, "("},
        {114, ")"},   {117, "arcsin"}, {118, "arccos"}, {119, "arctan"},
    };
    for (const auto& k : keys) {
        ASSERT_NE(KeyText(k.code), nullptr) << k.code;
        EXPECT_STREQ(KeyText(k.code), k.text) << k.code;
    }
    // The constant has no fixed text; the dialog's other controls are no keys.
    for (int code : {110, 115, 116, 120, 0, 100, 121, -1}) EXPECT_EQ(KeyText(code), nullptr) << code;
}

TEST(KeyText, UnaryAndBinaryCodes) {
    const std::set<int> unary = {102, 103, 104, 111, 112, 117, 118, 119};
    const std::set<int> binary = {105, 106, 107, 108, 109};
    // The range runs past both ends of the key codes, and codes in neither set, such as 101 or
    // 113, must be refused by both functions.
    for (int code = 95; code <= 125; ++code) {
        EXPECT_EQ(IsUnaryCode(code), unary.count(code) == 1) << code;
        EXPECT_EQ(IsBinaryCode(code), binary.count(code) == 1) << code;
    }
}

TEST(SplitKeyTexts, SlicesTheDisplayByCharacterCounts) {
    const TokenList list = {Labels(102, 0, 3), Labels(113, 0, 1), Labels(110, 3.1415927, 12), Labels(114, 0, 1)};
    const std::string display = "sin(   3.1415927)";
    const std::vector<std::string> expected = {"sin", "(", "   3.1415927", ")"};
    EXPECT_EQ(SplitKeyTexts(list, display), expected);
}

TEST(SplitKeyTexts, ShortDisplayGivesShorterOrEmptyPieces) {
    const TokenList list = {Labels(117, 0, 6), Labels(110, 2, 4), Labels(101, 0, 1)};
    // After "arcsin" two characters are left for a count of 4, so the piece is "2." and the next
    // one is empty.
    EXPECT_EQ(SplitKeyTexts(list, "arcsin2."), (std::vector<std::string>{"arcsin", "2.", ""}));
    EXPECT_EQ(SplitKeyTexts(list, ""), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(SplitKeyTexts(TokenList{}, "abc").empty());
}

TEST(SplitKeyTexts, EmptyAndNegativeCountsTakeNothing) {
    // A count of -4 acts like 0. If it moved the reading place back, the "+" and "t" after it
    // would get the wrong pieces.
    const TokenList list = {Labels(110, 0, 0), Labels(101, 0, -4), Labels(105, 0, 1), Labels(101, 0, 1)};
    EXPECT_EQ(SplitKeyTexts(list, "+t"), (std::vector<std::string>{"", "", "+", "t"}));
}

}  // namespace
}  // namespace kurvelon
