// The Display dialog driven through its controls: what it shows, what OK
// reads back, the corrections it makes for the current function and the
// messages it shows for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/messages.h"
#include "ui/display_dialog.h"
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

// Copies ten members of the settings into a tuple, so one EXPECT_EQ compares them all and the
// result outlives a later hub.resets.clear(). A settings member left out of this list can change
// without any comparison made through Fields noticing.
auto Fields(const Settings& s) {
    return std::make_tuple(s.function, s.derivative, s.integral, s.deriv_method, s.integ_method, s.initial_t, s.grid,
                           s.fourier, s.fourier_type, s.PenSize);
}

// Declaration order matters. scope is built on services, so services comes first. owner comes last
// and is therefore destroyed first, while hub and services still exist for the dialogs created
// with it as their parent. The tests never delete a dialog themselves.
class DisplayDialogTest : public ::testing::Test {
protected:
    ScriptedServices services;
    ScopedServices scope{services};
    RecordingHub hub;
    QWidget owner;

    // Shows the dialog without giving it settings. Until SetSettings is called Copy() is empty,
    // which is the state OnlyClicksAfterInitialisationCount starts from; the other tests go
    // through Open.
    DisplayDialog* Make() {
        auto* d = new DisplayDialog(&owner, &hub);
        d->show();
        return d;
    }
    DisplayDialog* Open(const Settings& s = Settings()) {
        DisplayDialog* d = Make();
        d->SetSettings(s);
        return d;
    }
    // The result keeps the order in which the boxes were shown, and tests compare it as a whole
    // vector, so a missing, extra or swapped message fails.
    std::vector<Message> MessagesTo(const QWidget* w) const { return settings_test::OkBoxesOwnedBy(services, w); }
    // The events are processed after the click so that whatever the dialog has queued is handled
    // before the test looks at it. A failed ASSERT_TRUE returns from this helper only; the calling
    // test carries on with its own checks.
    void PressOK(DisplayDialog* d) {
        ASSERT_TRUE(uitest::Click(*d, uitest::DialogButton::Ok));
        uitest::ProcessEvents();
    }
};

TEST_F(DisplayDialogTest, ControlsShowTheCopy) {
    // Differs from the default settings in each member that Fields compares, so a control that is
    // never set from the record shows up in the second case. The time -2.5 is exact in binary and
    // lies inside the default range, so OK accepts it.
    Settings flipped;
    flipped.function = false;
    flipped.derivative = false;
    flipped.integral = 5;  // any non-zero value ticks the box
    flipped.deriv_method = DerivativeMethod::Central;
    flipped.integ_method = IntegralMethod::Simpson;
    flipped.initial_t = -2.5f;
    flipped.grid = true;
    flipped.fourier = true;
    flipped.fourier_type = FourierForm::AmplitudePhase;
    flipped.PenSize = 7;
    struct Case {
        Settings s;
        std::vector<Control<D>> checked;  // among the boxes and radio buttons
        std::vector<Control<D>> unchecked;
        // The time is expected right-aligned in nine characters with two significant digits, as
        // the printf format %9.2g writes it: eight spaces before 0, five before -2.5.
        const char* initial_t;
        const char* pen;
    };
    const Case cases[] = {
        {Settings(),
         {kFunction, kDerivative, kExact, kTrapezoidal, kRealImaginary},
         {kIntegral, kForward, kCentral, kSimpson, kGrid, kFourier, kAmplitudePhase},
         "        0",
         "2"},
        {flipped,
         {kIntegral, kCentral, kSimpson, kGrid, kFourier, kAmplitudePhase},
         {kFunction, kDerivative, kExact, kForward, kTrapezoidal, kRealImaginary},
         "     -2.5",
         "7"},
    };
    for (const Case& c : cases) {
        DisplayDialog* d = Open(c.s);
        for (const auto& id : c.checked) EXPECT_TRUE(Checked(*d, id)) << id;
        for (const auto& id : c.unchecked) EXPECT_FALSE(Checked(*d, id)) << id;
        EXPECT_EQ(uitest::FieldText(*d, DisplayField::InitialT), c.initial_t);
        EXPECT_EQ(uitest::FieldText(*d, DisplayField::PenSize), c.pen);
        PressOK(d);
        // Nothing edited: the same record comes back (initial t exact here).
        ASSERT_FALSE(hub.resets.empty());
        // The records pile up over the cases, so back() is the one handed over by the dialog just
        // closed.
        EXPECT_EQ(Fields(hub.resets.back()), Fields(c.s));
    }
    EXPECT_TRUE(MessagesTo(nullptr).empty());
}

