// The keypad and constant dialogs, driven through their controls.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/messages.h"
#include "ui/constant_dialog.h"
#include "expr/formula.h"
#include "ui/keypad_dialog.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"

namespace kurvelon {
namespace {

using K = KeypadField;
using C = ConstantField;

// Stands in for the window that owns the keypad. It logs calls in the order they arrive, and
// SetList also stores its arguments, so lists and names grow in step and lists[0] belongs to
// names[0]. Tests reset it by assigning a new FakeOwner to it, which keeps its address, so a
// dialog given &owner still reports to the same object.
class FakeOwner : public FunctionOwner {
public:
    void SetList(TokenList list, FuncText fnname) override {
        calls.push_back("SetList");
        lists.push_back(std::move(list));
        names.push_back(std::move(fnname));
    }
    void FuncChange() override { calls.push_back("FuncChange"); }

    std::vector<std::string> calls;
    std::vector<TokenList> lists;
    std::vector<FuncText> names;
};

// The key whose text this is; none for a constant.
std::optional<KeypadField> KeyCode(const std::string& word) {
    // A linear search over the keypad's token keys that compares whole words. "-" finds the minus
    // key, while "-2" matches no key text and comes back empty, which Press takes as a constant.
    for (KeypadField key : TokenKeys()) {
        const char* text = KeyText(*TokenOf(key));
        // A key without text gives null here, and comparing a std::string with a null pointer is
        // undefined, so the null test has to come first.
        if (text && word == text) return key;
    }
    return std::nullopt;
}

std::vector<std::string> Words(const std::string& keys) {
    std::istringstream in(keys);
    std::vector<std::string> out;
    // Extraction skips runs of blanks, so no empty word comes out. An empty constant therefore
    // can't be written in a key string; a test calls EnterConstant("") for that.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Token lists compare in full here (Labels' own == looks at the code only).
void ExpectSameTokens(const TokenList& got, const TokenList& want, const std::string& where) {
    // Ends this helper on a length mismatch, before the loop could index past the shorter list. It
    // returns from the helper alone: the calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].label) << where << " token " << i;
        EXPECT_EQ(got[i].nchar, want[i].nchar) << where << " token " << i;
        EXPECT_EQ(got[i].cnum, want[i].cnum) << where << " token " << i;
    }
}

class KeypadTest : public ::testing::Test {
protected:
    // A fresh keypad as an owner opens it: shown, then loaded.
    KeypadDialog& Open(int type = 1, const TokenList& list = {}, const FuncText& name = std::nullopt) {
        delete dlg.data();  // an earlier one a test left open
        dlg = new KeypadDialog(nullptr, &owner);
        dlg->show();
        dlg->SetParentType(type, list, name);
        return *dlg;
    }

    std::string Display() const { return uitest::FieldText(*dlg, K::Display); }

    // Runs the constant dialog from the Constant key; `act` works it while
    // it is open (and must close it).
    void WithConstantDialog(const std::function<void(ConstantDialog&)>& act) {
        bool ran = false;
        // The callback has to be queued before the click below, because the constant dialog is
        // opened and closed within that click. The zero timer fires once events are processed
        // there, when the dialog can be found. Capturing ran and act by reference works because
        // this function is still on the stack at that time.
        QTimer::singleShot(0, dlg.data(), [&] {
            ConstantDialog* con = uitest::FindOpen<ConstantDialog>();
            // A failed ASSERT leaves just this lambda. ran then stays false, so the check after
            // the click fails as well.
            ASSERT_NE(con, nullptr);
            EXPECT_EQ(con->parentWidget(), dlg.data());
            ran = true;
            act(*con);
            // An act that forgets to close the dialog is reported as a failure, and the dialog is
            // rejected here so that the click which opened it can finish instead of waiting for
            // input.
            if (uitest::IsOpen(con)) {
                ADD_FAILURE() << "constant dialog left open";
                con->reject();
            }
        });
        ASSERT_TRUE(uitest::Click(*dlg, K::Constant));
        EXPECT_TRUE(ran);
        EXPECT_EQ(uitest::FindOpen<ConstantDialog>(), nullptr);
    }

    void EnterConstant(const std::string& text) {
        WithConstantDialog([&](ConstantDialog& con) {
            // The brackets tell the dialog's own keys from typed text: "[pi]" clicks the Pi key,
            // while "pi" would be typed into the value field letter by letter.
            if (text == "[pi]")
                uitest::Click(con, C::Pi);
            else if (text == "[e]")
                uitest::Click(con, C::E);
            else
                uitest::Type(con, C::Value, text);
            uitest::Click(con, uitest::DialogButton::Ok);
        });
    }

