/*
 * Drives AxisRangeDialog through its two fields, its buttons and the keyboard, and checks what
 * reaches its hub. RangeHub names the axis, records each check and each applied range, and lets
 * the real rule judge the numbers, while ScriptedServices records the message boxes. On OK the
 * field texts are read and compared, then go to CheckNewRange and, if that agrees, to SetNewRange;
 * a refusal at any step gives one box and leaves the dialog open. The records pile up over a test,
 * so tests that count per round clear them first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/hub.h"
#include "app/messages.h"
#include "app/rules.h"
#include "ui/axis_range_dialog.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "settings_hub.h"

namespace kurvelon {
namespace {

using A = AxisRangeField;

struct RangeCall {
    double min_val, max_val;
    int range_type;
};

// Stands in for the main window: the real range rule on a real function map,
// and a record of every range call.
class RangeHub : public settings_test::MapHub {
public:
    // Open() sets this before it builds the dialog, which asks for it while opening.
    int axis = AXIS_T;
    // Lets tests show that a dialog asks for its axis once and then keeps the answer.
    int axis_queries = 0;
    // checks also holds ranges that the rule refused; sets holds only those the dialog went on to
    // apply.
    std::vector<RangeCall> checks, sets;

    int GetAxisRangeType() override {
        ++axis_queries;
        return axis;
    }
    // Records first, so a refused range is seen too. The kurvelon:: is needed: inside the class
    // the plain name finds this member, which hides the free function with the map argument.
    int CheckNewRange(double a, double b, int type) override {
        checks.push_back({a, b, type});
        return kurvelon::CheckNewRange(map, a, b, type);
    }
    // Only records. The map keeps its old limits, so a dialog opened afterwards still shows those
    // and not the applied ones.
    void SetNewRange(double a, double b, int type) override { sets.push_back({a, b, type}); }
};

class AxisRangeDialogTest : public ::testing::Test {
protected:
    // The t cases below count on this interval: a range of 10 makes 10 / 0.01 = 1000 intervals.
    void SetUp() override { hub.map.SetInterval(0.01); }

    // show() returns at once, so the test can go on to type and click in the dialog it gets back.
    AxisRangeDialog* Open(int axis) {
        hub.axis = axis;
        auto* w = new AxisRangeDialog(main.get(), &hub);
        w->show();
        return w;
    }
    std::vector<ScriptedServices::Call> Boxes() const { return services.CallsOf(ScriptedServices::Kind::MessageBox); }

    // Members are destroyed in reverse order: main goes first, then scope, and only then the
    // services it refers to and the hub that the dialogs point to.
    RangeHub hub;
    ScriptedServices services;
    ScopedServices scope{services};
    std::unique_ptr<QWidget> main = std::make_unique<QWidget>();
};

TEST_F(AxisRangeDialogTest, ShowsPromptsAndCurrentLimitsOfItsAxis) {
    hub.map.SetTRange({-5, 1.23456});
    hub.map.SetYRange({-0.000123456, 12345678});
    hub.map.SetAmplitudeRange({0, std::numbers::pi});
    struct Case {
        int axis;
        const char* min_prompt;
        const char* max_prompt;
        const char* min_text;
        const char* max_text;
    };
    // The texts are the limits in "%12.4g": four significant digits, padded on the left to 12
    // characters. 12345678 has too many digits for that and turns to 1.235e+07, while -0.000123456
    // is still just large enough to be written without an exponent.
    const Case cases[] = {
        {AXIS_T, "Minimum t value:", "Maximum t value:", "          -5", "       1.235"},
        {AXIS_Y, "Minimum y value:", "Maximum y value:", "  -0.0001235", "   1.235e+07"},
        {AXIS_F, "Minimum amplitude value:", "Maximum amplitude value:", "           0", "       3.142"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        // The hub counts over all three axes, so each round compares with the count from just
        // before its own opening.
        const int queries = hub.axis_queries;
        AxisRangeDialog* w = Open(c.axis);
        EXPECT_EQ(hub.axis_queries, queries + 1);
        EXPECT_EQ(w->RangeType(), c.axis);
        EXPECT_EQ(uitest::TitleOf(*w), "Axis Range");

        // Two edits, each named by its prompt, then OK (the default) and
        // Cancel: nothing else.
        const struct {
            AxisRangeField key;
            const char* prompt;
            const char* text;
        } fields[] = {{A::Minimum, c.min_prompt, c.min_text}, {A::Maximum, c.max_prompt, c.max_text}};
        for (const auto& f : fields) {
            const auto field = uitest::FindField(*w, f.key);
            ASSERT_TRUE(field);
            EXPECT_EQ(field->kind, uitest::WidgetKind::Edit);
            EXPECT_EQ(field->text, f.text);
            EXPECT_EQ(uitest::FindLabel(*w, f.key)->text, f.prompt);
            EXPECT_EQ(uitest::FindLabel(*w, f.key)->buddy, field->widget);
        }
        // Two edits, their two labels and two buttons.
        EXPECT_EQ(uitest::Controls(*w).size(), 6u);
        EXPECT_EQ(uitest::FindButton(*w, uitest::DialogButton::Ok)->text, "OK");
        EXPECT_TRUE(uitest::FindButton(*w, uitest::DialogButton::Ok)->isDefault);
        EXPECT_EQ(uitest::FindButton(*w, uitest::DialogButton::Cancel)->text, "Cancel");
        EXPECT_FALSE(uitest::FindButton(*w, uitest::DialogButton::Cancel)->isDefault);
        for (AxisRangeField key : {A::Minimum, A::Maximum}) {
            EXPECT_EQ(uitest::FindField(*w, key)->limit, 28);
            // Types more than fits: of 40 characters the first 28 stay, in both fields.
            uitest::Type(*w, key, std::string(40, '7'));
            EXPECT_EQ(uitest::FieldText(*w, key), std::string(28, '7'));
        }
        // Closes without confirming, so the fields filled with sevens never reach the hub and sets
        // is still empty after the loop.
        w->reject();
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(hub.sets.empty());
}

// A real modal dialog: the main window waits; the first field has the focus
// and Enter in either field confirms as OK does.
TEST_F(AxisRangeDialogTest, IsModalStartsOnTheMinimumAndEnterConfirms) {
    for (AxisRangeField where : {A::Minimum, A::Maximum}) {
        // Each round confirms once and then expects exactly one applied range.
        hub.sets.clear();
        AxisRangeDialog* w = Open(AXIS_T);
        uitest::ProcessEvents();
        EXPECT_TRUE(uitest::HasFocus(*w, A::Minimum));
        const QWidget* frame = nullptr;
        // Looks through every widget of the application for the top-level window with the title.
        // The test for visibility keeps a dialog closed in the previous round from being taken for
        // this one.
        for (QWidget* q : QApplication::allWidgets())
            if (q->isWindow() && q->isVisible() && q->windowTitle() == "Axis Range") frame = q;
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isModal());
        // 0 to 10 is a range the rule accepts, so Return can close the dialog instead of ending in
        // a message box.
        ASSERT_TRUE(uitest::Type(*w, A::Minimum, "0"));
        ASSERT_TRUE(uitest::Type(*w, A::Maximum, "10"));
        ASSERT_TRUE(uitest::PressReturn(*w, where));
        EXPECT_FALSE(uitest::IsOpen(w));
        ASSERT_EQ(hub.sets.size(), 1u);
        EXPECT_DOUBLE_EQ(hub.sets[0].max_val, 10);
        uitest::ProcessEvents();
    }
}

TEST_F(AxisRangeDialogTest, IsAFixedSizeWindowOfItsOwnOnScreen) {
    AxisRangeDialog* w = Open(AXIS_T);
    const QWidget* frame = nullptr;
    for (QWidget* q : QApplication::allWidgets())
        if (q->isWindow() && q->isVisible() && q->windowTitle() == "Axis Range") frame = q;
    ASSERT_NE(frame, nullptr);
    // Equal smallest and largest sizes leave the user nothing to resize.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    // frameGeometry() includes the title bar and borders, so the whole frame has to fit, not just
    // its contents.
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry()));
    w->reject();
}

// Every case is confirmed with OK; the close box and Escape cancel it.
TEST_F(AxisRangeDialogTest, ConfirmingChecksTheFieldsThenAppliesTheRange) {
    struct Case {
        const char* name;
        int axis;
        const char* min_text;
        const char* max_text;
        // Empty when the range is to be accepted.
        std::optional<msg::Text> refusal;
        bool asks_main_window;    // reaches CheckNewRange
        // Both are 0 in the cases that never reach the hub, where they are not compared.
        double min_val, max_val;  // applied or checked
    };
    // At an interval of 0.01, 0 to 10 gives 1000 intervals and passes, while 0 to 20 gives 2000
    // and 0 to 0.01 gives 1, and both are refused by the hub's rule. The other refusals come
    // before the hub is asked. Limits are compared as numbers, not as text: "1e5" and "100000" are
    // equal.
    const Case cases[] = {
        {"t 1000 intervals", AXIS_T, "0", "10", std::nullopt, true, 0, 10},
        {"t 2000 intervals", AXIS_T, "0", "20", msg::kTooManyOrFewPoints, true, 0, 20},
        {"t 1 interval", AXIS_T, "0", "0.01", msg::kTooManyOrFewPoints, true, 0, 0.01},
        {"t equal", AXIS_T, "3", "3", msg::kMinExceedsMax, false, 0, 0},
        {"t reversed", AXIS_T, "5", "-5", msg::kMinExceedsMax, false, 0, 0},
        {"y negative", AXIS_Y, "-7.5", "-2e-3", std::nullopt, true, -7.5, -0.002},
        {"y decimal commas", AXIS_Y, "-7,5", "0,25", std::nullopt, true, -7.5, 0.25},
        {"y equal", AXIS_Y, "1e5", "100000", msg::kMinExceedsMax, false, 0, 0},
        {"F wide", AXIS_F, "-1e30", "1e30", std::nullopt, true, -1e30, 1e30},
        // a field that holds no number is refused, never read as 0 or a prefix
        {"blanks", AXIS_Y, "     ", "4", msg::kRangeNotNumber, false, 0, 0},
        {"trailing letters", AXIS_Y, "0", "  4x", msg::kRangeNotNumber, false, 0, 0},
        {"letters", AXIS_T, "abc", "2", msg::kRangeNotNumber, false, 0, 0},
        {"blank and letters", AXIS_Y, " ", "q", msg::kRangeNotNumber, false, 0, 0},
        {"two commas", AXIS_F, "0,1,2", "5", msg::kRangeNotNumber, false, 0, 0},
        {"infinite", AXIS_Y, "-inf", "1", msg::kRangeNotNumber, false, 0, 0},
        {"blanks around", AXIS_Y, " -2 ", " 3,5 ", std::nullopt, true, -2, 3.5},
        {"min empty", AXIS_T, "", "4", msg::kEditorEmpty, false, 0, 0},
        {"max empty", AXIS_Y, "1", "", msg::kEditorEmpty, false, 0, 0},
    };
    // Each case runs all three ways, so that even input which OK would refuse must close without a
    // word from the close box or Escape.
    for (const int how : {0, 1, 2}) {  // OK, close box, Escape
        // True for Escape as well, since both must leave the same traces: none.
        const bool close_box = how != 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (how == 1 ? " (close box)" : how == 2 ? " (Escape)" : " (OK)"));
            // All three records must start empty, because the checks below count exact sizes for
            // this case alone.
            hub.checks.clear();
            hub.sets.clear();
            services.calls.clear();
            AxisRangeDialog* w = Open(c.axis);
            ASSERT_TRUE(uitest::Type(*w, A::Minimum, c.min_text));
            ASSERT_TRUE(uitest::Type(*w, A::Maximum, c.max_text));
            if (how == 1) uitest::CloseBox(*w);
            if (how == 2) {
                uitest::PressKey(*w, Qt::Key_Escape);
            }
            if (close_box) {
                // Nothing typed is applied, nothing is checked or said.
                EXPECT_FALSE(uitest::IsOpen(w));
                EXPECT_TRUE(hub.checks.empty());
                EXPECT_TRUE(hub.sets.empty());
                EXPECT_TRUE(Boxes().empty());
                // The continue skips the call at the end of the loop, so the closed dialog's
                // pending events are handled here before the next one opens.
                uitest::ProcessEvents();
                continue;
            }
            ASSERT_TRUE(uitest::Click(*w, uitest::DialogButton::Ok));

            // The hub is asked exactly once and gets parsed numbers: "-7,5" arrives as -7.5.
            if (c.asks_main_window) {
                ASSERT_EQ(hub.checks.size(), 1u);
                EXPECT_DOUBLE_EQ(hub.checks[0].min_val, c.min_val);
                EXPECT_DOUBLE_EQ(hub.checks[0].max_val, c.max_val);
                EXPECT_EQ(hub.checks[0].range_type, c.axis);
            } else {
                EXPECT_TRUE(hub.checks.empty());
            }
            const auto boxes = Boxes();
            // A refusal looks the same whether it came from the field texts or from the hub's
            // rule: one box, nothing applied, and the dialog still open for a correction.
            if (c.refusal) {
                EXPECT_TRUE(uitest::IsOpen(w));
                EXPECT_TRUE(hub.sets.empty());
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].text, c.refusal->text);
                EXPECT_EQ(boxes[0].caption, c.refusal->caption);
                // The box belongs to the dialog, not to the main window behind it.
                EXPECT_EQ(boxes[0].window, w);
                EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
                EXPECT_EQ(boxes[0].icon, MsgIcon::None);
                // A refused dialog stays open, so it has to be closed here before the next round.
                w->reject();
            } else {
                EXPECT_FALSE(uitest::IsOpen(w));
                EXPECT_TRUE(boxes.empty());
                ASSERT_EQ(hub.sets.size(), 1u);
                EXPECT_DOUBLE_EQ(hub.sets[0].min_val, c.min_val);
                EXPECT_DOUBLE_EQ(hub.sets[0].max_val, c.max_val);
                EXPECT_EQ(hub.sets[0].range_type, c.axis);
            }
            uitest::ProcessEvents();
        }
    }
}

// Three tries in one dialog: the empty minimum gives the first box, 0 to 20 with its 2000
// intervals the second, and 0 to 15 with 1500 is accepted. Only that last try may leave an applied
// range.
TEST_F(AxisRangeDialogTest, AfterARefusalTheCorrectedNumbersAreAccepted) {
    AxisRangeDialog* w = Open(AXIS_T);
    uitest::Type(*w, A::Minimum, "");
    uitest::Click(*w, uitest::DialogButton::Ok);
    uitest::Type(*w, A::Minimum, "0");
    uitest::Type(*w, A::Maximum, "20");
    uitest::Click(*w, uitest::DialogButton::Ok);
    ASSERT_TRUE(uitest::IsOpen(w));
    EXPECT_EQ(Boxes().size(), 2u);
    uitest::Type(*w, A::Maximum, "15");
    uitest::Click(*w, uitest::DialogButton::Ok);
    EXPECT_FALSE(uitest::IsOpen(w));
    ASSERT_EQ(hub.sets.size(), 1u);
    EXPECT_DOUBLE_EQ(hub.sets[0].max_val, 15);
}

// The fields show "%12.4g"; a field left as shown keeps its limit exactly,
// an edited one is read as typed.
TEST_F(AxisRangeDialogTest, UneditedLimitsKeepTheirValues) {
    // The limits have more digits than the fields show. 98765.4321 appears as 9.877e+04, and
    // reading that text back would give 98770.
    struct Case {
        int axis;
        double min_val, max_val;
        const char* typed_max;  // nullptr: left as shown
        double applied_max;
    } cases[] = {{AXIS_Y, 1.23456, 98765.4321, nullptr, 98765.4321},
                 {AXIS_T, 0.123456789, 10.0000001, nullptr, 10.0000001},
                 {AXIS_F, -0.000123456789, 3.14159265, "3.5", 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        hub.sets.clear();
        // Has to come before Open(), since the dialog shows the limits the map has when it opens.
        SetLimits(hub.map, c.axis, {c.min_val, c.max_val});
        AxisRangeDialog* w = Open(c.axis);
        if (c.typed_max) {
            ASSERT_TRUE(uitest::Type(*w, A::Maximum, c.typed_max));
        }
        uitest::Click(*w, uitest::DialogButton::Ok);
        EXPECT_FALSE(uitest::IsOpen(w));
        ASSERT_EQ(hub.sets.size(), 1u);
        // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ, because an untouched limit must come back
        // bit for bit. In the last case only the maximum is edited, so the minimum must still be
        // exact beside a typed 3.5.
        EXPECT_EQ(hub.sets[0].min_val, c.min_val);
        EXPECT_EQ(hub.sets[0].max_val, c.applied_max);
        uitest::ProcessEvents();
    }
}

// t samples that a double cannot tell apart are refused, naming the range.
TEST_F(AxisRangeDialogTest, ATRangeTooFarFromZeroForItsIntervalIsRefused) {
    // The range typed below is 1.5 wide, which makes 1500 intervals, a number that passes
    // elsewhere. Near 1e15, however, neighbouring doubles lie 0.125 apart, so steps of 0.001 would
    // fall on the same number many times over.
    hub.map.SetInterval(0.001);
    AxisRangeDialog* w = Open(AXIS_T);
    ASSERT_TRUE(uitest::Type(*w, A::Minimum, "1e15"));
    ASSERT_TRUE(uitest::Type(*w, A::Maximum, "1000000000000001.5"));
    uitest::Click(*w, uitest::DialogButton::Ok);
    ASSERT_TRUE(uitest::IsOpen(w));
    EXPECT_TRUE(hub.sets.empty());
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The maximum is written out in full: with fewer digits both ends of the range would read
    // 1e+15.
    EXPECT_EQ(boxes[0].text,
              "The samples of t from 1e+15 to 1000000000000001.5 at an interval of 0.001 would not all be different "
              "numbers: choose a larger interval or a range nearer to 0");
    EXPECT_EQ(boxes[0].caption, "Invalid values");
}

TEST_F(AxisRangeDialogTest, CancelAppliesNothingAndAsksNothing) {
    // OK would refuse the empty maximum; Cancel must not even look at it. Nothing is cleared
    // between the rounds, as the records have to be empty after both.
    for (const char* max_text : {"10", ""}) {
        SCOPED_TRACE(max_text);
        AxisRangeDialog* w = Open(AXIS_T);
        uitest::Type(*w, A::Minimum, "0");
        uitest::Type(*w, A::Maximum, max_text);
        ASSERT_TRUE(uitest::Click(*w, uitest::DialogButton::Cancel));
        EXPECT_FALSE(uitest::IsOpen(w));
    }
    EXPECT_TRUE(hub.checks.empty());
    EXPECT_TRUE(hub.sets.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AxisRangeDialogTest, EachWindowKeepsTheAxisItWasOpenedFor) {
    AxisRangeDialog* t = Open(AXIS_T);
    AxisRangeDialog* f = Open(AXIS_F);
    // Changed after both dialogs are open and before either is confirmed, so a dialog that asked
    // again on OK would report AXIS_Y.
    hub.axis = AXIS_Y;  // the main window's code moves on
    for (AxisRangeDialog* w : {t, f}) {
        uitest::Type(*w, A::Minimum, "1");
        uitest::Type(*w, A::Maximum, "2");
    }
    // Confirmed in the opposite order of opening, so the order in sets shows that each range
    // carries the axis of its own dialog.
    uitest::Click(*f, uitest::DialogButton::Ok);
    uitest::Click(*t, uitest::DialogButton::Ok);
    ASSERT_EQ(hub.sets.size(), 2u);
    EXPECT_EQ(hub.sets[0].range_type, AXIS_F);
    EXPECT_EQ(hub.sets[1].range_type, AXIS_T);
    // One query for each opening and none on confirming.
    EXPECT_EQ(hub.axis_queries, 2);
}

}  // namespace
}  // namespace kurvelon