// The field shows the value rounded; left as shown, it keeps the stored
// value exactly (4.9f lies a little above the last t 4.9 and is taken as
// shown).
TEST_F(DisplayDialogTest, UneditedInitialTimeKeepsTheStoredValue) {
    // The values are chosen so that rounding to two digits moves them. For example -4.96 is shown
    // as -5; reading the text back would store -5, so getting -4.96 proves that an untouched field
    // leaves the stored number alone.
    struct Case {
        float stored;
        const char* shown;
        float back;
    };
    const Case cases[] = {
        {1.2345f, "      1.2", 1.2345f}, {-4.96f, "       -5", -4.96f},     {0.001234f, "   0.0012", 0.001234f},
        {4.9f, "      4.9", 4.9f},       {-0.0499f, "    -0.05", -0.0499f},
    };
    for (const Case& c : cases) {
        Settings s;
        s.initial_t = c.stored;
        DisplayDialog* d = Open(s);
        EXPECT_EQ(uitest::FieldText(*d, DisplayField::InitialT), c.shown) << c.stored;
        PressOK(d);
        // Exactly one record per OK. The list is emptied at the end of each round so that this
        // count starts from zero again.
        ASSERT_EQ(hub.resets.size(), 1u) << c.stored;
        EXPECT_EQ(hub.resets[0].initial_t, c.back) << c.stored;
        hub.resets.clear();
    }
    EXPECT_TRUE(MessagesTo(nullptr).empty());
}

