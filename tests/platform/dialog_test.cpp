/*
 * Drives a small dialog through simulated clicks, typing and Return, and checks what its handlers
 * and hooks report. The probe dialog writes each command, close question and destruction into a
 * Record that lives outside it, so the counts can still be read once the dialog is gone. The owner
 * window in the fixture owns the dialogs made from it. The tests cover control state, text access,
 * the ways of closing, modal running, nested dialogs and layout.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "testing/uitest.h"

namespace kurvelon {
namespace {

// The control order matters. A group start separates the two sets of radio buttons, and id 119 is
// used twice, first by a text and then by a button. The layout test walks this same list by index.
DialogTemplate TestTemplate() {
    using K = ControlKind;
    return {"DIALOG_T",
            "Test dialog",
            2,
            1,
            240,
            110,
            {
                {401, K::CheckBox, "Function", 0, 10, 45, 10, kNoStyle},
                {404, K::RadioButton, "Exact", 45, 30, 90, 10, kGroupStart},
                {405, K::RadioButton, "Forward Difference", 45, 40, 90, 10, kNoStyle},
                {406, K::RadioButton, "Central Difference", 45, 50, 90, 10, kNoStyle},
                {-1, K::Static, "Method:", 135, 20, 45, 8, kNoStyle},
                {407, K::RadioButton, "Trapezoidal Rule", 135, 30, 90, 10, kGroupStart},
                {408, K::RadioButton, "Simpson's Rule", 135, 40, 90, 10, kNoStyle},
                {119, K::Static, "New function f(t)=", 0, 78, 60, 10, kNoStyle},
                {119, K::PushButton, "arctan", 108, 60, 24, 14, kNoStyle},
                {420, K::Edit, "", 135, 60, 90, 12, kNoStyle},
                {116, K::Edit, " ", 60, 78, 180, 12, kReadOnly | kBorder},
                {1, K::DefPushButton, "OK", 90, 96, 45, 10, kNoStyle},
                {2, K::PushButton, "Cancel", 180, 96, 43, 10, kNoStyle},
            }};
}

struct Record {
    std::vector<std::pair<int, int>> commands;  // (id, notify code)
    int closeAsked = 0;
    int destroyed = 0;
};

// Neither edit is bound here, so a test can compare Return in an edit with a handler and in one
// without.
class ProbeDialog : public TDialog {
public:
    ProbeDialog(TWindow* parent, Record& r, bool allow = true)
        : TDialog(parent, TestTemplate()), record(r), allowClose(allow) {
        for (int id : {401, 404, 405, 406, 407, 408, 119})
            Bind(id, [this, id](int notify) { record.commands.push_back({id, notify}); });
    }
    Record& record;
    bool allowClose;

protected:
    // Counts the question even when the answer is no, so a refused OK can be told from one that
    // never asked.
    bool CanClose() override {
        ++record.closeAsked;
        return allowClose;
    }
    void WMDestroy() override { ++record.destroyed; }
};

class DialogTest : public ::testing::Test {
protected:
    TWindow owner{nullptr, "owner"};
    Record record;
    // The pointer does not own the dialog, and it must not be followed once the dialog has closed.
    ProbeDialog* Make(bool allow = true) { return owner.MakeChild<ProbeDialog>(record, allow); }
};

TEST_F(DialogTest, CheckBoxTogglesItselfAndReportsAClick) {
    ProbeDialog* d = Make();
    d->Show();
    EXPECT_FALSE(d->IsDlgButtonChecked(401));
    ASSERT_TRUE(uitest::Click(*d, 401));
    EXPECT_TRUE(d->IsDlgButtonChecked(401));
    ASSERT_TRUE(uitest::Click(*d, 401));
    EXPECT_FALSE(d->IsDlgButtonChecked(401));
    EXPECT_EQ(record.commands, (std::vector<std::pair<int, int>>{{401, 0}, {401, 0}}));
    // Code that sets a check box runs no handler, so the count stays at the two clicks.
    d->CheckDlgButton(401, true);  // setting it is not a click
    EXPECT_TRUE(d->IsDlgButtonChecked(401));
    EXPECT_EQ(record.commands.size(), 2u);
}

TEST_F(DialogTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
    ProbeDialog* d = Make();
    struct Step {
        std::function<void()> act;
        std::set<int> checked;
    };
    // The steps build on each other, and each names the full set of checked buttons.
    // CheckRadioButton clears the range it is given, not a group: 404 to 406 leaves 408 checked,
    // while the last step spans both groups and so clears 407 too.
    const std::vector<Step> steps = {
        {[&] { uitest::Click(*d, 404); }, {404}},
        {[&] { uitest::Click(*d, 405); }, {405}},
        {[&] { uitest::Click(*d, 408); }, {405, 408}},
        {[&] { uitest::Click(*d, 405); }, {405, 408}},  // clicking the checked one keeps it
        {[&] { d->CheckRadioButton(404, 406, 406); }, {406, 408}},
        {[&] { d->CheckRadioButton(407, 408, 407); }, {406, 407}},
        {[&] { d->CheckDlgButton(406, false); }, {407}},
        {[&] { d->CheckRadioButton(404, 408, 404); }, {404}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        std::set<int> checked;
        for (int id : {404, 405, 406, 407, 408})
            if (d->IsDlgButtonChecked(id)) checked.insert(id);
        EXPECT_EQ(checked, steps[i].checked) << "step " << i;
    }
    EXPECT_EQ(record.commands.size(), 4u);  // the four clicks, nothing for the calls
}

TEST_F(DialogTest, EditTextRoundTripsAndIsReadAsIntoACBuffer) {
    ProbeDialog* d = Make();
    d->SetItemText(420, "1.2345");
    const struct {
        int max;
        const char* want;
    } reads[] = {{30, "1.2345"}, {7, "1.2345"}, {6, "1.234"}, {4, "1.2"}, {1, ""}, {0, ""}};
    // The size includes room for the terminating zero, as with a C buffer. "1.2345" needs 7; with
    // 6 the last digit is lost, and sizes 1 and 0 leave no room for text.
    for (const auto& r : reads) EXPECT_EQ(d->GetItemText(420, r.max), r.want) << r.max;

    // Typing replaces the old text instead of adding to it.
    ASSERT_TRUE(uitest::Type(*d, 420, "abc"));
    EXPECT_EQ(d->GetItemText(420, 30), "abc");
    d->SetEditLimit(420, 5);
    ASSERT_TRUE(uitest::Type(*d, 420, "1234567"));
    EXPECT_EQ(d->GetItemText(420, 30), "12345");

    // Typing reports success because the control was found; the text itself must stay a single
    // blank. Setting it from code still works.
    ASSERT_TRUE(uitest::Type(*d, 116, "typed"));  // read-only: the user cannot change it
    EXPECT_EQ(d->GetItemText(116, 30), " ");
    d->SetItemText(116, "t^");
    EXPECT_EQ(d->GetItemText(116, 30), "t^");
    EXPECT_TRUE(uitest::FindControl(*d, 116)->readOnly);
}

TEST_F(DialogTest, SharedIdSetsTheFirstControlsTextAndTheButtonStillReportsClicks) {
    ProbeDialog* d = Make();
    // Text calls by id reach the first control with that id, here the static text. The button
    // keeps its caption and its clicks still arrive under 119.
    d->SetItemText(119, "Function fix(t)=");
    EXPECT_EQ(d->GetItemText(119, 30), "Function fix(t)=");
    std::vector<std::pair<ControlKind, std::string>> with119;
    for (const auto& c : uitest::Controls(*d))
        if (c.id == 119) with119.push_back({c.kind, c.text});
    const std::vector<std::pair<ControlKind, std::string>> want = {{ControlKind::Static, "Function fix(t)="},
                                                                   {ControlKind::PushButton, "arctan"}};
    EXPECT_EQ(with119, want);
    ASSERT_TRUE(uitest::Click(*d, 119));
    EXPECT_EQ(record.commands, (std::vector<std::pair<int, int>>{{119, 0}}));
}

TEST_F(DialogTest, OkClosesOnlyWhenCanCloseAgreesCancelAndCloseBoxDoNotAsk) {
    struct Case {
        const char* name;
        bool allow;
        std::function<void(ProbeDialog&)> act;
        bool staysOpen;
        int asked;
    };
    // allow is false for Cancel and the close box, so these rows would stay open if either way out
    // asked CanClose.
    const std::vector<Case> cases = {
        {"OK refused", false, [](ProbeDialog& d) { uitest::Click(d, IDOK); }, true, 1},
        {"OK accepted", true, [](ProbeDialog& d) { uitest::Click(d, IDOK); }, false, 1},
        {"Close() accepted", true, [](ProbeDialog& d) { d.Close(); }, false, 1},
        {"Cancel", false, [](ProbeDialog& d) { uitest::Click(d, IDCANCEL); }, false, 0},
        {"close box", false, [](ProbeDialog& d) { uitest::CloseBox(d); }, false, 0},
    };
    for (const Case& c : cases) {
        // Resets the record by assignment, because the probe dialogs hold a reference to this very
        // object.
        record = Record{};
        ProbeDialog* d = Make(c.allow);
        d->Show();
        c.act(*d);
        // IsOpen takes the pointer, not the dialog, since the action may already have destroyed
        // it. Only the branch for a refused close follows d again.
        EXPECT_EQ(uitest::IsOpen(d), c.staysOpen) << c.name;
        EXPECT_EQ(record.closeAsked, c.asked) << c.name;
        EXPECT_EQ(record.destroyed, c.staysOpen ? 0 : 1) << c.name;
        if (c.staysOpen) {
            EXPECT_TRUE(uitest::IsVisible(*d)) << c.name;
            // A dialog that refused to close would otherwise remain among the owner's children and
            // fail the check below.
            d->Destroy();
        }
        EXPECT_TRUE(owner.Children().empty()) << c.name;
    }
}

TEST_F(DialogTest, ReturnInAnEditGoesToItsHandlerOrElsePressesTheDefaultButton) {
    ProbeDialog* d = Make();
    d->Show();
    // With a handler bound, Return ends there and the default button is not pressed, so CanClose
    // is not asked.
    d->Bind(420, [this](int notify) { record.commands.push_back({420, notify}); });
    ASSERT_TRUE(uitest::PressReturn(*d, 420));
    EXPECT_EQ(record.commands, (std::vector<std::pair<int, int>>{{420, TWindow::kReturnPressed}}));
    EXPECT_EQ(record.closeAsked, 0);
    EXPECT_TRUE(uitest::IsOpen(d));

    d->SetFocus(420);
    EXPECT_TRUE(uitest::HasFocus(*d, 420));
    EXPECT_FALSE(uitest::HasFocus(*d, 116));
    EXPECT_FALSE(uitest::PressReturn(*d, 401));  // not an edit

    // 116 has no handler, so Return presses OK, which asks once and closes.
    ASSERT_TRUE(uitest::PressReturn(*d, 116));  // no handler: on to OK
    EXPECT_EQ(record.closeAsked, 1);
    EXPECT_FALSE(uitest::IsOpen(d));
}

TEST_F(DialogTest, ExecuteIsModalAndReturnsHowTheDialogWasLeft) {
    struct Case {
        bool allow;
        std::vector<int> clicks;  // in order, from the event loop
        int result;
        int asked;
    };
    const Case cases[] = {
        {true, {IDOK}, IDOK, 1},
        {true, {IDCANCEL}, IDCANCEL, 0},
        {false, {IDOK, IDCANCEL}, IDCANCEL, 1},  // a refused OK keeps the loop running
    };
    for (const Case& c : cases) {
        record = Record{};
        ProbeDialog* d = Make(c.allow);
        bool visibleWhileRunning = false;
        // The clicks are queued before Execute, which does not return until the dialog is left.
        // Its event loop then runs them in order.
        for (int id : c.clicks)
            QTimer::singleShot(0, [d, id, &visibleWhileRunning] {
                // Read before the click, while the dialog still exists. In the row with two clicks
                // the second reading is the one that stays, so it shows that the refused OK left
                // the dialog visible.
                visibleWhileRunning = uitest::IsVisible(*d);
                uitest::Click(*d, id);
            });
        EXPECT_EQ(d->Execute(), c.result);
        EXPECT_TRUE(visibleWhileRunning);
        EXPECT_EQ(record.closeAsked, c.asked);
        EXPECT_EQ(record.destroyed, 1);
        EXPECT_FALSE(uitest::IsOpen(d));
    }
}

TEST_F(DialogTest, ADialogOwnsTheDialogsItOpens) {
    ProbeDialog* outer = Make();
    // A record of its own keeps the inner dialog's destruction apart from the outer one's.
    Record innerRecord;
    ProbeDialog* inner = outer->MakeChild<ProbeDialog>(innerRecord);
    inner->Show();
    uitest::Click(*outer, IDCANCEL);
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_EQ(innerRecord.destroyed, 1);
    EXPECT_FALSE(uitest::IsOpen(inner));
}

TEST_F(DialogTest, ControlsAreLaidOutInDialogUnitsOfTheDialogFont) {
    ProbeDialog* d = Make();
    // The bounds are loose because the pixel size depends on the font found on the machine.
    const Rect unit = d->MapDialogRect({0, 0, 4, 8});  // one average character, one line
    EXPECT_GE(unit.right, 4);
    EXPECT_LE(unit.right, 12);
    EXPECT_GE(unit.bottom, 10);
    EXPECT_LE(unit.bottom, 24);
    // Scaling by 100 must be exact, so the size of one character may not be a fraction that was
    // rounded for the small rectangle.
    EXPECT_EQ(d->MapDialogRect({0, 0, 400, 800}), (Rect{0, 0, 100 * unit.right, 100 * unit.bottom}));
    EXPECT_EQ(d->GetClientRect(), d->MapDialogRect({0, 0, 240, 110}));

    const DialogTemplate t = TestTemplate();
    const auto controls = uitest::Controls(*d);
    ASSERT_EQ(controls.size(), t.controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        EXPECT_EQ(controls[i].id, c.id);
        EXPECT_EQ(controls[i].kind, c.kind);
        // Rectangles hold edges, the template holds sizes: OK at 90, 96 with 45 by 10 units
        // becomes {90, 96, 135, 106} before mapping.
        EXPECT_EQ(controls[i].rect, d->MapDialogRect({c.x, c.y, c.x + c.w, c.y + c.h})) << c.text;
    }
    EXPECT_EQ(d->Title(), "Test dialog");
    EXPECT_EQ(d->Name(), "DIALOG_T");
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("Test dialog"), d);
}

}  // namespace
}  // namespace kurvelon
