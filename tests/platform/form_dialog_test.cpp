// FormDialog: a dialog laid out from its description, driven through the
// real Qt widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/form_dialog.h"
#include "platform/qtprivate.h"
#include "testing/uitest.h"
#include "toolkit/ids.h"

namespace kurvelon {
namespace {

enum TestKey { kFunction, kMethod, kIntegration, kValue, kShown, kArctan, kPi, kClear };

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

FormSpec TestSpec(bool modal = false) {
    FormSpec s;
    s.caption = "Test dialog";
    s.modal = modal;
    FormField shown = F(kShown, FieldKind::Text);
    shown.read_only = true;
    FormField value = F(kValue, FieldKind::Number);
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

struct Record {
    std::vector<std::pair<int, int>> clicks;  // (key, option)
    std::vector<int> returns;
    int closeAsked = 0;
    int destroyed = 0;
};

class ProbeDialog : public FormDialog {
public:
    ProbeDialog(TWindow* parent, Record& r, bool allow = true, bool modal = false)
        : FormDialog(parent, TestSpec(modal)), record(r), allowClose(allow) {
        for (int key : {kFunction, kMethod, kIntegration, kArctan, kPi, kClear})
            OnFieldClick(key, [this, key](int option) { record.clicks.push_back({key, option}); });
    }
    Record& record;
    bool allowClose;

    using FormDialog::FieldChecked;
    using FormDialog::FieldChoice;
    using FormDialog::FieldText;
    using FormDialog::FocusField;
    using FormDialog::OnFieldReturn;
    using FormDialog::SetFieldChecked;
    using FormDialog::SetFieldChoice;
    using FormDialog::SetFieldText;
    using FormDialog::SetRowLabel;

    int ControlOf(TestKey key, int option = 0) const { return ControlOfKey(key, option); }
    int LabelControlOf(TestKey key) const { return LabelControlOfKey(key); }

protected:
    bool CanClose() override {
        ++record.closeAsked;
        return allowClose;
    }
    void WMDestroy() override { ++record.destroyed; }
};

class FormDialogTest : public ::testing::Test {
protected:
    TWindow owner{nullptr, "owner"};
    Record record;
    ProbeDialog* Make(bool allow = true, bool modal = false) {
        return owner.MakeChild<ProbeDialog>(record, allow, modal);
    }
};

TEST_F(FormDialogTest, CheckBoxTogglesItselfAndReportsAClick) {
    ProbeDialog* d = Make();
    d->Show();
    EXPECT_FALSE(d->FieldChecked(kFunction));
    ASSERT_TRUE(uitest::Click(*d, kFunction));
    EXPECT_TRUE(d->FieldChecked(kFunction));
    ASSERT_TRUE(uitest::Click(*d, kFunction));
    EXPECT_FALSE(d->FieldChecked(kFunction));
    EXPECT_EQ(record.clicks, (std::vector<std::pair<int, int>>{{kFunction, 0}, {kFunction, 0}}));
    d->SetFieldChecked(kFunction, true);  // setting it is not a click
    EXPECT_TRUE(uitest::FieldChecked(*d, kFunction));
    EXPECT_EQ(record.clicks.size(), 2u);
}

TEST_F(FormDialogTest, OptionsExcludeEachOtherWithinTheirChoiceOnly) {
    ProbeDialog* d = Make();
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
        for (int option = 0; option < 3; ++option)
            EXPECT_EQ(uitest::FieldChecked(*d, kMethod, option), option == steps[i].method) << "step " << i;
    }
    // The four clicks, each with its option; nothing for the calls.
    EXPECT_EQ(record.clicks,
              (std::vector<std::pair<int, int>>{{kMethod, 0}, {kMethod, 1}, {kIntegration, 1}, {kMethod, 1}}));
    EXPECT_EQ(d->ControlOf(kMethod, 3), -1);  // no such option
}

TEST_F(FormDialogTest, EditTextRoundTripsAndIsReadAsIntoACBuffer) {
    ProbeDialog* d = Make();
    d->SetFieldText(kShown, "1.2345");
    const struct {
        int max;
        const char* want;
    } reads[] = {{30, "1.2345"}, {7, "1.2345"}, {6, "1.234"}, {4, "1.2"}, {1, ""}, {0, ""}};
    for (const auto& r : reads) EXPECT_EQ(d->FieldText(kShown, r.max), r.want) << r.max;

    // The description's limit applies to typing.
    EXPECT_EQ(uitest::FindField(*d, kValue)->limit, 5);
    ASSERT_TRUE(uitest::Type(*d, kValue, "1234567"));
    EXPECT_EQ(d->FieldText(kValue, 30), "12345");

    ASSERT_TRUE(uitest::Type(*d, kShown, "typed"));  // read-only: the user cannot change it
    EXPECT_EQ(d->FieldText(kShown, 30), "1.2345");
    EXPECT_TRUE(uitest::FindField(*d, kShown)->readOnly);
    EXPECT_FALSE(uitest::FindField(*d, kValue)->readOnly);
}

TEST_F(FormDialogTest, ARowLabelChangesApartFromItsFieldsAndTheButtonsStillReportClicks) {
    ProbeDialog* d = Make();
    d->SetRowLabel(kShown, "Function fix(t)=");
    EXPECT_EQ(uitest::FindLabel(*d, kShown)->text, "Function fix(t)=");
    EXPECT_EQ(uitest::FieldText(*d, kArctan), "arctan");
    ASSERT_TRUE(uitest::Click(*d, kArctan));
    ASSERT_TRUE(uitest::Click(*d, kPi));
    ASSERT_TRUE(uitest::Click(*d, kClear));
    EXPECT_EQ(record.clicks, (std::vector<std::pair<int, int>>{{kArctan, 0}, {kPi, 0}, {kClear, 0}}));
}

TEST_F(FormDialogTest, OkClosesOnlyWhenCanCloseAgreesCancelCloseBoxAndEscapeDoNotAsk) {
    struct Case {
        const char* name;
        bool allow;
        std::function<void(ProbeDialog&)> act;
        bool staysOpen;
        int asked;
    };
    const std::vector<Case> cases = {
        {"OK refused", false, [](ProbeDialog& d) { uitest::Click(d, IDOK); }, true, 1},
        {"OK accepted", true, [](ProbeDialog& d) { uitest::Click(d, IDOK); }, false, 1},
        {"Close() accepted", true, [](ProbeDialog& d) { d.Close(); }, false, 1},
        {"Cancel", false, [](ProbeDialog& d) { uitest::Click(d, IDCANCEL); }, false, 0},
        {"close box", false, [](ProbeDialog& d) { uitest::CloseBox(d); }, false, 0},
        {"Escape", false,
         [](ProbeDialog& d) {
             d.FocusField(kValue);
             uitest::PressKey(d, Qt::Key_Escape);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        record = Record{};
        ProbeDialog* d = Make(c.allow);
        d->Show();
        c.act(*d);
        EXPECT_EQ(uitest::IsOpen(d), c.staysOpen) << c.name;
        EXPECT_EQ(record.closeAsked, c.asked) << c.name;
        EXPECT_EQ(record.destroyed, c.staysOpen ? 0 : 1) << c.name;
        if (c.staysOpen) {
            EXPECT_TRUE(uitest::IsVisible(*d)) << c.name;
            d->Destroy();
        }
        EXPECT_TRUE(owner.Children().empty()) << c.name;
    }
}

TEST_F(FormDialogTest, ReturnInAnEditGoesToItsHandlerOrElsePressesTheDefaultButton) {
    ProbeDialog* d = Make();
    d->Show();
    d->OnFieldReturn(kValue, [this] { record.returns.push_back(kValue); });
    ASSERT_TRUE(uitest::PressReturn(*d, kValue));
    EXPECT_EQ(record.returns, std::vector<int>{kValue});
    EXPECT_EQ(record.closeAsked, 0);
    EXPECT_TRUE(uitest::IsOpen(d));

    d->FocusField(kValue);
    EXPECT_TRUE(uitest::HasFocus(*d, kValue));
    EXPECT_FALSE(uitest::HasFocus(*d, kShown));
    EXPECT_FALSE(uitest::PressReturn(*d, kFunction));  // not an edit

    EXPECT_TRUE(uitest::FindControl(*d, IDOK)->isDefault);
    EXPECT_FALSE(uitest::FindControl(*d, IDCANCEL)->isDefault);
    ASSERT_TRUE(uitest::PressReturn(*d, kShown));  // no handler: on to OK
    EXPECT_EQ(record.closeAsked, 1);
    EXPECT_FALSE(uitest::IsOpen(d));
}

TEST_F(FormDialogTest, ExecuteIsModalAndReturnsHowTheDialogWasLeft) {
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
        for (int id : c.clicks)
            QTimer::singleShot(0, [d, id, &visibleWhileRunning] {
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

TEST_F(FormDialogTest, ADialogOwnsTheDialogsItOpens) {
    ProbeDialog* outer = Make();
    Record innerRecord;
    ProbeDialog* inner = outer->MakeChild<ProbeDialog>(innerRecord);
    inner->Show();
    uitest::Click(*outer, IDCANCEL);
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_EQ(innerRecord.destroyed, 1);
    EXPECT_FALSE(uitest::IsOpen(inner));
}

// Labels name their fields (buddies, so their mnemonics reach them), every
// field carries its accessible name and help, and Tab walks the fields in the
// description's order, then OK, the actions and Cancel.
TEST_F(FormDialogTest, LabelsNamesHelpAndTabOrderComeFromTheDescription) {
    ProbeDialog* d = Make();
    d->Show();
    EXPECT_EQ(d->Title(), "Test dialog");
    EXPECT_EQ(uitest::FindOpen<ProbeDialog>("Test dialog"), d);
    const struct {
        TestKey key;
        const char* label;
    } labelled[] = {{kMethod, "Method:"}, {kIntegration, "Method:"}, {kValue, "Value ="}, {kShown, "New function f(t)="}};
    for (const auto& l : labelled) {
        const auto label = uitest::FindLabel(*d, l.key);
        ASSERT_TRUE(label) << l.label;
        EXPECT_EQ(label->text, l.label);
        EXPECT_EQ(label->buddy, d->ControlOf(l.key)) << l.label;
    }
    EXPECT_EQ(d->LabelControlOf(kFunction), -1);  // a check box carries its own text
    EXPECT_EQ(uitest::FindField(*d, kValue)->accessibleName, "name " + std::to_string(kValue));
    EXPECT_EQ(uitest::FindField(*d, kValue)->help, "help " + std::to_string(kValue));
    EXPECT_EQ(uitest::FindField(*d, kMethod, 1)->accessibleName,
              "name " + std::to_string(kMethod) + ": Forward Difference");

    const std::vector<int> order = {d->ControlOf(kFunction),    d->ControlOf(kMethod, 0), d->ControlOf(kMethod, 1),
                                    d->ControlOf(kMethod, 2),   d->ControlOf(kIntegration, 0),
                                    d->ControlOf(kIntegration, 1), d->ControlOf(kValue), d->ControlOf(kShown),
                                    d->ControlOf(kArctan),      d->ControlOf(kPi),        IDOK,
                                    d->ControlOf(kClear),       IDCANCEL};
    const WindowAccess::Impl& m = WindowAccess::Of(*d);
    auto widget_of = [&](int id) { return m.Find(id)->widget.data(); };
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = widget_of(order[i])->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        EXPECT_EQ(next, widget_of(order[i + 1])) << "after control " << i;
    }
}

TEST_F(FormDialogTest, AModalDescriptionMakesAModalDialog) {
    for (bool modal : {false, true}) {
        ProbeDialog* d = Make(true, modal);
        d->Show();
        EXPECT_EQ(WindowAccess::Of(*d).frame->isModal(), modal);
        d->Destroy();
    }
}

}  // namespace
}  // namespace kurvelon