// The accepted times run from min_t to max_t less one interval, both ends included, because the
// last sample lies one step before max_t. With -5 to 5 in steps of 0.1 that gives 4.9, so 4.95 and
// 5 are refused; with 0 to 10 in steps of 0.5 it gives 9.5, so 9.6 is refused.
TEST_F(DisplayDialogTest, InitialTimeMustLieInTheCurrentRange) {
    struct Case {
        double min_t, max_t, t_inc;
        const char* typed;
        bool accepted;
        float stored;      // when accepted
        // Null in the accepted rows, where it is not read; only the refusal branch below uses it.
        const char* text;  // when refused
    };
    // The space at the end belongs to the message: the texts are compared exactly.
    const char* kDefaultRange = "Initial time must lie within current time range of -5 to 4.9 ";
    const char* kOtherRange = "Initial time must lie within current time range of 0 to 9.5 ";
    // One comma counts as a decimal point, so 2,5 is 2.5, but 0,1,2 is no number. Spaces around a
    // number do no harm, while letters after it make the whole entry invalid. An empty field is
    // refused even where 0 would lie in the range.
    const Case cases[] = {
        {-5, 5, 0.1, "-5", true, -5.0f, nullptr},
        {-5, 5, 0.1, "4.9", true, 4.9f, nullptr},
        // a field that holds no number is refused, never read as 0 or a prefix
        {-5, 5, 0.1, "abc", false, 0, kDefaultRange},
        {-5, 5, 0.1, "2.5xyz", false, 0, kDefaultRange},
        {-5, 5, 0.1, "0,1,2", false, 0, kDefaultRange},
        {-5, 5, 0.1, " 2.5 ", true, 2.5f, nullptr},
        {-5, 5, 0.1, "2,5", true, 2.5f, nullptr},  // a decimal comma
        {-5, 5, 0.1, "-5.01", false, 0, kDefaultRange},
        {-5, 5, 0.1, "4.95", false, 0, kDefaultRange},
        {-5, 5, 0.1, "5", false, 0, kDefaultRange},
        {-5, 5, 0.1, "1e6", false, 0, kDefaultRange},
        {-5, 5, 0.1, "nan", false, 0, kDefaultRange},
        {0, 10, 0.5, "9.5", true, 9.5f, nullptr},
        {0, 10, 0.5, "", false, 0, kOtherRange},
        {0, 10, 0.5, "0", true, 0.0f, nullptr},
        {0, 10, 0.5, "9.6", false, 0, kOtherRange},
        {0, 10, 0.5, "-0.1", false, 0, kOtherRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The map is shared by all rows, so each sets both range and interval before OK is
        // pressed, rather than inheriting those of the row before.
        hub.map.SetTRange({c.min_t, c.max_t});
        hub.map.SetInterval(c.t_inc);
        services.calls.clear();
        hub.resets.clear();
        Settings s;
        // Unlike any time the accepted rows store, so a copy still holding 1 after a refusal was
        // not overwritten.
        s.initial_t = 1.0f;
        DisplayDialog* d = Open(s);
        ASSERT_TRUE(uitest::Type(*d, DisplayField::InitialT, c.typed));
        // A valid size other than the default 2. It shows that the pen field is read both when the
        // time is accepted and when it is refused.
        ASSERT_TRUE(uitest::Type(*d, DisplayField::PenSize, "7"));
        PressOK(d);
        if (c.accepted) {
            EXPECT_FALSE(uitest::IsOpen(d));
            EXPECT_TRUE(MessagesTo(d).empty());
            ASSERT_EQ(hub.resets.size(), 1u);
            EXPECT_EQ(hub.resets[0].initial_t, c.stored);
            EXPECT_EQ(hub.resets[0].PenSize, 7);
        } else {
            ASSERT_TRUE(uitest::IsOpen(d));
            // One box only, owned by the dialog, with both text and caption as expected.
            EXPECT_EQ(MessagesTo(d), (std::vector<Message>{{c.text, "Invalid Initial Time"}}));
            EXPECT_TRUE(hub.resets.empty());
            EXPECT_EQ(uitest::FieldText(*d, DisplayField::InitialT), c.typed);  // left as typed
            ASSERT_TRUE(d->Copy());
            EXPECT_EQ(d->Copy()->PenSize, 7);       // read before the refusal
            EXPECT_EQ(d->Copy()->initial_t, 1.0f);  // not stored
            // A refused dialog stays open, so it has to be closed here before the next row opens
            // its own.
            ASSERT_TRUE(uitest::Click(*d, uitest::DialogButton::Cancel));
        }
        uitest::ProcessEvents();
    }
}

TEST_F(DisplayDialogTest, PenSizeAbove10IsRefused) {
    for (const char* typed : {"11", "40", "200"}) {
        DisplayDialog* d = Open();
        ASSERT_TRUE(uitest::Type(*d, DisplayField::PenSize, typed));
        PressOK(d);
        EXPECT_TRUE(hub.resets.empty()) << typed;
        EXPECT_TRUE(uitest::IsOpen(d)) << typed;
        // Guards the call to back() on the next line, which is undefined on an empty vector.
        ASSERT_FALSE(services.calls.empty());
        EXPECT_EQ(services.calls.back().text, "The pen size must lie between 1 and 10");
        d->reject();
        uitest::ProcessEvents();
    }
}

// The pen size is a whole number from 1 to 10; anything else is refused with
// the field's message and the dialog stays open, never read as 1 or a prefix.
TEST_F(DisplayDialogTest, PenSizeIsAWholeNumberFrom1To10) {
    struct Case {
        const char* typed;
        // Zero can mark a refusal because it is itself outside the allowed sizes.
        int stored;  // 0: refused
    };
    // The number is judged by its value, not its spelling: 3,0 is the whole number 3 and 1e1 is
    // 10, but 2.5 is refused rather than rounded. 1e308 is whole yet far beyond what an int holds,
    // so it has to be refused before any conversion to int.
    const Case cases[] = {{"0", 0},     {"-1", 0},  {"-3", 0}, {"abc", 0}, {"", 0},    {"7abc", 0}, {"2.5", 0},
                          {"1e308", 0}, {"10", 10}, {" 5", 5}, {"1", 1},   {"3,0", 3}, {"1e1", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.calls.clear();
        DisplayDialog* d = Open();
        ASSERT_TRUE(uitest::Type(*d, DisplayField::PenSize, c.typed));
        PressOK(d);
        if (c.stored) {
            EXPECT_TRUE(MessagesTo(d).empty());
            ASSERT_EQ(hub.resets.size(), 1u);
            EXPECT_EQ(hub.resets[0].PenSize, c.stored);
        } else {
            EXPECT_TRUE(hub.resets.empty());
            ASSERT_TRUE(uitest::IsOpen(d));
            EXPECT_EQ(MessagesTo(d),
                      (std::vector<Message>{{"The pen size must lie between 1 and 10", "Invalid pen size"}}));
            d->reject();
        }
        uitest::ProcessEvents();
        hub.resets.clear();
    }
}

// Each row gives the dialog settings that the current function may not support, presses OK and
// checks what is handed over. Unlike a refused entry, a correction does not keep the dialog open:
// it shows its message, changes the settings and closes. Features that are switched off mostly
// need no correction, as the rows without messages show.
TEST_F(DisplayDialogTest, CorrectsWhatTheFunctionDoesNotAllow) {
    const Message undefined_msg(msg::kDisplayUndefined);
    const Message irregular_msg(msg::kDisplayIrregular);
    const Message points_msg(msg::kDisplayUserDefined);
    // The rows compare against the message constants themselves, so the wording of one text and
    // one caption is pinned here by literals.
    ASSERT_EQ(irregular_msg.text,
              "The function is irregularly sampled so the FFT cannot be calculated and the integral cannot be "
              "calculated by Simpson's rule nor the derivative by central difference");
    ASSERT_EQ(undefined_msg.caption, "Invalid settings");
    struct Case {
        const char* name;
        // In the order in which DefineKind takes them.
        int irregular, undefined, user_defined;
        std::function<void(Settings&)> before;
        // Starts from a copy of what was given, so it names only the members the dialog must
        // correct; everything else has to come back unchanged.
        std::function<void(Settings&)> after;  // applied to `before`'s result
        std::vector<Message> shown;
    };
    const Case cases[] = {
        {"keypad function with undefined samples",
         0,
         1,
         0,
         [](Settings& s) {
             // Three settings need correcting, yet one message covers them all.
             s.deriv_method = DerivativeMethod::Forward;
             s.integral = true;
             s.fourier = true;
         },
         [](Settings& s) {
             s.deriv_method = DerivativeMethod::Exact;
             s.integral = false;
             s.fourier = false;
         },
         {undefined_msg}},
        {"undefined samples, only the forward derivative on",
         0,
         1,
         0,
         [](Settings& s) { s.deriv_method = DerivativeMethod::Forward; },
         [](Settings& s) { s.deriv_method = DerivativeMethod::Exact; },
         {undefined_msg}},
        {"undefined samples, exact derivative only", 0, 1, 0, [](Settings&) {}, [](Settings&) {}, {}},
        {"undefined samples, nothing but a Simpson method chosen",
         0,
         1,
         0,
         [](Settings& s) {
             // Central and Simpson are chosen but derivative and integral are both off, so neither
             // method is used: both stay and no message appears.
             s.derivative = false;
             s.deriv_method = DerivativeMethod::Central;
             s.integ_method = IntegralMethod::Simpson;
         },
         [](Settings&) {},
         {}},
        {"point list with undefined values and the integral on",
         0,
         1,
         1,
         [](Settings& s) {
             s.integral = true;
             s.deriv_method = DerivativeMethod::Forward;
         },
         [](Settings& s) {
             // A keypad function falls back to the exact derivative, but points cannot use that
             // one, as the row on points with the exact derivative shows. With undefined values
             // the derivative is therefore switched off altogether, and its method stays as it
             // was.
             s.integral = false;
             s.derivative = false;
         },
         {undefined_msg}},
        {"irregular points: Simpson, central and Fourier",
         1,
         0,
         1,
         [](Settings& s) {
             s.integral = true;
             s.integ_method = IntegralMethod::Simpson;
             s.deriv_method = DerivativeMethod::Central;
             s.fourier = true;
         },
         [](Settings& s) {
             s.integ_method = IntegralMethod::Trapezoidal;
             s.deriv_method = DerivativeMethod::Forward;
             s.fourier = false;
         },
         {irregular_msg}},
        {"irregular points, central derivative",
         1,
         0,
         1,
         [](Settings& s) { s.deriv_method = DerivativeMethod::Central; },
         [](Settings& s) { s.deriv_method = DerivativeMethod::Forward; },
         {irregular_msg}},
        {"irregular points, central chosen but derivative off, Fourier on",
         1,
         0,
         1,
         [](Settings& s) {
             s.derivative = false;
             s.deriv_method = DerivativeMethod::Central;
             s.fourier = true;
         },
         [](Settings& s) {
             // The method moves to forward although the derivative is off. In the later row on
             // points with the exact method and no derivative, the method is left alone.
             s.deriv_method = DerivativeMethod::Forward;
             s.fourier = false;
         },
         {irregular_msg}},
        {"irregular points, trapezoidal integral and forward derivative",
         1,
         0,
         1,
         [](Settings& s) {
             // Trapezoidal and forward both work on irregular points, so having the integral on
             // brings no message.
             s.integral = true;
             s.deriv_method = DerivativeMethod::Forward;
         },
         [](Settings&) {},
         {}},
        {"points with the exact derivative",
         0,
         0,
         1,
         [](Settings&) {},
         [](Settings& s) { s.deriv_method = DerivativeMethod::Forward; },
         {points_msg}},
        {"points with the exact method but derivative off",
         0,
         0,
         1,
         [](Settings& s) { s.derivative = false; },
         [](Settings&) {},
         {}},
        {"irregular points, exact derivative and Fourier: two messages",
         1,
         0,
         1,
         [](Settings& s) { s.fourier = true; },
         [](Settings& s) {
             // Fourier falls to the irregular sampling and the exact method to the function being
             // a point list. Two separate rules apply, so there are two messages, in this order.
             s.fourier = false;
             s.deriv_method = DerivativeMethod::Forward;
         },
         {irregular_msg, points_msg}},
        {"irregular points with Simpson and undefined values",
         1,
         1,
         1,
         [](Settings& s) {
             s.integral = true;
             s.integ_method = IntegralMethod::Simpson;
         },
         [](Settings& s) {
             // Undefined values take precedence: integral and derivative go off, which leaves
             // nothing for the irregular rule to report. Simpson stays as the chosen method, and
             // only the first message is shown.
             s.integral = false;
             s.derivative = false;
         },
         {undefined_msg}},
        {"a regular keypad function keeps everything",
         0,
         0,
         0,
         [](Settings& s) {
             s.integral = true;
             s.integ_method = IntegralMethod::Simpson;
             s.deriv_method = DerivativeMethod::Central;
             s.fourier = true;
             s.fourier_type = FourierForm::AmplitudePhase;
         },
         [](Settings&) {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function's kind has to be set before OK, since that is when the dialog corrects the
        // settings for it.
        DefineKind(hub.map, c.irregular, c.undefined, c.user_defined);
        services.calls.clear();
        hub.resets.clear();
        Settings given;
        c.before(given);
        // Copied only after the row's changes, so that the corrections are applied on top of them.
        Settings expected = given;
        c.after(expected);
        DisplayDialog* d = Open(given);
        PressOK(d);
        EXPECT_FALSE(uitest::IsOpen(d));
        EXPECT_EQ(MessagesTo(d), c.shown);
        ASSERT_EQ(hub.resets.size(), 1u);
        EXPECT_EQ(Fields(hub.resets[0]), Fields(expected));
    }
}

TEST_F(DisplayDialogTest, ClicksEditTheCopy) {
    struct Case {
        // Clicked in order. The pairs that end where they began check that a second click on a box
        // undoes the first, and that choosing the original option again restores it.
        std::vector<Control<D>> clicks;
        std::function<void(Settings&)> change;
    };
    const Case cases[] = {
        {{kFunction}, [](Settings& s) { s.function = false; }},
        {{kDerivative}, [](Settings& s) { s.derivative = false; }},
        {{kIntegral}, [](Settings& s) { s.integral = true; }},
        {{kGrid}, [](Settings& s) { s.grid = true; }},
        {{kFourier}, [](Settings& s) { s.fourier = true; }},
        {{kIntegral, kIntegral}, [](Settings&) {}},
        {{kForward}, [](Settings& s) { s.deriv_method = DerivativeMethod::Forward; }},
        {{kCentral}, [](Settings& s) { s.deriv_method = DerivativeMethod::Central; }},
        {{kCentral, kExact}, [](Settings&) {}},
        {{kSimpson}, [](Settings& s) { s.integ_method = IntegralMethod::Simpson; }},
        {{kSimpson, kTrapezoidal}, [](Settings&) {}},
        {{kAmplitudePhase}, [](Settings& s) { s.fourier_type = FourierForm::AmplitudePhase; }},
        {{kAmplitudePhase, kRealImaginary}, [](Settings&) {}},
        {{kForward, kSimpson, kAmplitudePhase, kGrid},
         [](Settings& s) {
             s.deriv_method = DerivativeMethod::Forward;
             s.integ_method = IntegralMethod::Simpson;
             s.fourier_type = FourierForm::AmplitudePhase;
             s.grid = true;
         }},
    };
    for (const Case& c : cases) {
        Settings expected;
        c.change(expected);
        DisplayDialog* d = Open();
        for (const auto& id : c.clicks) ASSERT_TRUE(Click(*d, id)) << id;
        // Looks at the copy before OK, to show that each click edits it at once; the check after
        // OK then shows that the same values are handed over.
        ASSERT_TRUE(d->Copy());
        EXPECT_EQ(Fields(*d->Copy()), Fields(expected)) << c.clicks.front();
        PressOK(d);
        ASSERT_EQ(hub.resets.size(), 1u);
        EXPECT_EQ(Fields(hub.resets[0]), Fields(expected)) << c.clicks.front();
        hub.resets.clear();
    }
}

TEST_F(DisplayDialogTest, CheckBoxInvertsItsFlagWhateverTheBoxShows) {
    Settings s;
    // Seven tells a logical inversion from a bitwise one: !7 is 0, whereas ~7 is -8, which would
    // still count as on.
    s.integral = 7;
    DisplayDialog* d = Open(s);
    // Out of step with the copy: the click ticks the boxes again, yet the
    // flags are inverted.
    SetCheckedWithoutClick(*d, kFunction, false);
    SetCheckedWithoutClick(*d, kIntegral, false);
    ASSERT_TRUE(Click(*d, kFunction));
    ASSERT_TRUE(Click(*d, kIntegral));
    EXPECT_TRUE(Checked(*d, kFunction));
    EXPECT_TRUE(Checked(*d, kIntegral));
    // The boxes now show a tick while the flags are 0: a click inverts the flag in the copy and
    // does not read the box.
    EXPECT_EQ(d->Copy()->function, 0);
    EXPECT_EQ(d->Copy()->integral, 0);
}

TEST_F(DisplayDialogTest, OnlyClicksAfterInitialisationCount) {
    DisplayDialog* d = Make();
    // There is nothing to edit yet, so the clicks that follow must neither fail nor be remembered.
    EXPECT_FALSE(d->Copy());
    for (const auto& id : {kFunction, kDerivative, kIntegral, kForward, kSimpson, kGrid, kFourier, kAmplitudePhase})
        ASSERT_TRUE(Click(*d, id)) << id;
    Settings s;
    // Not the default size, so the comparison below also shows that the copy came from this
    // record.
    s.PenSize = 3;
    d->SetSettings(s);
    EXPECT_EQ(Fields(*d->Copy()), Fields(s));
    // Changes that are not the user's clicks are ignored too.
    for (const auto& id :
         {kFunction, kDerivative, kIntegral, kForward, kCentral, kSimpson, kGrid, kFourier, kAmplitudePhase})
        ChangeWithoutClick(*d, id);
    // In Qt, setChecked emits toggled but not clicked. A dialog that followed toggled, or reacted
    // to focus, would have altered its copy here.
    EXPECT_EQ(Fields(*d->Copy()), Fields(s));
    PressOK(d);
    ASSERT_EQ(hub.resets.size(), 1u);
    EXPECT_EQ(Fields(hub.resets[0]), Fields(s));
}

TEST_F(DisplayDialogTest, CancelLeavesTheMainWindowAlone) {
    for (bool close_box : {false, true}) {
        DisplayDialog* d = Open();
        for (const auto& id : {kFunction, kIntegral, kCentral, kFourier}) ASSERT_TRUE(Click(*d, id));
        // Outside the default time range, but only OK checks the field, so closing the dialog must
        // bring up no message.
        ASSERT_TRUE(uitest::Type(*d, DisplayField::InitialT, "99"));
        DismissAndExpectClosed(*d, close_box);
    }
    EXPECT_TRUE(hub.resets.empty());
    // The dialog does not even ask for the function's type unless OK is pressed: opening, clicking
    // and typing leave this count at zero.
    EXPECT_EQ(hub.func_type_calls, 0);
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(DisplayDialogTest, TwoOpenDialogsKeepTheirOwnCopies) {
    DisplayDialog* first = Open();
    DisplayDialog* second = Open();
    ASSERT_TRUE(Click(*first, kDerivative));
    ASSERT_TRUE(Click(*second, kIntegral));
    ASSERT_TRUE(Click(*second, kSimpson));
    // Pressed in the reverse order of opening, so the first record belongs to the second dialog.
    // If the two shared one copy, both records would carry all three clicks; instead the second
    // still has its derivative on and the first its integral off.
    PressOK(second);
    PressOK(first);
    ASSERT_EQ(hub.resets.size(), 2u);
    Settings from_second, from_first;
    from_second.integral = true;
    from_second.integ_method = IntegralMethod::Simpson;
    from_first.derivative = false;
    EXPECT_EQ(Fields(hub.resets[0]), Fields(from_second));
    EXPECT_EQ(Fields(hub.resets[1]), Fields(from_first));
}

}  // namespace
}  // namespace kurvelon