    // Presses keys written with blanks between them; a word that is no key
    // text is typed into the constant dialog ("[pi]", "[e]": its keys).
    void Press(const std::string& keys) {
        for (const std::string& w : Words(keys)) {
            // For "t ^ -2" the words t and ^ are clicked as keys, and -2, which is no key text,
            // goes through the constant dialog. The blanks matter: "sint" without one would be
            // entered as a constant.
            if (const auto code = KeyCode(w))
                ASSERT_TRUE(uitest::Click(*dlg, *code)) << w;
            else
                EnterConstant(w);
        }
    }

    void TypeLine(const std::string& text) {
        ASSERT_TRUE(uitest::Type(*dlg, K::TypedLine, text));
        // Return is what turns the typed text into tokens; until then the text just sits in the
        // line.
        ASSERT_TRUE(uitest::PressReturn(*dlg, K::TypedLine));
    }

    // Picks the message boxes out of all recorded service calls. They add up until services.calls
    // is cleared, so a count covers everything since the last clear.
    std::vector<ScriptedServices::Call> Boxes() const { return services.CallsOf(ScriptedServices::Kind::MessageBox); }

    void ExpectRefusedWithInvalidFunction(const std::string& where) {
        const auto boxes = Boxes();
        // Exactly one box since the last clear, so tests that loop over cases clear services.calls
        // before each one. The ASSERT also guards the boxes[0] reads below.
        ASSERT_EQ(boxes.size(), 1u) << where;
        // The keypad's own text, then a line saying what is wrong where.
        const std::string head = std::string(msg::kInvalidFunction.text) + "\n";
        EXPECT_EQ(boxes[0].text.substr(0, head.size()), head) << where;
        EXPECT_GT(boxes[0].text.size(), head.size()) << where;
        EXPECT_EQ(boxes[0].caption, msg::kInvalidFunction.caption) << where;
        EXPECT_EQ(boxes[0].buttons, MsgButtons::OK) << where;
        EXPECT_EQ(boxes[0].window, dlg.data()) << where;
        EXPECT_TRUE(dlg->IsOpen()) << where;
        EXPECT_TRUE(owner.calls.empty()) << where;
    }

