// FormDialog: a dialog laid out from its description, driven through the
// real Qt widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/form_dialog.h"
#include "testing/uitest.h"

namespace kurvelon {
namespace {

// The keys are plain ints to the dialog, counted from 0 in this order. Being unscoped, they
// convert without a cast, both in calls and in the recorded clicks.
enum TestKey { kFunction, kMethod, kIntegration, kValue, kShown, kArctan, kPi, kClear };

// Name and help are derived from the key's number, so a test can work out what a widget must
// carry: kValue is 3 and gets "name 3" and "help 3".
FormField F(TestKey key, FieldKind kind, std::string text = {}, std::vector<std::string> options = {}) {
    FormField f;
    f.key = key;
    f.kind = kind;
    f.text = std::move(text);
    f.options = std::move(options);
    f.accessible_name = "name " + std::to_string(key);
    f.help = "help " + std::to_string(key);
    return f;
}

// The description shared by these tests. Two rows are both labelled "Method:", so a field has to
// be told apart by its key and not by its label. Clear stands among the actions instead of in a
// row.
FormSpec TestSpec(bool modal = false) {
    FormSpec s;
    s.caption = "Test dialog";
    s.modal = modal;
    FormField shown = F(kShown, FieldKind::Text);
    shown.read_only = true;
    FormField value = F(kValue, FieldKind::Number);
    // The limit that typing is tested against; kShown gets none.
    value.max_chars = 5;
    s.groups = {
        {{{"", {F(kFunction, FieldKind::Check, "Function")}},
          {"Method:", {F(kMethod, FieldKind::Choice, "", {"Exact", "Forward Difference", "Central Difference"})}}}},
        {{{"Method:", {F(kIntegration, FieldKind::Choice, "", {"Trapezoidal Rule", "Simpson's Rule"})}},
          {"Value =", {value}},
          {"New function f(t)=", {shown}},
          {"", {F(kArctan, FieldKind::Button, "arctan"), F(kPi, FieldKind::Button, "pi")}}},
         true},
    };
    s.actions = {F(kClear, FieldKind::Button, "Clear")};
    return s;
}

// The counts are kept outside the dialog, so they can still be read after it has been deleted.
struct Record {
    std::vector<std::pair<int, int>> clicks;  // (key, option)
    std::vector<int> returns;
    // Counts the calls of CanClose, whatever it answered.
    int closeAsked = 0;
    int finished = 0;  // times the dialog was left
    int deleted = 0;
};

// Reports what happens to a dialog into a Record and lets the test decide whether CanClose agrees.
// The using declarations make the field functions callable from the tests.
class ProbeDialog : public FormDialog {
public:
    ProbeDialog(QWidget* parent, Record& r, bool allow = true, bool modal = false)
        : FormDialog(parent, TestSpec(modal)), record(r), allowClose(allow) {
        // The two edits, kValue and kShown, are left out because they are not clicked. The key is
        // captured by value, so each handler records its own; a check box or plain button reports
        // option 0.
        for (int key : {kFunction, kMethod, kIntegration, kArctan, kPi, kClear})
            OnFieldClick(key, [this, key](int option) { record.clicks.push_back({key, option}); });
        // finished is emitted when the dialog is accepted or rejected. Deleting a dialog directly
        // does not go through this signal, so the two counts are kept apart.
        connect(this, &QDialog::finished, this, [this] { ++record.finished; });
    }
    ~ProbeDialog() override { ++record.deleted; }
    Record& record;
    bool allowClose;

    using FormDialog::FieldChecked;
    using FormDialog::FieldChoice;
    using FormDialog::FieldText;
    using FormDialog::FocusField;
    using FormDialog::OnFieldClick;
    using FormDialog::OnFieldReturn;
    using FormDialog::SetFieldChecked;
    using FormDialog::SetFieldChoice;
    using FormDialog::SetFieldText;
    using FormDialog::SetRowLabel;

