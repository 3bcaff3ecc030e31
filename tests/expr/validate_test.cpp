/*
 * Checks which token sequences count as a complete formula. Most sequences are written as keys and
 * turned into tokens by Keys, so blanks decide where a token ends; the rest are built by hand to
 * give tokens unusual counts and values. The answer is compared with 1 or 0.
 */
#include "expr/validate.h"

#include <gtest/gtest.h>

#include "keyseq.h"

namespace kurvelon {
namespace {

using testing::Keys;

TEST(ValidateFunc, KeypadAcceptsWellFormedFormulas) {
    const char* const valid[] = {
        "sin t",
        "sin ( t + 1 )",
        "( t )",
        "t ^ -2",
        "2 * t * ( t - 1 )",
        "t",
        "-2",
        "( t ) + ( t )",
        "sin sin ( ( t ) )",
        "arctan ( t ) ^ 2 / ln t",
        "( ( t - 1 ) * ( t + 1 ) )",
    };
    // "-2" without a blank is no key name, so it arrives as one constant; that is why "t ^ -2"
    // passes.
    for (const char* keys : valid) EXPECT_EQ(ValidateFunc(Keys(keys)), 1) << keys;
}

TEST(ValidateFunc, KeypadRefusesMalformedFormulas) {
    const char* const invalid[] = {
        "- t",
        "t * - 2",
        "t sin",
        "t arcsin",
        "sin",
        "( )",
        "( t",
        "t )",
        "t t",
        "t +",
        // One bracket of each kind, but read from the right the "(" comes first.
        "t ) + ( t",
        "( t ) )",
        "( ( t )",
        "t ( t )",
        "( t ) t",
        "t + * t",
        "+ t",
        ")",
        "(",
    };
    // Here "- t" and "t * - 2" hold a separate Minus token, which needs an operand on its left.
    for (const char* keys : invalid) EXPECT_EQ(ValidateFunc(Keys(keys)), 0) << keys;
}

TEST(ValidateFunc, AConstantWithEmptyTextIsAnOperandLikeAnyOther) {
    const Labels empty_const(LabelCode::Const, 0.0, 0);
    EXPECT_EQ(ValidateFunc(TokenList{empty_const}), 1);
    EXPECT_EQ(ValidateFunc(TokenList{Labels(LabelCode::Sin, 0, 3), empty_const}), 1);
    // Two operands in a row are refused even though the second shows no text on the display.
    EXPECT_EQ(ValidateFunc(TokenList{Labels(LabelCode::T, 0, 1), empty_const}), 0);
    EXPECT_EQ(ValidateFunc(TokenList{Labels(LabelCode::T, 0, 1), Labels(LabelCode::Plus, 0, 1), empty_const}), 1);
}

TEST(ValidateFunc, LooksOnlyAtTheCodes) {
    // nchar and cnum play no part in the check.
    TokenList list = {Labels(LabelCode::T, 99.0, 0), Labels(LabelCode::Times, 5.0, 40),
                      Labels(LabelCode::Const, 0, -3)};
    EXPECT_EQ(ValidateFunc(list), 1);
}

}  // namespace
}  // namespace kurvelon