    ScriptedServices services;
    // Declared after services because it is built from them: members are destroyed in reverse
    // order, so the scope ends while the services still exist.
    ScopedServices scope{services};
    FakeOwner owner;
    QPointer<KeypadDialog> dlg;  // deletes itself once left
    // Runs before the fixture's members are destroyed, so a dialog still open goes while its owner
    // and the services are alive. If the dialog has already deleted itself, the QPointer is null
    // and the delete does nothing.
    void TearDown() override { delete dlg.data(); }
};

TEST_F(KeypadTest, DeleteTakesBackOneKeyWithAllItsCharacters) {
    Open();
    Press("t ^ 3");
    ASSERT_EQ(Display(), "t^3");
    uitest::Click(*dlg, K::Delete);
    EXPECT_EQ(Display(), "t^");
    EXPECT_EQ(dlg->WorkingList().size(), 2u);
    uitest::Click(*dlg, K::Delete);
    uitest::Click(*dlg, K::Delete);
    // Deleting the last key leaves the display empty and the name unset, which is a different
    // state from a name that is set to "". Clear, further down, shows a single blank instead.
    EXPECT_EQ(Display(), "");
    EXPECT_FALSE(dlg->Name().has_value());
    EXPECT_TRUE(dlg->WorkingList().empty());
    uitest::Click(*dlg, K::Delete);  // nothing left: no change
    EXPECT_FALSE(dlg->Name().has_value());

    // The pi key's constant goes with one Delete, all its characters at once.
    Press("[pi]");
    EXPECT_EQ(Display(), "pi");
    ASSERT_EQ(dlg->WorkingList().size(), 1u);
    // nchar counts the characters a token takes up in the display, so Delete cuts two for "pi"
    // although it is one token.
    EXPECT_EQ(dlg->WorkingList()[0].nchar, 2);
    uitest::Click(*dlg, K::Delete);
    EXPECT_FALSE(dlg->Name().has_value());
    EXPECT_TRUE(dlg->WorkingList().empty());

    Press("sin t");
    uitest::Click(*dlg, K::Clear);
    EXPECT_EQ(Display(), " ");
    EXPECT_FALSE(dlg->Name().has_value());
    EXPECT_TRUE(dlg->WorkingList().empty());
}

TEST_F(KeypadTest, ConstantDialogHandsOverItsFieldText) {
    const std::string thirty = "123456789012345678901234567890";
    struct Case {
        const char* what;
        std::function<void(ConstantDialog&)> act;
        // Doubles as the expected nchar: the token must cover the field's text as entered, blanks
        // and odd characters included, whatever number was read from it.
        std::string text;  // what reaches the display
        double value;
    };
    const Case cases[] = {
        {"pi key",
         [](ConstantDialog& c) {
             uitest::Click(c, C::Pi);
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "pi", std::numbers::pi},
        {"e key",
         [](ConstantDialog& c) {
             uitest::Click(c, C::E);
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "e", std::numbers::e},
        {"pi typed",
         [](ConstantDialog& c) {
             uitest::Type(c, C::Value, "pi");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "pi", std::numbers::pi},
        {"pi typed as digits stays those digits",
         [](ConstantDialog& c) {
             uitest::Type(c, C::Value, "3.1415927");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "3.1415927", 3.1415927},
        {"exponent",
         [](ConstantDialog& c) {
             uitest::Type(c, C::Value, "1e-3");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "1e-3", 0.001},
        {"trailing letter",
         [](ConstantDialog& c) {
             // Reading the number stops at the x, giving 2.5, but the whole text "2.5x" is kept
             // for the display and counts four characters.
             uitest::Type(c, C::Value, "2.5x");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "2.5x", 2.5},
        {"not a number",
         [](ConstantDialog& c) {
             // With no number at the start the value is 0. The leading blank is kept, so the token
             // has four characters.
             uitest::Type(c, C::Value, " abc");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         " abc", 0},
        {"negative, Enter",
         [](ConstantDialog& c) {
             uitest::Type(c, C::Value, "-0.5");
             uitest::PressReturn(c, C::Value);
         },
         "-0.5", -0.5},
        {"edited after pi",
         [](ConstantDialog& c) {
             uitest::Click(c, C::Pi);
             // Type replaces what the Pi key put in the field, and the value follows the new text:
             // 3.14 and not pi.
             uitest::Type(c, C::Value, "3.14");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "3.14", 3.14},
        {"thirty characters",
         [&](ConstantDialog& c) {
             // The field's text is cut to 28 characters, so the last two of the thirty digits are
             // lost. The value is that of the 28 digits that remain.
             uitest::Type(c, C::Value, thirty);
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         thirty.substr(0, 28), 1234567890123456789012345678.0},
        {"decimal comma",
         [](ConstantDialog& c) {
             uitest::Type(c, C::Value, "2,5");
             uitest::Click(c, uitest::DialogButton::Ok);
         },
         "2,5", 2.5},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the same two tokens, t and *, so the constant is the third token
        // and the last one in the list.
        uitest::Click(*dlg, K::Clear);
        Press("t *");
        WithConstantDialog(c.act);
        EXPECT_EQ(Display(), "t*" + c.text);
        ASSERT_EQ(dlg->WorkingList().size(), 3u);
        const Labels& k = dlg->WorkingList().back();
        EXPECT_EQ(k.label, LabelCode::Const);
        EXPECT_EQ(k.cnum, c.value);
        EXPECT_EQ(k.nchar, static_cast<int>(c.text.size()));
        // Checks nchar from the other side: for "1e-3" Delete has to cut four characters to get
        // back to "t*". A wrong count would leave some behind or eat into the operator.
        uitest::Click(*dlg, K::Delete);
        EXPECT_EQ(Display(), "t*");
    }

    // Cancel after typing adds nothing.
    WithConstantDialog([](ConstantDialog& c) {
        uitest::Type(c, C::Value, "5");
        uitest::Click(c, uitest::DialogButton::Cancel);
    });
    EXPECT_EQ(Display(), "t*");
    EXPECT_EQ(dlg->WorkingList().size(), 2u);
}

TEST_F(KeypadTest, ConstantThatWouldBeInfiniteIsRefusedWithItsPosition) {
    Open();
    Press("t *");
    WithConstantDialog([&](ConstantDialog& c) {
        // The two leading blanks are there for the position in the message: counted from 1, the
        // number starts at character 3.
        uitest::Type(c, C::Value, "  1e400");
        uitest::Click(c, uitest::DialogButton::Ok);
        ASSERT_TRUE(uitest::IsOpen(&c));  // refused: the dialog stays for a correction
        // The box is shown while the constant dialog is still open, so it is checked in here,
        // before the corrected value closes the dialog.
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text,
                  "The number at position 3 is too large to compute with: its value would be infinite. Reenter the "
                  "constant or select Cancel");
        EXPECT_EQ(Boxes()[0].caption, "Invalid constant");
        uitest::Type(c, C::Value, "1e300");
        uitest::Click(c, uitest::DialogButton::Ok);
    });
    EXPECT_EQ(Display(), "t*1e300");
}

TEST_F(KeypadTest, EmptyConstantMakesAnEmptyTextThatOkChecks) {
    Open();
    uitest::Click(*dlg, uitest::DialogButton::Ok);  // nothing yet: refused
    ExpectRefusedWithInvalidFunction("no text");

    EnterConstant("");
    EXPECT_EQ(Display(), "");
    ASSERT_TRUE(dlg->Name().has_value());
    // An empty constant makes the name a set but empty string, where an untouched keypad has no
    // name at all. With one token in the list, OK has something to check.
    EXPECT_EQ(*dlg->Name(), "");
    ASSERT_EQ(dlg->WorkingList().size(), 1u);
    EXPECT_EQ(dlg->WorkingList()[0].label, LabelCode::Const);
    EXPECT_EQ(dlg->WorkingList()[0].nchar, 0);
    EXPECT_EQ(dlg->WorkingList()[0].cnum, 0.0);

    // A lone constant is a well-formed formula, even with no characters.
    uitest::Click(*dlg, uitest::DialogButton::Ok);
    // Still the one box from the refusal at the start, since services.calls is not cleared in
    // between: this second OK raised none.
    EXPECT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(owner.lists.size(), 1u);
    EXPECT_EQ(owner.lists[0].size(), 1u);
    EXPECT_EQ(owner.names[0], FuncText(""));
    EXPECT_FALSE(dlg->IsOpen());
}

TEST_F(KeypadTest, OkHandsOverOnlyWellFormedKeySequences) {
    struct Case {
        const char* keys;
        bool valid;
    };
    // The words decide what is tested: "t ^ -2" passes because -2 is a single constant, while "t *
    // - 2" fails because its minus is an operator key with nothing on its left. In "t ) + ( t" the
    // parentheses balance in number but not in order.
    const Case cases[] = {
        {"sin t", true},
        {"sin ( t + 1 )", true},
        {"( t )", true},
        {"t ^ -2", true},
        {"2 * t * ( t - 1 )", true},
        {"arctan ( ln t ) / 3", true},
        {"- t", false},
        {"t * - 2", false},
        {"t sin", false},
        {"t arcsin", false},
        {"sin", false},
        {"( )", false},
        {"( t", false},
        {"t )", false},
        {"t t", false},
        {"t +", false},
        {"t ) + ( t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        services.calls.clear();
        owner = FakeOwner();
        Open();
        Press(c.keys);
        std::string display;
        TokenList keys;
        for (const std::string& w : Words(c.keys)) {
            const auto code = KeyCode(w);
            // Builds the expected tokens from the words alone: "sin" gives its label with 3
            // characters, "-2" a Const with 2. The value is a placeholder 0, so these tokens are
            // compared by label and nchar only; values are checked against the list copied before
            // OK.
            keys.emplace_back(code ? *TokenOf(*code) : LabelCode::Const, 0, static_cast<int>(w.size()));
            display += w;
        }
        ASSERT_EQ(Display(), display);
        const TokenList before = dlg->WorkingList();

        uitest::Click(*dlg, uitest::DialogButton::Ok);
        if (c.valid) {
            EXPECT_TRUE(Boxes().empty());
            // The order counts: the owner must have the new list before it is told that the
            // function changed.
            EXPECT_EQ(owner.calls, (std::vector<std::string>{"SetList", "FuncChange"}));
            ASSERT_EQ(owner.lists.size(), 1u);
            ExpectSameTokens(owner.lists[0], before, c.keys);
            ASSERT_EQ(owner.lists[0].size(), keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                EXPECT_EQ(owner.lists[0][i].label, keys[i].label);
                EXPECT_EQ(owner.lists[0][i].nchar, keys[i].nchar);
            }
            EXPECT_EQ(owner.names[0], FuncText(display));
            EXPECT_FALSE(dlg->IsOpen());
        } else {
            ExpectRefusedWithInvalidFunction(c.keys);
            EXPECT_EQ(Display(), display);
            // A refusal must leave the entered keys as they were, so that the user can correct
            // them.
            ExpectSameTokens(dlg->WorkingList(), before, c.keys);
        }
    }
}

TEST_F(KeypadTest, OpenedWithoutKeypadFunctionShowsBlankAndRefusesOk) {
    // With no tokens, an empty name is treated like a missing one: the name ends up unset and the
    // display shows a blank.
    for (const FuncText& name : {FuncText(), FuncText("")}) {
        services.calls.clear();
        Open(1, {}, name);
        EXPECT_EQ(Display(), " ");
        EXPECT_TRUE(dlg->WorkingList().empty());
        EXPECT_FALSE(dlg->Name().has_value());
        uitest::Click(*dlg, uitest::DialogButton::Ok);
        ExpectRefusedWithInvalidFunction(name ? "empty name" : "no name");
    }
}

TEST_F(KeypadTest, EditsACopyAndHandsItToEitherOwner) {
    // The constant's nchar is 4 for the text "2.50", although its value would print as 2.5. The
    // count has to follow the text in the name, or Delete would cut at the wrong place.
    const TokenList loaded = {{LabelCode::T, 0, 1}, {LabelCode::Plus, 0, 1}, {LabelCode::Const, 2.5, 4}};
    struct Case {
        int type;
        const char* label;
        bool handsOver;
    };
    // Types 1 and 0 hand the function over and differ in their label. Type 2 shows the label of
    // type 1, but its OK closes the dialog without calling the owner.
    const Case cases[] = {
        {1, "New function f(t)=", true},
        {0, "Function fix(t)=", true},
        {2, "New function f(t)=", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        owner = FakeOwner();
        Open(c.type, loaded, FuncText("t+2.50"));
        EXPECT_EQ(dlg->ParentType(), c.type);
        EXPECT_EQ(uitest::FindLabel(*dlg, K::Display)->text, c.label);
        EXPECT_EQ(uitest::FieldText(*dlg, K::ArcTan), "arctan");
        EXPECT_EQ(Display(), "t+2.50");
        ExpectSameTokens(dlg->WorkingList(), loaded, "loaded");

        // The loaded constant's character count is what Delete takes back.
        uitest::Click(*dlg, K::Delete);
        EXPECT_EQ(Display(), "t+");
        Press("t");
        // Editing works on the dialog's own copy: after a Delete and a new key the owner has still
        // heard nothing.
        EXPECT_TRUE(owner.calls.empty());

        uitest::Click(*dlg, uitest::DialogButton::Ok);
        EXPECT_FALSE(dlg->IsOpen());
        if (c.handsOver) {
            EXPECT_EQ(owner.calls, (std::vector<std::string>{"SetList", "FuncChange"}));
            ASSERT_EQ(owner.lists.size(), 1u);
            ExpectSameTokens(owner.lists[0], {{LabelCode::T, 0, 1}, {LabelCode::Plus, 0, 1}, {LabelCode::T, 0, 1}},
                             "handed over");
            EXPECT_EQ(owner.names[0], FuncText("t+t"));
        } else {
            EXPECT_TRUE(owner.calls.empty());
        }
    }

    // Cancel hands nothing back.
    owner = FakeOwner();
    Open(1, loaded, FuncText("t+2.50"));
    Press("* t");
    uitest::Click(*dlg, uitest::DialogButton::Cancel);
    EXPECT_FALSE(dlg->IsOpen());
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(KeypadTest, TypedFormulaGivesWhatTheKeysGive) {
    struct Case {
        const char* typed;
        const char* keys;
    };
    // A minus sign is read by what stands before it: in "-1*t - 0.5" the first belongs to the
    // constant -1, while the second follows an operand and is the minus key. Blanks in the typed
    // text leave no trace in the tokens or the display.
    const Case cases[] = {
        {"sin(2*t)+t^2", "sin ( 2 * t ) + t ^ 2"},
        {" t ^-2 ", "t ^ -2"},
        {"-1*t - 0.5", "-1 * t - 0.5"},
        {"pi*e^t", "[pi] * [e] ^ t"},
        {"arccos(log t)/ln 1e-3", "arccos ( log t ) / ln 1e-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        owner = FakeOwner();
        Open();
        Press(c.keys);
        const TokenList pressed = dlg->WorkingList();
        const std::string pressedDisplay = Display();

        // Replaces the first dialog, so what it produced was copied beforehand. The typed text
        // then starts from an empty keypad, just as the keys did.
        Open();
        EXPECT_TRUE(uitest::HasFocus(*dlg, K::TypedLine));
        TypeLine(c.typed);
        ExpectSameTokens(dlg->WorkingList(), pressed, c.typed);
        EXPECT_EQ(Display(), pressedDisplay);
        EXPECT_EQ(dlg->Name(), FuncText(pressedDisplay));
        EXPECT_EQ(uitest::FieldText(*dlg, K::TypedLine), "");
        // Enter on a typed line adds keys; it does not press OK.
        EXPECT_TRUE(dlg->IsOpen());
        EXPECT_TRUE(owner.calls.empty());
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(KeypadTest, TypedKeysMixWithPressedKeys) {
    Open();
    Press("t");
    // Typed text is appended to the keys already there, and each of its tokens is deleted on its
    // own: first t, then the three characters of sin.
    TypeLine("+ sin t");
    EXPECT_EQ(Display(), "t+sint");
    uitest::Click(*dlg, K::Delete);
    EXPECT_EQ(Display(), "t+sin");
    uitest::Click(*dlg, K::Delete);
    EXPECT_EQ(Display(), "t+");
    // The Add button does what Enter does.
    uitest::Type(*dlg, K::TypedLine, "pi");
    uitest::Click(*dlg, K::Add);
    EXPECT_EQ(Display(), "t+pi");
    EXPECT_EQ(dlg->WorkingList().back().cnum, std::numbers::pi);
    EXPECT_EQ(uitest::FieldText(*dlg, K::TypedLine), "");
    uitest::Click(*dlg, K::Delete);
    EXPECT_EQ(Display(), "t+");
    uitest::Click(*dlg, K::Clear);
    EXPECT_EQ(Display(), " ");
    // The blank that Clear shows is not part of the formula: the next text gives "t", not " t".
    TypeLine("t");
    EXPECT_EQ(Display(), "t");
    ExpectSameTokens(dlg->WorkingList(), {{LabelCode::T, 0, 1}}, "after Clear");
}

TEST_F(KeypadTest, TypedFormulasTheKeypadRefuses) {
    struct Case {
        const char* typed;
        // Separates two stages of refusal. Text the reader can't split into tokens is reported on
        // Return; text that splits well but makes no formula, such as "t+", is entered and refused
        // by OK.
        std::string at_once;  // the reader's message, or empty: refused on OK
    };
    const Case cases[] = {
        {"t)", ""},
        {"t+", ""},
        {"sin(2*t", ""},
        {"sint",
         "unknown word \"sint\" at character 1: the known words are t, a, b, c, d, pi, e, sin, cos, tan, arcsin, "
         "arccos, arctan, log, ln, sqrt, exp"},
        {"t+#", "unexpected character \"#\" at character 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.calls.clear();
        owner = FakeOwner();
        Open();
        TypeLine(c.typed);
        if (!c.at_once.empty()) {
            const auto boxes = Boxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.at_once);
            EXPECT_EQ(boxes[0].caption, msg::kInvalidFunction.caption);
            EXPECT_EQ(boxes[0].window, dlg.data());
            // Reading is all or nothing: "t+#" fails at its third character, and the t and +
            // before it are not entered either. The text stays in the line for correction.
            EXPECT_TRUE(dlg->WorkingList().empty());
            EXPECT_EQ(Display(), " ");
            EXPECT_EQ(uitest::FieldText(*dlg, K::TypedLine), c.typed);
            continue;
        }
        EXPECT_TRUE(Boxes().empty());
        // Holds because these typed texts contain no blanks; the display joins the tokens without
        // any.
        EXPECT_EQ(Display(), c.typed);
        uitest::Click(*dlg, uitest::DialogButton::Ok);
        ExpectRefusedWithInvalidFunction(c.typed);
    }
}

TEST_F(KeypadTest, EnterOnAnEmptyLinePressesOk) {
    Open();
    uitest::PressReturn(*dlg, K::TypedLine);
    ExpectRefusedWithInvalidFunction("nothing entered");

    Press("t");
    // A line of blanks counts as empty, so Return acts as OK here too and hands over the t pressed
    // before.
    uitest::Type(*dlg, K::TypedLine, "  ");
    uitest::PressReturn(*dlg, K::TypedLine);
    EXPECT_FALSE(dlg->IsOpen());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"SetList", "FuncChange"}));
    ASSERT_EQ(owner.names.size(), 1u);
    EXPECT_EQ(owner.names[0], FuncText("t"));
}

}  // namespace
}  // namespace kurvelon