    // For a choice, option selects one of its buttons; an option it does not have gives null.
    QWidget* WidgetOf(TestKey key, int option = 0) const { return FieldWidget(key, option); }
    QLabel* LabelOf(TestKey key) const { return RowLabel(key); }

protected:
    // Counts the question before answering, so a refusal is recorded as well.
    bool CanClose() override {
        ++record.closeAsked;
        return allowClose;
    }
};

class FormDialogTest : public ::testing::Test {
protected:
    QWidget owner;
    Record record;
    // The dialog is a child of owner and goes by itself once it has been left, so a test normally
    // does not delete it. The pointer must not be used after events have been processed for a
    // dialog that was left.
    ProbeDialog* Make(bool allow = true, bool modal = false) { return new ProbeDialog(&owner, record, allow, modal); }
    std::vector<FormDialog*> OpenChildren() const {
        std::vector<FormDialog*> open;
        // findChildren searches recursively, so dialogs opened by other dialogs are included. One
        // that was left stays a child until it is deleted, hence the check with IsOpen.
        for (FormDialog* d : owner.findChildren<FormDialog*>())
            if (d->IsOpen()) open.push_back(d);
        return open;
    }
};

TEST_F(FormDialogTest, CheckBoxTogglesItselfAndReportsAClick) {
    ProbeDialog* d = Make();
    d->show();
    EXPECT_FALSE(d->FieldChecked(kFunction));
    ASSERT_TRUE(uitest::Click(*d, kFunction));
    EXPECT_TRUE(d->FieldChecked(kFunction));
    ASSERT_TRUE(uitest::Click(*d, kFunction));
    EXPECT_FALSE(d->FieldChecked(kFunction));
    // Switching on and switching off are both reported, each with option 0.
    EXPECT_EQ(record.clicks, (std::vector<std::pair<int, int>>{{kFunction, 0}, {kFunction, 0}}));
    d->SetFieldChecked(kFunction, true);  // setting it is not a click
    EXPECT_TRUE(uitest::FieldChecked(*d, kFunction));
    EXPECT_EQ(record.clicks.size(), 2u);
}

TEST_F(FormDialogTest, OptionsExcludeEachOtherWithinTheirChoiceOnly) {
    ProbeDialog* d = Make();
    // The steps build on each other: the expected values are the state after this action on top of
    // all earlier ones, so their order matters.
    struct Step {
        std::function<void()> act;
        int method, integration;  // the options selected, -1 for none
    };
    const std::vector<Step> steps = {
        {[] {}, -1, -1},
        {[&] { uitest::Click(*d, kMethod, 0); }, 0, -1},
        {[&] { uitest::Click(*d, kMethod, 1); }, 1, -1},
        {[&] { uitest::Click(*d, kIntegration, 1); }, 1, 1},
        {[&] { uitest::Click(*d, kMethod, 1); }, 1, 1},  // clicking the selected one keeps it
        {[&] { d->SetFieldChoice(kMethod, 2); }, 2, 1},
        {[&] { d->SetFieldChoice(kIntegration, 0); }, 2, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(d->FieldChoice(kMethod), steps[i].method) << "step " << i;
        EXPECT_EQ(d->FieldChoice(kIntegration), steps[i].integration) << "step " << i;
        // Looks at the buttons themselves as well as the reported choice. With -1 expected, none
        // of the three may be checked.
        for (int option = 0; option < 3; ++option)
            EXPECT_EQ(uitest::FieldChecked(*d, kMethod, option), option == steps[i].method) << "step " << i;
    }
    // The four clicks, each with its option; nothing for the calls.
    EXPECT_EQ(record.clicks,
              (std::vector<std::pair<int, int>>{{kMethod, 0}, {kMethod, 1}, {kIntegration, 1}, {kMethod, 1}}));
    EXPECT_EQ(d->WidgetOf(kMethod, 3), nullptr);  // no such option
}

TEST_F(FormDialogTest, EditTextRoundTripsAndIsReadAsIntoACBuffer) {
    ProbeDialog* d = Make();
    // Read-only binds the user, not the program: the text of kShown can still be set from code.
    d->SetFieldText(kShown, "1.2345");
    const struct {
        int max;
        const char* want;
    } reads[] = {{30, "1.2345"}, {7, "1.2345"}, {6, "1.234"}, {4, "1.2"}, {1, ""}, {0, ""}};
    // The size includes the terminating zero of a C buffer. "1.2345" has six characters, so 7 is
    // the smallest size that returns it whole, 6 returns five characters, and 1 or 0 leaves no
    // room for text.
    for (const auto& r : reads) EXPECT_EQ(d->FieldText(kShown, r.max), r.want) << r.max;

    // The description's limit applies to typing.
    EXPECT_EQ(uitest::FindField(*d, kValue)->limit, 5);
    // Of the seven characters typed, the field keeps the first five.
    ASSERT_TRUE(uitest::Type(*d, kValue, "1234567"));
    EXPECT_EQ(d->FieldText(kValue, 30), "12345");

    // Type returns true for a read-only edit too; its result says that the field is an edit, not
    // that the text changed. That is why the text is read again afterwards.
    ASSERT_TRUE(uitest::Type(*d, kShown, "typed"));  // read-only: the user cannot change it
    EXPECT_EQ(d->FieldText(kShown, 30), "1.2345");
    EXPECT_TRUE(uitest::FindField(*d, kShown)->readOnly);
    EXPECT_FALSE(uitest::FindField(*d, kValue)->readOnly);
    EXPECT_FALSE(uitest::Type(*d, kFunction, "x"));  // not an edit
    EXPECT_FALSE(uitest::Click(*d, kValue));         // not a button
}

TEST_F(FormDialogTest, ARowLabelChangesApartFromItsFieldsAndTheButtonsStillReportClicks) {
    ProbeDialog* d = Make();
    d->SetRowLabel(kShown, "Function fix(t)=");
    EXPECT_EQ(uitest::FindLabel(*d, kShown)->text, "Function fix(t)=");
    EXPECT_EQ(uitest::FieldText(*d, kArctan), "arctan");
    ASSERT_TRUE(uitest::Click(*d, kArctan));
    ASSERT_TRUE(uitest::Click(*d, kPi));
    ASSERT_TRUE(uitest::Click(*d, kClear));
    // Clear is an action and not part of a row, yet it reports through the same kind of handler as
    // arctan and pi.
    EXPECT_EQ(record.clicks, (std::vector<std::pair<int, int>>{{kArctan, 0}, {kPi, 0}, {kClear, 0}}));
}

TEST_F(FormDialogTest, OkClosesOnlyWhenCanCloseAgreesCancelCloseBoxAndEscapeDoNotAsk) {
    // asked is the expected number of CanClose calls. The cases that do not ask use allow = false,
    // so a dialog that consulted CanClose by mistake would stay open and fail.
    struct Case {
        const char* name;
        bool allow;
        std::function<void(ProbeDialog&)> act;
        bool staysOpen;
        int asked;
    };
    const std::vector<Case> cases = {
        {"OK refused", false, [](ProbeDialog& d) { uitest::Click(d, uitest::DialogButton::Ok); }, true, 1},
        {"OK accepted", true, [](ProbeDialog& d) { uitest::Click(d, uitest::DialogButton::Ok); }, false, 1},
        {"accept() refused", false, [](ProbeDialog& d) { d.accept(); }, true, 1},
        {"accept() accepted", true, [](ProbeDialog& d) { d.accept(); }, false, 1},
        {"Cancel", false, [](ProbeDialog& d) { uitest::Click(d, uitest::DialogButton::Cancel); }, false, 0},
        {"close box", false, [](ProbeDialog& d) { uitest::CloseBox(d); }, false, 0},
        {"Escape", false,
         [](ProbeDialog& d) {
             // The key press starts from an edit, to show that a field with the focus does not
             // keep Escape for itself.
             d.FocusField(kValue);
             uitest::PressKey(d, Qt::Key_Escape);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        // Assigning to the existing object, not replacing it, matters: the dialogs hold a
        // reference to this record.
        record = Record{};
        ProbeDialog* d = Make(c.allow);
        d->show();
        c.act(*d);
        EXPECT_EQ(uitest::IsOpen(d), c.staysOpen) << c.name;
        EXPECT_EQ(record.closeAsked, c.asked) << c.name;
        EXPECT_EQ(record.finished, c.staysOpen ? 0 : 1) << c.name;
        EXPECT_EQ(uitest::IsVisible(*d), c.staysOpen) << c.name;
        // A refused dialog is still open, so it is left here without being asked. From this point
        // all cases are in the same state and share the checks below.
        if (c.staysOpen) d->reject();
        EXPECT_TRUE(OpenChildren().empty()) << c.name;
        // Deleted once control is back in the event loop.
        EXPECT_EQ(record.deleted, 0) << c.name;
        // After this call d points to a deleted dialog; only the record may be read.
        uitest::ProcessEvents();
        EXPECT_EQ(record.deleted, 1) << c.name;
    }
}

TEST_F(FormDialogTest, ReturnInAnEditGoesToItsHandlerOrElsePressesTheDefaultButton) {
    ProbeDialog* d = Make();
    d->show();
    // A handler takes Return over completely: the default button is not pressed, so CanClose is
    // not asked and the dialog stays open.
    d->OnFieldReturn(kValue, [this] { record.returns.push_back(kValue); });
    ASSERT_TRUE(uitest::PressReturn(*d, kValue));
    EXPECT_EQ(record.returns, std::vector<int>{kValue});
    EXPECT_EQ(record.closeAsked, 0);
    EXPECT_TRUE(uitest::IsOpen(d));

    d->FocusField(kValue);
    EXPECT_TRUE(uitest::HasFocus(*d, kValue));
    EXPECT_FALSE(uitest::HasFocus(*d, kShown));
    EXPECT_FALSE(uitest::PressReturn(*d, kFunction));  // not an edit

    EXPECT_TRUE(uitest::FindButton(*d, uitest::DialogButton::Ok)->isDefault);
    EXPECT_FALSE(uitest::FindButton(*d, uitest::DialogButton::Cancel)->isDefault);
    ASSERT_TRUE(uitest::PressReturn(*d, kShown));  // no handler: on to OK
    // The count is 1 and not 2 because the earlier Return in kValue never reached OK.
    EXPECT_EQ(record.closeAsked, 1);
    EXPECT_FALSE(uitest::IsOpen(d));
}

TEST_F(FormDialogTest, ExecIsModalReturnsHowTheDialogWasLeftAndDeletesIt) {
    using B = uitest::DialogButton;
    // The last case needs two clicks: OK is refused with one question, then Cancel leaves without
    // another, so asked stays 1 and the result is Rejected.
    struct Case {
        bool allow;
        std::vector<B> clicks;  // in order, from the event loop
        int result;
        int asked;
    };
    const Case cases[] = {
        {true, {B::Ok}, QDialog::Accepted, 1},
        {true, {B::Cancel}, QDialog::Rejected, 0},
        {false, {B::Ok, B::Cancel}, QDialog::Rejected, 1},  // a refused OK keeps the loop running
    };
    for (const Case& c : cases) {
        record = Record{};
        ProbeDialog* d = Make(c.allow);
        bool visibleWhileRunning = false, modalWhileRunning = false;
        // The clicks have to be queued before exec(), which does not return until the dialog is
        // left; its event loop then delivers them.
        for (B b : c.clicks)
            QTimer::singleShot(0, [d, b, &visibleWhileRunning, &modalWhileRunning] {
                // Stored in locals of the test, because the dialog can no longer be queried once
                // exec() has returned.
                visibleWhileRunning = uitest::IsVisible(*d);
                modalWhileRunning = d->isModal();
                uitest::Click(*d, b);
            });
        EXPECT_EQ(d->exec(), c.result);
        EXPECT_TRUE(visibleWhileRunning);
        // The description asked for no modality, so it is exec() that makes the dialog modal.
        EXPECT_TRUE(modalWhileRunning);
        EXPECT_EQ(record.closeAsked, c.asked);
        EXPECT_EQ(record.finished, 1);
        // No extra round of event processing is needed here, unlike after accept() or reject() on
        // a shown dialog.
        EXPECT_EQ(record.deleted, 1);  // by the time exec() returns
    }
}

// A dialog owns the dialogs it opens: they close with it, and go when it is
// deleted, however it goes.
TEST_F(FormDialogTest, ADialogOwnsTheDialogsItOpens) {
    // The first pass leaves the outer dialog through Cancel, the second deletes it outright. Both
    // must end with each dialog deleted exactly once.
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "deleted");
        record = Record{};
        ProbeDialog* outer = Make();
        // One record per dialog, so that a count shows which of them was finished or deleted.
        Record innerRecord, innermostRecord, secondRecord;
        auto* inner = new ProbeDialog(outer, innerRecord);
        auto* innermost = new ProbeDialog(inner, innermostRecord);
        auto* second = new ProbeDialog(outer, secondRecord);
        for (QWidget* w : std::vector<QWidget*>{outer, inner, innermost, second}) w->show();
        EXPECT_EQ(inner->parentWidget(), outer);
        EXPECT_EQ(innermost->parentWidget(), inner);

        // Leaving one child must touch neither its sibling nor the outer dialog.
        uitest::Click(*second, uitest::DialogButton::Cancel);  // a child may go on its own
        EXPECT_TRUE(uitest::IsOpen(inner));
        EXPECT_FALSE(uitest::IsOpen(second));
        uitest::ProcessEvents();
        EXPECT_EQ(secondRecord.deleted, 1);
        EXPECT_EQ(record.finished, 0);

        if (closed) {
            // The close reaches through both levels at once: inner and innermost are finished
            // before any events are processed, and only the deletion waits for the event loop.
            uitest::Click(*outer, uitest::DialogButton::Cancel);
            EXPECT_EQ(record.finished, 1);
            EXPECT_EQ(innerRecord.finished, 1);
            EXPECT_EQ(innermostRecord.finished, 1);
            EXPECT_FALSE(uitest::IsVisible(*innermost));
            EXPECT_TRUE(OpenChildren().empty());
            uitest::ProcessEvents();
        } else {
            // Only the deletion counts are checked on this path, not whether the children were
            // finished.
            delete outer;
        }
        EXPECT_EQ(record.deleted, 1);
        EXPECT_EQ(innerRecord.deleted, 1);
        EXPECT_EQ(innermostRecord.deleted, 1);
    }
}

// A click handler may close its own dialog: it lives until the handler has
// returned, and a second close does nothing.
TEST_F(FormDialogTest, AHandlerCanCloseItsOwnDialog) {
    ProbeDialog* d = Make();
    d->show();
    // Starts at -1 so that a handler that never ran cannot be mistaken for one that saw no
    // deletion, which stores 0.
    int deletedInsideHandler = -1;
    d->OnFieldClick(kClear, [this, d, &deletedInsideHandler](int) {
        d->reject();
        d->reject();
        d->setWindowTitle("still usable");
        deletedInsideHandler = record.deleted;
    });
    ASSERT_TRUE(uitest::Click(*d, kClear));
    EXPECT_EQ(deletedInsideHandler, 0);
    // Two calls of reject(), but the dialog is left only once.
    EXPECT_EQ(record.finished, 1);
    uitest::ProcessEvents();
    EXPECT_EQ(record.deleted, 1);
}

// The newest open dialog of a type (and title) is found; one that has been
// left is not.
TEST_F(FormDialogTest, OpenDialogsAreFoundByTypeAndTitleNewestFirst) {
    Record other;
    // None of these dialogs is shown. Open means not yet left, which is not the same as visible.
    ProbeDialog* a = Make();
    ProbeDialog* b = Make();
    auto* c = new ProbeDialog(&owner, other);
    c->setWindowTitle("Other");
    // c is newer, but its changed title rules it out here; without a title it is the one found.
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("Test dialog"), b);
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("Other"), c);
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>(), c);
    b->reject();
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("Test dialog"), a);
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("nothing"), nullptr);
    // b can still be asked, since no events have been processed since it was left and it is not
    // deleted yet.
    EXPECT_FALSE(uitest::IsOpen(b));
    EXPECT_TRUE(uitest::IsOpen(a));
    delete c;  // before the record it writes to
}

