/*
 * Checks the lifetime and event rules of TWindow: who deletes a window, who is told when it goes,
 * and how closing, controls, edit limits and posted calls behave. A ProbeWindow enters its
 * destruction and its deletion in a Journal as two separate facts, because an owned window is
 * destroyed at once but deleted only when events are processed. Tests that count deletions
 * therefore look at the Journal before and after uitest::ProcessEvents(). The Journal is declared
 * ahead of the windows in each test, so that it outlives them.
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

struct Journal {
    std::vector<std::string> events;
    int destroyed = 0;  // WMDestroy calls
    int deleted = 0;    // destructor calls
};

class ProbeWindow : public TWindow {
public:
    // The base gets a copy of name before name_ takes the string by move; bases are initialised
    // first, so the move cannot empty it too early.
    ProbeWindow(TWindow* parent, Journal& j, std::string name = "w")
        : TWindow(parent, name), journal(j), name_(std::move(name)) {}
    ~ProbeWindow() override { ++journal.deleted; }

    Journal& journal;
    bool allowClose = true;
    int closeAsked = 0;

protected:
    // Counts the question even when the answer is no, so a test can tell a refused close from one
    // that never asked.
    bool CanClose() override {
        ++closeAsked;
        return allowClose;
    }
    // Runs only for a window that is destroyed while still a ProbeWindow. Once ~ProbeWindow has
    // run, virtual calls from the base destructor no longer reach this override, so plain deletion
    // leaves no event.
    void WMDestroy() override {
        ++journal.destroyed;
        journal.events.push_back("destroy " + name_);
    }

private:
    std::string name_;
};

// How a parent goes: destroyed through the platform, or deleted by its owner.
class ParentGoes : public ::testing::TestWithParam<bool> {};

// Five windows, deleted in steps. Destroyed: second makes 1, child and grandchild 3, the parent
// object 4, unowned 5. Deleted: second makes 1, parent with child and grandchild 4, unowned 5.
TEST_P(ParentGoes, ItsChildrenGoWithItOnceAndOwnedOnesAreDeleted) {
    const bool viaDestroy = GetParam();
    Journal j;
    auto parent = std::make_unique<ProbeWindow>(nullptr, j, "parent");
    auto* child = parent->MakeChild<ProbeWindow>(j, "child");
    auto* grandchild = child->MakeChild<ProbeWindow>(j, "grandchild");
    auto* second = parent->MakeChild<ProbeWindow>(j, "second");
    // Listed among the children like the others, but held by this unique_ptr, so the parent must
    // never delete it.
    auto unowned = std::make_unique<ProbeWindow>(parent.get(), j, "unowned");
    EXPECT_EQ(parent->Children(), (std::vector<TWindow*>{child, second, unowned.get()}));
    EXPECT_EQ(grandchild->Parent(), child);

    second->Destroy();  // a child may go on its own
    // The list shrinks at once, although the object behind second still exists until events are
    // processed.
    EXPECT_EQ(parent->Children(), (std::vector<TWindow*>{child, unowned.get()}));
    EXPECT_FALSE(uitest::IsOpen(second));
    EXPECT_EQ(j.deleted, 0);  // deleted when control returns to the event loop
    uitest::ProcessEvents();
    EXPECT_EQ(j.deleted, 1);

    // Stays the whole list in the Deleted case, since deleting a window without Destroy() adds no
    // event.
    std::vector<std::string> want = {"destroy second"};
    if (viaDestroy) {
        parent->Destroy();
        EXPECT_TRUE(parent->IsDestroyed());
        EXPECT_TRUE(unowned->IsDestroyed());
        EXPECT_TRUE(parent->Children().empty());
        uitest::ProcessEvents();
        EXPECT_EQ(j.deleted, 3);  // the owned children; the others belong to their owners
        // A parent comes before its children, and a child's own subtree before the next sibling:
        // grandchild precedes unowned.
        want.insert(want.end(), {"destroy parent", "destroy child", "destroy grandchild", "destroy unowned"});
    }
    // After Destroy() only the parent object itself is left to delete; otherwise this takes child
    // and grandchild along at once, without the event loop.
    parent.reset();
    EXPECT_EQ(j.deleted, 4);
    // The unowned window outlives its parent, so its link must be cleared or it would dangle.
    EXPECT_EQ(unowned->Parent(), nullptr);
    // child and grandchild are deleted by now: their pointers only serve as addresses to ask about
    // and must not be dereferenced.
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
    deleted.reset();
    EXPECT_TRUE(heard.empty());
    parent.Destroy();
    // The parent is heard first although the child's handler was registered first: the order is
    // that of destruction.
    EXPECT_EQ(heard, (std::vector<std::string>{"parent", "child"}));
    // Deletes the destroyed child while the Journal it counts in still exists.
    uitest::ProcessEvents();
}

TEST(Window, AHandlerCanDestroyItsOwnWindow) {
    Journal j;
    ProbeWindow parent(nullptr, j, "parent");
    auto* w = parent.MakeChild<ProbeWindow>(j, "child");
    w->AddControl({2, ControlKind::PushButton, "Cancel", 10, 10, 60, 30, kNoStyle});
    // Stays -1 if the handler never runs, which the check for 0 below would catch.
    int deletedInsideHandler = -1;
    w->Bind(2, [w, &j, &deletedInsideHandler](int) {
        w->Destroy();
        w->SetTitle("still usable");  // the object lives until the handler returns
        deletedInsideHandler = j.deleted;
    });

    ASSERT_TRUE(uitest::Click(*w, 2));
    EXPECT_EQ(deletedInsideHandler, 0);
    uitest::ProcessEvents();
    EXPECT_EQ(j.deleted, 1);
    EXPECT_EQ(j.destroyed, 1);
    EXPECT_TRUE(parent.Children().empty());

    auto* w2 = parent.MakeChild<ProbeWindow>(j, "child2");
    w2->AddControl({3, ControlKind::PushButton, "Close", 10, 10, 60, 30, kNoStyle});
    w2->Bind(3, [w2](int) {
        w2->Destroy();
        // If this were not ignored, j.destroyed would end at 3 instead of 2.
        w2->Destroy();  // a second call does nothing
    });
    w2->Show();
    ASSERT_TRUE(uitest::Click(*w2, 3));
    uitest::ProcessEvents();
    EXPECT_EQ(j.deleted, 2);
    EXPECT_EQ(j.destroyed, 2);
}

// Closing from the frame and Close() both ask CanClose.
class CloseRoute : public ::testing::TestWithParam<bool> {};

// Both routes run the same two rounds on one window: a refusal must leave it open and visible, and
// a later agreement must still close it, with one question asked each time.
TEST_P(CloseRoute, AsksCanCloseAndClosesOnlyWhenItAgrees) {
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
    w.allowClose = false;
    close();
    EXPECT_EQ(w.closeAsked, 1);
    EXPECT_FALSE(w.IsDestroyed());
    EXPECT_TRUE(uitest::IsVisible(w));

    w.allowClose = true;
    close();
    EXPECT_EQ(w.closeAsked, 2);
    // w belongs to the test, not to a parent, so it can still be asked after it is destroyed.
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
    // Position and size become left, top, right and bottom: 20 + 150 = 170 and 50 + 30 = 80.
    EXPECT_EQ(edit->rect, (Rect{20, 50, 170, 80}));
    EXPECT_EQ(uitest::FindControl(w, 1)->rect, (Rect{20, 220, 80, 250}));
    EXPECT_EQ(edit->text, "-5");

    ASSERT_TRUE(uitest::Type(w, 101, std::string(40, '7')));
    EXPECT_EQ(w.GetItemText(101, 100), std::string(28, '7'));
    // The second argument is a buffer size that counts the terminator: 29 is just enough for 28
    // characters, and 5 leaves room for four.
    EXPECT_EQ(w.GetItemText(101, 29), std::string(28, '7'));
    EXPECT_EQ(w.GetItemText(101, 5), "7777");
    EXPECT_FALSE(uitest::Type(w, 1, "x"));  // not an edit

    int okClicks = 0;
    w.Bind(1, [&](int notify) { okClicks += notify == TWindow::kClicked; });
    EXPECT_TRUE(uitest::Click(w, 1));
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(uitest::Click(w, 101));
}

TEST(Window, PostedCallsRunLaterAndOnlyWhileTheirWindowIsOpen) {
    Journal j;
    ProbeWindow kept(nullptr, j, "kept");
    ProbeWindow gone(nullptr, j, "gone");
    std::vector<std::string> ran;
    kept.PostCall([&] { ran.push_back("kept"); });
    gone.PostCall([&] { ran.push_back("gone"); });
    EXPECT_TRUE(ran.empty());
    // Comes between posting and running. The object of gone lives on to the end of the test, so it
    // is destruction, not deletion, that drops the call.
    gone.Destroy();
    uitest::ProcessEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

TEST(Window, OpenWindowsCanBeFoundByTypeAndTitle) {
    Journal j;
    ProbeWindow main(nullptr, j, "Kurvelon");
    auto* a = main.MakeChild<ProbeWindow>(j, "Axis Range");
    auto* b = main.MakeChild<ProbeWindow>(j, "Axis Range");
    // Two windows share the title, and the one opened later is found. Once b is destroyed the
    // search falls back to a, without waiting for b to be deleted.
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("Axis Range"), b);
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("Kurvelon"), &main);
    b->Destroy();
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("Axis Range"), a);
    EXPECT_EQ(uitest::FindOpen<ProbeWindow>("nothing"), nullptr);
}

}  // namespace
}  // namespace kurvelon
