/*
 * Tests TWindow through ProbeWindow, a subclass that writes the handler calls it receives into a
 * Journal shared with the test. The uitest helpers play the user: they press keys and buttons,
 * trigger menu commands and look up controls. Destroying a window and deleting its object are
 * separate steps, counted separately: Destroy takes effect at once, while a child owned by its
 * parent is deleted later, when events are processed. Tests therefore call ProcessEvents before
 * they look at deletions or posted calls.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "testing/uitest.h"
#include "platform/window.h"

namespace kurvelon {
namespace {

// Kept outside the windows because it must still be readable after they are gone. Their
// destructors write to it, so tests declare it before the windows.
struct Journal {
    std::vector<std::string> events;
    int destroyed = 0;  // WMDestroy calls
    int deleted = 0;    // destructor calls
};

class ProbeWindow : public TWindow {
public:
    // The base class is initialised first, so it gets the name before the name is moved into the
    // member.
    ProbeWindow(TWindow* parent, Journal& j, std::string name = "w")
        : TWindow(parent, name), journal(j), name_(std::move(name)) {}
    ~ProbeWindow() override { ++journal.deleted; }

    Journal& journal;
    bool allowClose = true;
    int closeAsked = 0;
    std::function<void(DC&)> draw;
    std::function<void()> onLButton;
    Rect lastPaintRect;

protected:
    void Paint(DC& dc, const Rect& client) override {
        lastPaintRect = client;
        if (draw) draw(dc);
    }
    void WMLButtonDown(int x, int y) override {
        Log("L", x, y);
        if (onLButton) onLButton();
    }
    void WMLButtonUp(int x, int y) override { Log("LU", x, y); }
    void WMRButtonDown(int x, int y) override { Log("R", x, y); }
    void WMMouseMove(int x, int y) override { Log("M", x, y); }
    bool WMKeyDown(Key key, unsigned mods) override {
        journal.events.push_back("key " + std::to_string(static_cast<int>(key)) + " mods " + std::to_string(mods));
        return key != Key::Escape;
    }
    void WMMouseWheel(int x, int y, int steps, unsigned mods) override {
        Log("W", x, y);
        journal.events.push_back("steps " + std::to_string(steps) + " mods " + std::to_string(mods));
    }
    bool CanClose() override {
        ++closeAsked;
        return allowClose;
    }
    // Logs the name so that a test can check the order in which a family of windows is destroyed.
    void WMDestroy() override {
        ++journal.destroyed;
        journal.events.push_back("destroy " + name_);
    }

private:
    void Log(const char* what, int x, int y) {
        journal.events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::string name_;
};

// Compares labels and structure recursively. The id counts just for entries without children, as
// an entry that opens a submenu is no command.
bool SameMenu(const std::vector<MenuItem>& a, const std::vector<MenuItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].label != b[i].label || !SameMenu(a[i].children, b[i].children)) return false;
        if (a[i].children.empty() && a[i].id != b[i].id) return false;
    }
    return true;
}

TEST(Window, MenuTableIsBuiltAsGivenAndItsCommandsReachTheirHandlers) {
    Journal j;
    ProbeWindow w(nullptr, j);
    w.Resize(300, 200);
    const std::vector<MenuItem> menu = {
        {"&File", 0, {{"&Open...", 24330, {}}, {"Save", 0, {{"Function...", 121, {}}, {"Derivative...", 122, {}}}}}},
        {"&Help", 1, {}},
        {"Mode", 0, {{"Clear", 173, {}}}},
    };
    w.SetMenu(menu);
    EXPECT_TRUE(SameMenu(uitest::Menu(w), menu));
    // The menu bar is not taken from the client area.
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 300, 200}));

    std::vector<std::pair<int, int>> got;
    // The id is captured by value because the loop variable changes and is gone by the time the
    // handler runs.
    for (int id : {24330, 121, 122, 1, 173})
        w.Bind(id, [&got, id](int notify) { got.push_back({id, notify}); });
    // Triggered in a different order from the binding, so the list can match only if each command
    // reaches its own handler: 173 was bound last and comes first.
    for (int id : {173, 1, 24330, 122, 121}) EXPECT_TRUE(uitest::TriggerMenu(w, id)) << id;
    const std::vector<std::pair<int, int>> want = {{173, 0}, {1, 0}, {24330, 0}, {122, 0}, {121, 0}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(uitest::TriggerMenu(w, 999));

    // A new table replaces the old one.
    w.SetMenu({{"&Help", 1, {}}});
    // The handler for 121 is still bound; the command can't be triggered because its menu entry
    // has gone.
    EXPECT_FALSE(uitest::TriggerMenu(w, 121));
    EXPECT_EQ(uitest::Menu(w).size(), 1u);
}

// The bars a main window can have around its client area: adding them
// leaves the client area its size, the tool bar's edit is a control like any
// other, and a checked menu command shows its check.
TEST(Window, ToolAndStatusBarsKeepTheClientSize) {
    Journal j;
    ProbeWindow w(nullptr, j);
    w.Resize(300, 200);
    w.SetMenu({{"&Mode", 0, {{"&None", 171, {}}, {"&Tangents", 172, {}}}}});
    w.AddToolBarEdit(900, "f(t) =", "t^2");
    // Field 1 is set before field 0 on purpose: the order of the calls must not matter, and a
    // field not set, such as 2, reads as empty.
    w.SetStatusField(1, "Newton");
    w.SetStatusField(0, "t = 1");
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 300, 200}));
    w.Show();
    uitest::ProcessEvents();
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(w.StatusField(0), "t = 1");
    EXPECT_EQ(w.StatusField(1), "Newton");
    EXPECT_EQ(w.StatusField(2), "");

    EXPECT_EQ(w.GetItemText(900, 80), "t^2");
    int returns = 0;
    // Adds 1 for the Return key and 0 for other notifications, so a notice about the typing would
    // not disturb the count.
    w.Bind(900, [&returns](int code) { returns += code == TWindow::kReturnPressed; });
    ASSERT_TRUE(uitest::Type(w, 900, "t^3"));
    ASSERT_TRUE(uitest::PressReturn(w, 900));
    EXPECT_EQ(w.GetItemText(900, 80), "t^3");
    EXPECT_EQ(returns, 1);

    // Bars made once the window is shown keep the client's size too.
    ProbeWindow shown(nullptr, j);
    // This time the size is set and the window shown first, so the bars arrive when the layout
    // already exists.
    shown.Resize(300, 200);
    shown.Show();
    uitest::ProcessEvents();
    shown.SetStatusField(0, "later");
    shown.AddToolBarEdit(901, "x =", "1");
    uitest::ProcessEvents();
    EXPECT_EQ(shown.GetClientRect(), (Rect{0, 0, 300, 200}));

    w.CheckMenuItem(172, true);
    EXPECT_TRUE(uitest::MenuChecked(w, 172));
    EXPECT_FALSE(uitest::MenuChecked(w, 171));
    w.CheckMenuItem(172, false);
    EXPECT_FALSE(uitest::MenuChecked(w, 172));
}

TEST(Window, KeysReachTheClientAreaOnceItHasTheFocus) {
    Journal j;
    ProbeWindow w(nullptr, j);
    w.Show();
    // The test gives the client area the focus explicitly, as keys go to whichever widget has it.
    w.FocusClient();
    uitest::PressKey(w, Qt::Key_Right);
    uitest::PressKey(w, Qt::Key_Left, Qt::ShiftModifier);
    uitest::PressKey(w, Qt::Key_A);  // not one the client area takes
    const std::vector<std::string> want = {
        "key " + std::to_string(static_cast<int>(TWindow::Key::Right)) + " mods 0",
        "key " + std::to_string(static_cast<int>(TWindow::Key::Left)) + " mods 1"};
    EXPECT_EQ(j.events, want);
}

TEST(Window, WheelNotchesArriveWithPositionAndModifiers) {
    Journal j;
    ProbeWindow w(nullptr, j);
    w.Show();
    // A notch is 120 units, so 240 makes two steps. The 60 is too little for a step and causes no
    // call at all; together with the following -180 it makes -120, one step back. The expected
    // modifiers are 1 for Shift and 2 for Control.
    uitest::Wheel(w, 30, 40, 240, TWindow::kShift);
    uitest::Wheel(w, 31, 41, 60, 0);  // half a notch: nothing yet
    uitest::Wheel(w, 32, 42, -180, TWindow::kControl);
    const std::vector<std::string> want = {"W 30,40", "steps 2 mods 1", "W 32,42", "steps -1 mods 2"};
    EXPECT_EQ(j.events, want);
}

TEST(Window, ReDrawPaintsOnceBeforeReturningOnAWhiteBackground) {
    Journal j;
    ProbeWindow w(nullptr, j);
    w.Resize(120, 80);
    w.draw = [](DC& dc) {
        dc.SelectPen({1, {255, 0, 0}});
        dc.MoveTo(10, 40);
        dc.LineTo(110, 40);
    };
    // Counts are compared with an earlier reading and not with fixed numbers, because showing a
    // window may paint it more than once.
    const int hidden = uitest::PaintCount(w);
    w.ReDraw();  // a hidden window has nothing to paint
    EXPECT_EQ(uitest::PaintCount(w), hidden);

    w.Show();
    // Finishes the painting caused by Show, so that the one paint counted below comes from ReDraw.
    uitest::ProcessEvents();
    const int before = uitest::PaintCount(w);
    w.ReDraw();
    // No events are processed in between, so this holds only if ReDraw paints before it returns.
    EXPECT_EQ(uitest::PaintCount(w), before + 1);
    EXPECT_EQ(w.lastPaintRect, (Rect{0, 0, 120, 80}));

    QTemporaryDir dir;
    const std::string png = dir.filePath("client.png").toStdString();
    ASSERT_TRUE(uitest::GrabClient(w, png));
    const QImage img(QString::fromStdString(png));
    ASSERT_EQ(img.size(), QSize(120, 80));
    // A pixel off the line shows the background, which the drawing function itself doesn't paint.
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60, 40), QColor(255, 0, 0));
}

TEST(Window, MouseInputArrivesWithClientCoordinates) {
    Journal j;
    ProbeWindow w(nullptr, j);
    // The menu is there to show that it doesn't shift the coordinates: (0, 0) is still the corner
    // of the client area.
    w.SetMenu({{"&Help", 1, {}}});
    w.Show();
    uitest::Press(w, uitest::Button::Left, 10, 20);
    uitest::Release(w, uitest::Button::Left, 11, 21);
    uitest::Press(w, uitest::Button::Right, 0, 0);
    uitest::Release(w, uitest::Button::Right, 1, 1);  // no handler for this one
    uitest::MoveMouse(w, 639, 479);
    const std::vector<std::string> want = {"L 10,20", "LU 11,21", "R 0,0", "M 639,479"};
    EXPECT_EQ(j.events, want);
}

// How a parent goes: destroyed through the platform, or deleted by its owner.
class ParentGoes : public ::testing::TestWithParam<bool> {};

TEST_P(ParentGoes, ItsChildrenGoWithItOnceAndOwnedOnesAreDeleted) {
    // True destroys the parent before deleting it; false deletes it straight away.
    const bool viaDestroy = GetParam();
    Journal j;
    // Who owns what explains the counts below: the parent owns child and second, child owns
    // grandchild, and the test itself owns parent and unowned.
    auto parent = std::make_unique<ProbeWindow>(nullptr, j, "parent");
    auto* child = parent->MakeChild<ProbeWindow>(j, "child");
    auto* grandchild = child->MakeChild<ProbeWindow>(j, "grandchild");
    auto* second = parent->MakeChild<ProbeWindow>(j, "second");
    auto unowned = std::make_unique<ProbeWindow>(parent.get(), j, "unowned");
    EXPECT_EQ(parent->Children(), (std::vector<TWindow*>{child, second, unowned.get()}));
    EXPECT_EQ(grandchild->Parent(), child);

    second->Destroy();  // a child may go on its own
    // A destroyed child leaves its parent's list at once, although its object still exists until
    // events are processed.
    EXPECT_EQ(parent->Children(), (std::vector<TWindow*>{child, unowned.get()}));
    EXPECT_FALSE(uitest::IsOpen(second));
    EXPECT_EQ(j.deleted, 0);  // deleted when control returns to the event loop
    uitest::ProcessEvents();
    EXPECT_EQ(j.deleted, 1);

    // What is expected when the parent is simply deleted: WMDestroy isn't called for it or for its
    // remaining children, so the journal holds just the child destroyed earlier.
    std::vector<std::string> want = {"destroy second"};
    if (viaDestroy) {
        parent->Destroy();
        EXPECT_TRUE(parent->IsDestroyed());
        EXPECT_TRUE(unowned->IsDestroyed());
        EXPECT_TRUE(parent->Children().empty());
        uitest::ProcessEvents();
        EXPECT_EQ(j.deleted, 3);  // the owned children; the others belong to their owners
        // The parent is told first, then its children in the order they were made, with a child's
        // own children before its next sibling.
        want.insert(want.end(), {"destroy parent", "destroy child", "destroy grandchild", "destroy unowned"});
    }
    parent.reset();
    // Both ways lead to 4: after Destroy three children were already deleted and the parent is
    // added; otherwise second was, and parent, child and grandchild go now.
    EXPECT_EQ(j.deleted, 4);
    // The surviving child must forget its parent, or it would keep a pointer to a deleted window.
    EXPECT_EQ(unowned->Parent(), nullptr);
    // child and grandchild point to deleted objects here, so their addresses may be looked up but
    // not followed.
    EXPECT_FALSE(uitest::IsOpen(child));
    EXPECT_FALSE(uitest::IsOpen(grandchild));
    EXPECT_FALSE(uitest::IsOpen(unowned.get()));
    unowned.reset();
    EXPECT_EQ(j.deleted, 5);
    EXPECT_EQ(j.events, want);
}

INSTANTIATE_TEST_SUITE_P(Window, ParentGoes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Destroyed" : "Deleted"; });

// Whoever keeps a pointer to a window hears when it is destroyed, children
// with their parent; a window deleted without being destroyed tells nobody.
TEST(Window, OnDestroyedTellsWhenTheWindowIsDestroyed) {
    Journal j;
    ProbeWindow parent(nullptr, j, "parent");
    auto* child = parent.MakeChild<ProbeWindow>(j, "child");
    std::vector<std::string> heard;
    child->OnDestroyed([&heard] { heard.push_back("child"); });
    parent.OnDestroyed([&heard] { heard.push_back("parent"); });
    auto deleted = std::make_unique<ProbeWindow>(nullptr, j, "deleted");
    deleted->OnDestroyed([&heard] { heard.push_back("deleted"); });
    // Deletes the window without Destroy, the case in which the callback must stay silent.
    deleted.reset();
    EXPECT_TRUE(heard.empty());
    parent.Destroy();
    // The parent's callback runs before the child's, the same order as for WMDestroy.
    EXPECT_EQ(heard, (std::vector<std::string>{"parent", "child"}));
    // Lets the pending deletion of the child happen while the parent and the journal still exist.
    uitest::ProcessEvents();
}

TEST(Window, AHandlerCanDestroyItsOwnWindow) {
    Journal j;
    ProbeWindow parent(nullptr, j, "parent");
    auto* w = parent.MakeChild<ProbeWindow>(j, "child");
    w->AddControl({2, ControlKind::PushButton, "Cancel", 10, 10, 60, 30, kNoStyle});
    // Stays at -1 if the handler doesn't run, which the check for 0 below would then catch.
    int deletedInsideHandler = -1;
    // Destroying the window from its own handler must put off the deletion, since the handler goes
    // on to use the window and the event code returns through it.
    w->Bind(2, [w, &j, &deletedInsideHandler](int) {
        w->Destroy();
        w->SetTitle("still usable");  // the object lives until the handler returns
        deletedInsideHandler = j.deleted;
    });
    w->onLButton = [w] { w->Destroy(); };

    ASSERT_TRUE(uitest::Click(*w, 2));
    EXPECT_EQ(deletedInsideHandler, 0);
    uitest::ProcessEvents();
    // One deletion and one WMDestroy for this window; the totals go on to 2 with the next one.
    EXPECT_EQ(j.deleted, 1);
    EXPECT_EQ(j.destroyed, 1);
    EXPECT_TRUE(parent.Children().empty());

    auto* w2 = parent.MakeChild<ProbeWindow>(j, "child2");
    w2->onLButton = [w2] {
        w2->Destroy();
        w2->Destroy();  // a second call does nothing
    };
    w2->Show();
    uitest::Press(*w2, uitest::Button::Left, 5, 5);
    uitest::ProcessEvents();
    EXPECT_EQ(j.deleted, 2);
    // The second Destroy adds nothing: two windows were destroyed, so WMDestroy ran twice in all.
    EXPECT_EQ(j.destroyed, 2);
}

// Closing from the frame and Close() both ask CanClose.
class CloseRoute : public ::testing::TestWithParam<bool> {};

TEST_P(CloseRoute, AsksCanCloseAndClosesOnlyWhenItAgrees) {
    // True closes through the frame's close box, false through Close(); the expectations are the
    // same for both.
    const bool fromFrame = GetParam();
    Journal j;
    ProbeWindow w(nullptr, j);
    w.Show();
    auto close = [&] {
        if (fromFrame)
            uitest::CloseBox(w);
        else
            w.Close();
    };
    // A refusal must leave the window open and visible, and it must be asked again next time
    // rather than remember the answer.
    w.allowClose = false;
    close();
    EXPECT_EQ(w.closeAsked, 1);
    EXPECT_FALSE(w.IsDestroyed());
    EXPECT_TRUE(uitest::IsVisible(w));

    w.allowClose = true;
    close();
    EXPECT_EQ(w.closeAsked, 2);
    EXPECT_TRUE(w.IsDestroyed());
    EXPECT_FALSE(uitest::IsVisible(w));
    EXPECT_EQ(j.destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Window, CloseRoute, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "CloseBox" : "CloseCall"; });

TEST(Window, PlainWindowControlsSitAtPixelPositionsAndEditsKeepTheirLimit) {
    Journal j;
    ProbeWindow w(nullptr, j, "Axis Range");
    w.Resize(300, 300);
    w.AddControl({1, ControlKind::PushButton, "OK", 20, 220, 60, 30, kNoStyle});
    w.AddControl({-1, ControlKind::Static, "Minimum t value:", 20, 30, 160, 20, kNoStyle});
    w.AddControl({101, ControlKind::Edit, "-5", 20, 50, 150, 30, kNoStyle});
    w.SetEditLimit(101, 28);

    const auto edit = uitest::FindControl(w, 101);
    ASSERT_TRUE(edit);
    // Controls are given as position and size but reported as corners: 20 + 150 = 170 and 50 + 30
    // = 80.
    EXPECT_EQ(edit->rect, (Rect{20, 50, 170, 80}));
    EXPECT_EQ(uitest::FindControl(w, 1)->rect, (Rect{20, 220, 80, 250}));
    EXPECT_EQ(edit->text, "-5");

    // Types 40 characters into a field limited to 28, so the last twelve must be dropped.
    ASSERT_TRUE(uitest::Type(w, 101, std::string(40, '7')));
    EXPECT_EQ(w.GetItemText(101, 100), std::string(28, '7'));
    // The number passed to GetItemText is a buffer size with room for a terminating null: 29 is
    // just enough for the 28 characters, and 5 gives four.
    EXPECT_EQ(w.GetItemText(101, 29), std::string(28, '7'));
    EXPECT_EQ(w.GetItemText(101, 5), "7777");
    EXPECT_FALSE(uitest::Type(w, 1, "x"));  // not an edit

    int okClicks = 0;
    // Counts only the click notification, so another notice from the button would leave the total
    // at 0.
    w.Bind(1, [&](int notify) { okClicks += notify == TWindow::kClicked; });
    EXPECT_TRUE(uitest::Click(w, 1));
    EXPECT_EQ(okClicks, 1);
    // The edit exists but isn't something to click, so the helper reports failure.
    EXPECT_FALSE(uitest::Click(w, 101));
}

TEST(Window, PostedCallsRunLaterAndOnlyWhileTheirWindowIsOpen) {
    Journal j;
    ProbeWindow kept(nullptr, j, "kept");
    ProbeWindow gone(nullptr, j, "gone");
    std::vector<std::string> ran;
    kept.PostCall([&] { ran.push_back("kept"); });
    gone.PostCall([&] { ran.push_back("gone"); });
    // PostCall must not run the function at once, even though nothing else is pending.
    EXPECT_TRUE(ran.empty());
    // The window object lives on as a local variable, so it is the destruction, not the deletion,
    // that drops its posted call.
    gone.Destroy();
    uitest::ProcessEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

TEST(Window, OpenWindowsCanBeFoundByTypeAndTitle) {
    Journal j;
    ProbeWindow main(nullptr, j, "Kurvelon");
    auto* a = main.MakeChild<ProbeWindow>(j, "Axis Range");
    auto* b = main.MakeChild<ProbeWindow>(j, "Axis Range");
    // With two open windows of the same title, the one made last is found.
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("Axis Range"), b);
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("Kurvelon"), &main);
    b->Destroy();
    // No events have been processed since Destroy, so b is not yet deleted; being destroyed is
    // enough for it to be passed over in favour of a.
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("Axis Range"), a);
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("nothing"), nullptr);
}

}  // namespace
}  // namespace kurvelon
