// The Zero finding dialog driven through its controls, with the real keypad
// for fix(t).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/messages.h"
#include "ui/zero_dialog.h"
#include "ui/keypad_dialog.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "dialog_controls.h"
#include "settings_hub.h"
#include "testing/maps.h"

namespace kurvelon {
namespace {

using settings_test::DismissAndExpectClosed;
using settings_test::RecordingHub;
using namespace dialog_test;
using K = KeypadField;
using Z = ZeroField;

// What the fix(t) label shows when no function is defined or when a method other than FixPoint is
// selected: sixteen spaces, not an empty string.
const std::string kBlanks(16, ' ');

// Reduces a token list to its label codes so that lists can be compared without the other two
// numbers given to each Labels. The tokens for "cost" become Cos, T.
std::vector<LabelCode> Codes(const TokenList& list) {
    std::vector<LabelCode> out;
    for (const Labels& l : list) out.push_back(l.label);
    return out;
}

// Builds a record whose defaults, accuracy 4 and 100 iterations, are the values a default
// ZeroSettings shows in the dialog. The token list and its name go in together through SetList, so
// a caller that passes one should pass the matching other.
ZeroSettings Zero(ZeroMethod method, int accuracy = 4, int niter = 100, TokenList fix = {}, FuncText name = {}) {
    ZeroSettings z;
    z.method = method;
    z.accuracy = accuracy;
    z.niter = niter;
    z.SetList(std::move(fix), std::move(name));
    return z;
}

// The tests drive the dialog as a user would and then check three places: its working copy through
// Copy(), the records in hub.zero_sets after OK, and the message boxes kept by services. As scope
// is built from services, services has to be declared before it. The hub also holds the map that
// the dialog judges at OK, which a test can alter while the dialog is open.
class ZeroDialogTest : public ::testing::Test {
protected:
    ScriptedServices services;
    ScopedServices scope{services};
    RecordingHub hub;
    QWidget owner;

