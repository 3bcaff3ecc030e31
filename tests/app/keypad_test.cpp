// The keypad's formula built key by key, as the desktop's keypad dialog and
// the page's keypad both build it.
#include "app/keypad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "expr/formula.h"

namespace kurvelon {
namespace {

void ExpectSameTokens(const TokenList& got, const TokenList& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].label) << i;
        EXPECT_EQ(got[i].nchar, want[i].nchar) << i;
        EXPECT_DOUBLE_EQ(got[i].cnum, want[i].cnum) << i;
    }
}

TEST(KeypadFormula, KeysConstantsAndDeleteKeepTokensAndTextInStep) {
    KeypadFormula f;
    f.AddKey(LabelCode::Sin);
    f.AddKey(LabelCode::LeftBracket);
    f.AddConstant(" 2.5xy");  // read as far as it is a number; the text stays
    f.AddKey(LabelCode::Times);
    f.AddConstant(PiKeyText());
    f.AddKey(LabelCode::Times);
    f.AddKey(LabelCode::T);
    f.AddKey(LabelCode::RightBracket);
    EXPECT_EQ(f.Shown(), "sin( " + std::string("2.5xy*") + PiKeyText() + "*t)");
    ASSERT_EQ(f.Tokens().size(), 8u);
    EXPECT_DOUBLE_EQ(f.Tokens()[2].cnum, 2.5);
    EXPECT_DOUBLE_EQ(f.Tokens()[4].cnum, std::numbers::pi);
    EXPECT_FALSE(f.ConfirmRefusal());

    // Delete takes a key's whole text, a constant's blanks and all.
    for (int i = 0; i < 5; ++i) f.Delete();
    EXPECT_EQ(f.Shown(), "sin( 2.5xy");
    f.Delete();
    f.Delete();
    f.Delete();
    EXPECT_FALSE(f.Name());
    f.Delete();  // nothing left: nothing happens
    EXPECT_TRUE(f.Tokens().empty());
}

TEST(KeypadFormula, TypedPartsGiveTheKeysOfTheWholeFormula) {
    // Cut between keys: the first part may be unfinished.
    const std::pair<const char*, const char*> cases[] = {
        {"sin(2*", "t)+a"}, {"t^2-", "3.5/(1+e*t)"}, {"arctan(", "t)*ln(t+10)"}, {"", "t"}};
    for (const auto& [head, tail] : cases) {
        const std::string whole = std::string(head) + tail;
        KeypadFormula f;
        ASSERT_FALSE(f.AddTyped(head)) << head;
        ASSERT_FALSE(f.AddTyped(tail)) << tail;
        const TypedFormula typed = LexFormula(whole);
        ASSERT_TRUE(typed.ok) << whole;
        ExpectSameTokens(f.Tokens(), typed.tokens);
        EXPECT_EQ(f.Shown(), typed.display) << whole;
        EXPECT_FALSE(f.ConfirmRefusal()) << whole;
    }
}

TEST(KeypadFormula, RefusalsLeaveTheFormulaAsItWas) {
    KeypadFormula f;
    f.Start({}, std::nullopt);
    ASSERT_FALSE(f.AddTyped("t+"));
    const TokenList before = f.Tokens();
    const auto refusal = f.AddTyped("sin(t$");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->caption, "Invalid Function");
    EXPECT_NE(refusal->text.find('6'), std::string::npos) << refusal->text;  // names where
    ExpectSameTokens(f.Tokens(), before);
    EXPECT_EQ(f.Shown(), "t+");

    // An unfinished formula is refused at OK, an empty one too.
    const auto unfinished = f.ConfirmRefusal();
    ASSERT_TRUE(unfinished);
    EXPECT_EQ(unfinished->caption, "Invalid Function");
    f.Clear();
    EXPECT_TRUE(f.ConfirmRefusal());
}

TEST(KeypadFormula, StartsFromACopyAndHandsTheFormulaOver) {
    const TypedFormula owner = LexFormula("t*t");
    KeypadFormula f;
    f.Start(owner.tokens, owner.display);
    f.AddKey(LabelCode::Plus);
    f.AddKey(LabelCode::ParamB);
    TokenList list;
    FuncText name;
    f.TakeInto(list, name);
    EXPECT_EQ(name, "t*t+b");
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(owner.tokens.size(), 3u);
    EXPECT_TRUE(f.Tokens().empty());
    EXPECT_FALSE(f.Name());
    // An empty name starts as none.
    f.Start({}, std::string());
    EXPECT_FALSE(f.Name());
}

TEST(KeypadFormula, EnterConfirmsOnlyOnABlankTypedLine) {
    for (const char* blank : {"", " ", "\t  "}) EXPECT_TRUE(EnterConfirms(blank)) << '"' << blank << '"';
    for (const char* keys : {"t", " +", "\t0"}) EXPECT_FALSE(EnterConfirms(keys)) << '"' << keys << '"';
}

}  // namespace
}  // namespace kurvelon