// Labels name their fields (buddies, so their mnemonics reach them), every
// field carries its accessible name and help, and Tab walks the fields in the
// description's order, then OK, the actions and Cancel.
TEST_F(FormDialogTest, LabelsNamesHelpAndTabOrderComeFromTheDescription) {
    ProbeDialog* d = Make();
    d->show();
    EXPECT_EQ(uitest::TitleOf(*d), "Test dialog");
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("Test dialog"), d);
    const struct {
        TestKey key;
        const char* label;
    } labelled[] = {
        {kMethod, "Method:"}, {kIntegration, "Method:"}, {kValue, "Value ="}, {kShown, "New function f(t)="}};
    for (const auto& l : labelled) {
        const auto label = uitest::FindLabel(*d, l.key);
        ASSERT_TRUE(label) << l.label;
        EXPECT_EQ(label->text, l.label);
        // For a choice the buddy is its first button, because WidgetOf uses option 0 by default.
        EXPECT_EQ(label->buddy, d->WidgetOf(l.key)) << l.label;
    }
    EXPECT_EQ(d->LabelOf(kFunction), nullptr);  // a check box carries its own text
    EXPECT_EQ(uitest::FindField(*d, kValue)->accessibleName, "name " + std::to_string(kValue));
    EXPECT_EQ(uitest::FindField(*d, kValue)->help, "help " + std::to_string(kValue));
    // A button of a choice adds its own text to the name of the field, so the options can be told
    // apart by name.
    EXPECT_EQ(uitest::FindField(*d, kMethod, 1)->accessibleName,
              "name " + std::to_string(kMethod) + ": Forward Difference");

    // The read-only edit keeps its place in the order, and the action stands between OK and Cancel
    // although the description lists it apart from the groups.
    const std::vector<QWidget*> order = {d->WidgetOf(kFunction),
                                         d->WidgetOf(kMethod, 0),
                                         d->WidgetOf(kMethod, 1),
                                         d->WidgetOf(kMethod, 2),
                                         d->WidgetOf(kIntegration, 0),
                                         d->WidgetOf(kIntegration, 1),
                                         d->WidgetOf(kValue),
                                         d->WidgetOf(kShown),
                                         d->WidgetOf(kArctan),
                                         d->WidgetOf(kPi),
                                         d->OkButton(),
                                         d->WidgetOf(kClear),
                                         d->CancelButton()};
    // Compares neighbours, so 13 controls give 12 checks; where Tab goes after Cancel is not
    // tested. The null check comes first because the control is dereferenced next.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        ASSERT_NE(order[i], nullptr) << i;
        // The focus chain also holds widgets that Tab does not stop at, so those are skipped
        // before comparing.
        QWidget* next = order[i]->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << "after control " << i;
    }
}

// Uses show(), not exec(), so the modality can only come from the description.
TEST_F(FormDialogTest, AModalDescriptionMakesAModalDialog) {
    for (bool modal : {false, true}) {
        ProbeDialog* d = Make(true, modal);
        d->show();
        EXPECT_EQ(d->isModal(), modal);
        d->reject();
    }
}

}  // namespace
}  // namespace kurvelon