    // Kept apart from Open so that a test can click in a dialog that has not yet received any
    // settings.
    ZeroDialog* Make() {
        auto* d = new ZeroDialog(&owner, &hub);
        d->show();
        return d;
    }
    ZeroDialog* Open(ZeroSettings z) {
        ZeroDialog* d = Make();
        d->SetZeroSettings(std::move(z));
        return d;
    }
    std::vector<Message> MessagesTo(const QWidget* w) const { return settings_test::OkBoxesOwnedBy(services, w); }
    // Handles keys that are enum values, on the zero dialog as well as on the keypad; a radio
    // button given as a Control goes to the overload below. Inside this function K is the template
    // parameter and hides the file's alias for KeypadField. Every Press processes events, so the
    // result of a click can be checked on the next line.
    template <class W, class K>
    requires std::is_enum_v<K>
    static void Press(W& w, K key) {
        ASSERT_TRUE(uitest::Click(w, key)) << static_cast<int>(key);
        uitest::ProcessEvents();
    }
    static void Press(ZeroDialog& d, Control<ZeroField> c) {
        ASSERT_TRUE(Click(d, c)) << c;
        uitest::ProcessEvents();
    }
    static void Press(FormDialog& w, uitest::DialogButton button) {
        uitest::Click(w, button);
        uitest::ProcessEvents();
    }
    // Function button, then the given keys and OK on the keypad it opens.
    void DefineFix(ZeroDialog* d, const std::vector<KeypadField>& keys) {
        Press(*d, Z::FixButton);
        // Fetched only after the button press, because the dialog has a keypad to return only
        // while one is open.
        KeypadDialog* pad = d->Keypad();
        ASSERT_NE(pad, nullptr);
        for (KeypadField key : keys) Press(*pad, key);
        Press(*pad, uitest::DialogButton::Ok);
        EXPECT_FALSE(uitest::IsOpen(pad));
        // Once the keypad closes the dialog must drop its pointer, or a later caller would reach a
        // keypad that is gone.
        EXPECT_EQ(d->Keypad(), nullptr);
    }
};

// The label depends on both the method and the function. The tokens and name for "sint" are shown
// under FixPoint but give blanks under Newton, and FixPoint without a function gives blanks too.
TEST_F(ZeroDialogTest, ControlsShowTheCopy) {
    struct Case {
        ZeroSettings z;
        const char* accuracy;
        const char* niter;
        std::string fix_label;
    };
    const Case cases[] = {
        {ZeroSettings(), "4", "100", kBlanks},
        {Zero(ZeroMethod::Bisection, 14, 2, {Labels(LabelCode::T, 0, 1)}, "t"), "14", "2", kBlanks},
        {Zero(ZeroMethod::Newton, 1, 100000, {Labels(LabelCode::Sin, 0, 3), Labels(LabelCode::T, 0, 1)}, "sint"), "1",
         "100000", kBlanks},
        {Zero(ZeroMethod::FixPoint, 6, 50, {Labels(LabelCode::Sin, 0, 3), Labels(LabelCode::T, 0, 1)}, "sint"), "6",
         "50", "sint"},
        {Zero(ZeroMethod::FixPoint), "4", "100", kBlanks},
    };
    for (const Case& c : cases) {
        // Several cases share the blank label, so the option number is added to tell them apart in
        // a failure.
        SCOPED_TRACE(c.fix_label + "/" + std::to_string(OptionOf(c.z.method)));
        ZeroDialog* d = Open(c.z);
        // Compares every radio button with the expected option, so a second button left checked
        // fails as well as a missing one.
        for (const auto& m : {kNewton, kBisection, kUserDefined})
            EXPECT_EQ(Checked(*d, m), m.option == OptionOf(c.z.method)) << m;
        EXPECT_EQ(uitest::FieldText(*d, Z::Accuracy), c.accuracy);
        EXPECT_EQ(uitest::FieldText(*d, Z::Iterations), c.niter);
        EXPECT_EQ(uitest::FieldText(*d, Z::FixName), c.fix_label);
        Press(*d, uitest::DialogButton::Cancel);
    }
}

// Accuracy runs from 1 to 14 inclusive, and iterations start at 2. Each field is refused with a
// single message whether its text is out of range or not a whole number at all.
TEST_F(ZeroDialogTest, AccuracyAndIterationFields) {
    const Message accuracy_msg("The degree of accuracy must be between 1 and 14 s.f. Please re-enter.",
                               "Invalid accuracy value");
    const Message iterations_msg("There must be at least 2 iterations. Please reenter.",
                                 "Invalid number of iterations");
    struct Case {
        const char* accuracy;
        const char* niter;
        std::vector<Message> shown;  // empty: accepted
        int accuracy_back, niter_back;
    };
    // Whole numbers may be written with an exponent or surrounding blanks: "1e1" is 10 and "1e3"
    // is 1000. "1e308" is whole too but far beyond what an int can hold, so it has to be refused
    // before any conversion.
    const Case cases[] = {
        {"1", "2", {}, 1, 2},
        {"14", "100", {}, 14, 100},
        {" 7 ", " 1000000", {}, 7, 1000000},
        {"1e1", "1e3", {}, 10, 1000},
        // a field that is not wholly a whole number is refused, never read as a prefix
        {"7sf", "100", {accuracy_msg}, 0, 0},
        {"4.5", "100", {accuracy_msg}, 0, 0},
        {"1e308", "100", {accuracy_msg}, 0, 0},
        {"4", "5x", {iterations_msg}, 0, 0},
        {"4", "2.5", {iterations_msg}, 0, 0},
        {"0", "100", {accuracy_msg}, 0, 0},
        {"15", "100", {accuracy_msg}, 0, 0},
        {"-3", "100", {accuracy_msg}, 0, 0},
        {"abc", "100", {accuracy_msg}, 0, 0},
        {"", "100", {accuracy_msg}, 0, 0},
        {"0", "1", {accuracy_msg}, 0, 0},  // the first refusal only
        {"4", "1", {iterations_msg}, 0, 0},
        {"4", "abc", {iterations_msg}, 0, 0},
        {"4", "-100", {iterations_msg}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accuracy) + " / " + c.niter);
        services.calls.clear();
        hub.zero_sets.clear();
        // The starting values 9 and 33 match no accepted case, so a field that OK failed to read
        // cannot pass by chance. The Bisection method is not touched and must come back as it was
        // given.
        ZeroDialog* d = Open(Zero(ZeroMethod::Bisection, 9, 33));
        ASSERT_TRUE(uitest::Type(*d, Z::Accuracy, c.accuracy));
        ASSERT_TRUE(uitest::Type(*d, Z::Iterations, c.niter));
        Press(*d, uitest::DialogButton::Ok);
        EXPECT_EQ(MessagesTo(d), c.shown);
        if (c.shown.empty()) {
            EXPECT_FALSE(uitest::IsOpen(d));
            ASSERT_EQ(hub.zero_sets.size(), 1u);
            EXPECT_EQ(hub.zero_sets[0].accuracy, c.accuracy_back);
            EXPECT_EQ(hub.zero_sets[0].niter, c.niter_back);
            EXPECT_EQ(hub.zero_sets[0].method, ZeroMethod::Bisection);
        } else {
            ASSERT_TRUE(uitest::IsOpen(d));
            EXPECT_TRUE(hub.zero_sets.empty());
            EXPECT_EQ(uitest::FieldText(*d, Z::Accuracy), c.accuracy);  // as typed
            Press(*d, uitest::DialogButton::Cancel);
        }
    }
}

// Accuracy is written to the copy before the iterations are checked. After the refusal the copy
// holds the new 9 beside the old 100.
TEST_F(ZeroDialogTest, AcceptedAccuracyStaysInTheCopyWhenIterationsAreRefused) {
    ZeroDialog* d = Open(Zero(ZeroMethod::Newton, 4, 100));
    ASSERT_TRUE(uitest::Type(*d, Z::Accuracy, "9"));
    ASSERT_TRUE(uitest::Type(*d, Z::Iterations, "1"));
    Press(*d, uitest::DialogButton::Ok);
    ASSERT_TRUE(uitest::IsOpen(d));
    EXPECT_EQ(d->Copy()->accuracy, 9);
    EXPECT_EQ(d->Copy()->niter, 100);
    EXPECT_EQ(hub.func_type_calls, 0);  // refused before the function is looked at
}

// At OK the checks run in a fixed order: user-defined points, then undefined values, then a
// missing fix(t), and only the first that applies is reported. The case with all three flags set
// gets the points message, and an undefined function under FixPoint is reported before its missing
// fix(t).
TEST_F(ZeroDialogTest, FunctionAndMethodChecksAtOK) {
    const Message points_msg(msg::kZeroDialogUserDefined);
    const Message undefined_msg(msg::kZeroDialogUndefined);
    const Message no_fix_msg(msg::kZeroDialogNoFix);
    // The expected boxes are taken from the message constants, so these two checks tie part of
    // them to literal wording that would otherwise change unnoticed.
    ASSERT_EQ(points_msg.text,
              "Cannot perform zero finding on a user-defined discrete function - please select Cancel");
    ASSERT_EQ(no_fix_msg.caption, "No function defined");
    struct Case {
        const char* name;
        int irregular, undefined, user_defined;
        ZeroMethod method;
        // Decides whether the record gets a one-token fix(t), which matters only under FixPoint:
        // Newton is accepted without it.
        bool fix_defined;
        std::vector<Message> shown;
    };
    const Case cases[] = {
        {"points loaded while open", 0, 0, 1, ZeroMethod::Newton, false, {points_msg}},
        {"undefined values", 0, 1, 0, ZeroMethod::Bisection, false, {undefined_msg}},
        {"undefined points", 1, 1, 1, ZeroMethod::Newton, false, {points_msg}},
        {"irregular points", 1, 0, 1, ZeroMethod::Bisection, false, {points_msg}},
        {"fix point without fix(t)", 0, 0, 0, ZeroMethod::FixPoint, false, {no_fix_msg}},
        {"undefined before the missing fix(t)", 0, 1, 0, ZeroMethod::FixPoint, false, {undefined_msg}},
        {"points before the missing fix(t)", 0, 0, 1, ZeroMethod::FixPoint, true, {points_msg}},
        {"fix point with fix(t)", 0, 0, 0, ZeroMethod::FixPoint, true, {}},
        {"Newton without fix(t)", 0, 0, 0, ZeroMethod::Newton, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        hub.zero_sets.clear();
        // Puts the map back into its plain state before the dialog opens, as the previous case may
        // have left flags set. A refusal can then come only from the change made after opening,
        // which shows that the function is examined at OK and not on opening.
        DefineKind(hub.map, false, false, false);
        TokenList fix;
        FuncText fix_name;
        if (c.fix_defined) {
            fix = {Labels(LabelCode::T, 0, 1)};
            fix_name = "t";
        }
        ZeroDialog* d = Open(Zero(c.method, 4, 100, fix, fix_name));
        // The function changes while the dialog is open.
        DefineKind(hub.map, c.irregular, c.undefined, c.user_defined);
        Press(*d, uitest::DialogButton::Ok);
        EXPECT_EQ(MessagesTo(d), c.shown);
        if (c.shown.empty()) {
            EXPECT_FALSE(uitest::IsOpen(d));
            ASSERT_EQ(hub.zero_sets.size(), 1u);
            EXPECT_EQ(hub.zero_sets[0].method, c.method);
            // An accepted record must carry the function exactly as it was given, which for the
            // Newton case means an empty list and name.
            EXPECT_EQ(Codes(hub.zero_sets[0].fix_tokens), Codes(fix));
            EXPECT_EQ(hub.zero_sets[0].fix_name, fix_name);
        } else {
            EXPECT_TRUE(uitest::IsOpen(d));
            EXPECT_TRUE(hub.zero_sets.empty());
            Press(*d, uitest::DialogButton::Cancel);
        }
    }
}

// Follows one dialog through a refusal and its repair: FixPoint without a function is refused, the
// function is defined on the keypad, and the same dialog is then accepted.
TEST_F(ZeroDialogTest, FixPointFunctionDefinedOnTheKeypad) {
    ZeroDialog* d = Open(Zero(ZeroMethod::Newton));
    Press(*d, kUserDefined);
    EXPECT_EQ(uitest::FieldText(*d, Z::FixName), kBlanks);
    Press(*d, uitest::DialogButton::Ok);
    ASSERT_TRUE(uitest::IsOpen(d));
    EXPECT_EQ(MessagesTo(d), (std::vector<Message>{Message(msg::kZeroDialogNoFix)}));
    // Removes the expected refusal, so the later check for no calls covers only the keypad steps
    // and the second OK.
    services.calls.clear();

    Press(*d, Z::FixButton);
    KeypadDialog* pad = d->Keypad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(uitest::FindOpen<KeypadDialog>(), pad);
    // The keypad is a child of this dialog and not of the main window, so Qt destroys it along
    // with the dialog.
    EXPECT_EQ(pad->parentWidget(), d);
    EXPECT_EQ(pad->ParentType(), 0);
    EXPECT_EQ(uitest::FindLabel(*pad, K::Display)->text, "Function fix(t)=");
    EXPECT_TRUE(uitest::IsVisible(*pad));
    Press(*pad, K::T);
    Press(*pad, uitest::DialogButton::Ok);
    EXPECT_FALSE(uitest::IsOpen(pad));
    EXPECT_EQ(d->Keypad(), nullptr);
    // The keypad's OK updates the label at once, without waiting for the dialog's own OK.
    EXPECT_EQ(uitest::FieldText(*d, Z::FixName), "t");
    EXPECT_TRUE(hub.zero_sets.empty());  // nothing handed back before OK

    Press(*d, uitest::DialogButton::Ok);
    EXPECT_FALSE(uitest::IsOpen(d));
    EXPECT_TRUE(services.calls.empty());
    ASSERT_EQ(hub.zero_sets.size(), 1u);
    EXPECT_EQ(hub.zero_sets[0].method, ZeroMethod::FixPoint);
    EXPECT_EQ(Codes(hub.zero_sets[0].fix_tokens), std::vector<LabelCode>{LabelCode::T});
    EXPECT_EQ(hub.zero_sets[0].fix_name, FuncText("t"));
}

// The keypad opens with the tokens and name from the copy, so new keys extend the existing
// function. Starting from "cost", Plus and T give "cost+t" with the tokens Cos, T, Plus, T.
TEST_F(ZeroDialogTest, KeypadStartsFromTheCopysFixFunction) {
    ZeroDialog* d =
        Open(Zero(ZeroMethod::FixPoint, 4, 100, {Labels(LabelCode::Cos, 0, 3), Labels(LabelCode::T, 0, 1)}, "cost"));
    Press(*d, Z::FixButton);
    KeypadDialog* pad = d->Keypad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(Codes(pad->WorkingList()), (std::vector<LabelCode>{LabelCode::Cos, LabelCode::T}));
    EXPECT_EQ(pad->Name(), FuncText("cost"));
    Press(*pad, K::Plus);
    Press(*pad, K::T);
    Press(*pad, uitest::DialogButton::Ok);
    EXPECT_EQ(uitest::FieldText(*d, Z::FixName), "cost+t");
    // The extended function is in the dialog's copy as soon as the keypad closes, but reaches the
    // hub only with the OK below.
    EXPECT_EQ(Codes(d->Copy()->fix_tokens),
              (std::vector<LabelCode>{LabelCode::Cos, LabelCode::T, LabelCode::Plus, LabelCode::T}));
    Press(*d, uitest::DialogButton::Ok);
    ASSERT_EQ(hub.zero_sets.size(), 1u);
    EXPECT_EQ(hub.zero_sets[0].fix_name, FuncText("cost+t"));
}

// A function accepted on the keypad lives only in the dialog's copy. Dismissing the dialog, by
// either route, must drop it without handing over a record or looking at the main function.
TEST_F(ZeroDialogTest, CancelDiscardsAFixFunctionDefinedInTheDialog) {
    const ZeroSettings main_record =
        Zero(ZeroMethod::FixPoint, 4, 100, {Labels(LabelCode::Sin, 0, 3), Labels(LabelCode::T, 0, 1)}, "sint");
    for (bool close_box : {false, true}) {
        ZeroDialog* d = Open(main_record);
        Press(*d, Z::FixButton);
        KeypadDialog* pad = d->Keypad();
        ASSERT_NE(pad, nullptr);
        // Needed because the keypad starts from "sint"; without Clear, T would be added to that
        // function instead of replacing it.
        Press(*pad, K::Clear);
        Press(*pad, K::T);
        Press(*pad, uitest::DialogButton::Ok);
        EXPECT_EQ(uitest::FieldText(*d, Z::FixName), "t");
        DismissAndExpectClosed(*d, close_box);
    }
    EXPECT_TRUE(hub.zero_sets.empty());
    EXPECT_EQ(hub.func_type_calls, 0);
    // The next opening starts from the main window's record again.
    ZeroDialog* again = Open(main_record);
    EXPECT_EQ(uitest::FieldText(*again, Z::FixName), "sint");
}

// Changing the method hides fix(t) but does not erase it, so returning to the user-defined method
// brings "t*t" back without another visit to the keypad.
TEST_F(ZeroDialogTest, MethodRadiosShowOrBlankTheFixFunction) {
    ZeroDialog* d = Open(Zero(ZeroMethod::FixPoint));
    DefineFix(d, {K::T, K::Times, K::T});
    EXPECT_EQ(uitest::FieldText(*d, Z::FixName), "t*t");
    struct Step {
        Control<ZeroField> click;
        ZeroMethod method;
        std::string label;
    };
    // The steps run in sequence on one dialog, each starting from the state the last one left.
    // Bisection is clicked twice in a row to show that a repeated click changes nothing, and the
    // final Newton click sets the method that OK hands back.
    const Step steps[] = {
        {kNewton, ZeroMethod::Newton, kBlanks},       {kUserDefined, ZeroMethod::FixPoint, "t*t"},
        {kBisection, ZeroMethod::Bisection, kBlanks}, {kBisection, ZeroMethod::Bisection, kBlanks},
        {kUserDefined, ZeroMethod::FixPoint, "t*t"},  {kNewton, ZeroMethod::Newton, kBlanks},
    };
    for (const Step& s : steps) {
        Press(*d, s.click);
        EXPECT_EQ(d->Copy()->method, s.method) << s.click;
        EXPECT_EQ(uitest::FieldText(*d, Z::FixName), s.label) << s.click;
    }
    // Newton handed back; fix(t) still travels in the record.
    Press(*d, uitest::DialogButton::Ok);
    ASSERT_EQ(hub.zero_sets.size(), 1u);
    EXPECT_EQ(hub.zero_sets[0].method, ZeroMethod::Newton);
    EXPECT_EQ(Codes(hub.zero_sets[0].fix_tokens),
              (std::vector<LabelCode>{LabelCode::T, LabelCode::Times, LabelCode::T}));
}

TEST_F(ZeroDialogTest, FunctionButtonNeedsTheUserDefinedMethod) {
    struct Case {
        ZeroMethod given;
        // Empty when the dialog is opened with the wrong method already. Otherwise the click moves
        // it away from FixPoint first, which shows that the button goes by the current selection
        // and not by the method in the given record.
        std::optional<Control<ZeroField>> clicked;
    };
    const Case cases[] = {{ZeroMethod::Newton, std::nullopt},
                          {ZeroMethod::Bisection, std::nullopt},
                          {ZeroMethod::FixPoint, kNewton},
                          {ZeroMethod::FixPoint, kBisection}};
    for (const Case& c : cases) {
        services.calls.clear();
        ZeroDialog* d = Open(Zero(c.given));
        if (c.clicked) Press(*d, *c.clicked);
        Press(*d, Z::FixButton);
        EXPECT_EQ(MessagesTo(d), (std::vector<Message>{{"Select User-defined method before defining a function",
                                                        "User-defined function method"}}))
            << OptionOf(c.given);
        EXPECT_EQ(d->Keypad(), nullptr);
        // Looks for any form below the dialog, open or not, so a keypad that was created but never
        // shown would also be caught.
        EXPECT_TRUE(d->findChildren<FormDialog*>().empty());
        EXPECT_EQ(uitest::FindOpen<KeypadDialog>(), nullptr);
        Press(*d, uitest::DialogButton::Cancel);
    }
}

// Covers the two ways a keypad can end without its OK: cancelled by itself, or closed because its
// dialog was cancelled.
TEST_F(ZeroDialogTest, KeypadGoesWithTheDialogAndIsForgottenWhenItCloses) {
    ZeroDialog* d = Open(Zero(ZeroMethod::FixPoint));
    Press(*d, Z::FixButton);
    KeypadDialog* pad = d->Keypad();
    ASSERT_NE(pad, nullptr);
    Press(*pad, uitest::DialogButton::Cancel);
    EXPECT_FALSE(uitest::IsOpen(pad));
    EXPECT_EQ(d->Keypad(), nullptr);
    // Cancelling the keypad leaves the copy without a function, so the label stays blank although
    // FixPoint is selected.
    EXPECT_EQ(uitest::FieldText(*d, Z::FixName), kBlanks);

    Press(*d, Z::FixButton);  // a fresh keypad works as the first
    pad = d->Keypad();
    ASSERT_NE(pad, nullptr);
    Press(*pad, K::T);
    // The dialog is cancelled while the keypad is still open with T entered. Both have to close,
    // and the unfinished function must not reach the hub.
    Press(*d, uitest::DialogButton::Cancel);
    EXPECT_FALSE(uitest::IsOpen(d));
    EXPECT_FALSE(uitest::IsOpen(pad));
    EXPECT_TRUE(hub.zero_sets.empty());
}

// Clicks count only once the settings have arrived. Before that there is no copy to change, so
// Copy() stays empty, and the record set later decides the method whatever was clicked earlier.
TEST_F(ZeroDialogTest, OnlyClicksAfterInitialisationCount) {
    ZeroDialog* d = Make();
    for (const auto& m : {kUserDefined, kBisection}) Press(*d, m);
    EXPECT_FALSE(d->Copy());
    d->SetZeroSettings(Zero(ZeroMethod::Newton, 5, 50));
    EXPECT_EQ(d->Copy()->method, ZeroMethod::Newton);
    // Alters the radio buttons without a click, which must leave both the copy and the label
    // alone. The last change is to the user-defined method: had it counted, OK would have been
    // refused for lack of fix(t) and no record would have arrived.
    for (const auto& m : {kBisection, kUserDefined}) ChangeWithoutClick(*d, m);
    EXPECT_EQ(d->Copy()->method, ZeroMethod::Newton);
    EXPECT_EQ(uitest::FieldText(*d, Z::FixName), kBlanks);
    Press(*d, uitest::DialogButton::Ok);
    ASSERT_EQ(hub.zero_sets.size(), 1u);
    EXPECT_EQ(hub.zero_sets[0].method, ZeroMethod::Newton);
}

}  // namespace
}  // namespace kurvelon
