// The main window's desktop additions on the offscreen platform: the formula
// field, keys and menus, the view, undo, the close prompt, the status bar and
// the mends, through the real widgets.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include "app/messages.h"
#include "app/resources.h"
#include "main_window_fixture.h"
#include "ui/mywindow.h"

namespace kurvelon {
namespace {

// Drives a TMyWindow through its field, keys, menus and mouse, then checks the window, its
// function map and the recorded service calls. Enter supplies the function that most later steps
// need, and Grab turns the client area into an image, so two states can be compared pixel for
// pixel. Answers and file names are queued in services before the action that asks for them.
// Boxes() reads the recorded calls, so clearing services.calls also empties it and limits the next
// count to what follows.
class MainWin : public main_window_test::ShownMainWindow {
protected:
    // An ASSERT_ that fails in here leaves only Enter; the calling test goes on to its own checks.
    void Enter(const std::string& formula) {
        ASSERT_TRUE(uitest::Type(*window, IDC_FORMULA, formula));
        ASSERT_TRUE(uitest::PressReturn(*window, IDC_FORMULA));
    }
    // PNG loses nothing, so comparing two results compares exact pixels. Two unreadable files
    // would both give a null image and compare equal, so the EXPECT_TRUE is what catches a failed
    // grab.
    QImage Grab() {
        const std::string png = dir.filePath("c.png").toStdString();
        EXPECT_TRUE(uitest::GrabClient(*window, png));
        return QImage(QString::fromStdString(png));
    }
    QTemporaryDir dir;
};

TEST_F(MainWin, FormulaFieldReplacesTheFunctionOrSaysWhereItIsWrong) {
    EXPECT_TRUE(uitest::HasFocus(*window, IDC_FORMULA));  // after the exercise box
    Enter("sin(2*t)+t^2");
    ASSERT_TRUE(window->MyFmap->FuncName);
    EXPECT_EQ(*window->MyFmap->FuncName, "sin(2*t)+t^2");
    Enter("t^3-2*t");  // replaces, does not append
    EXPECT_EQ(*window->MyFmap->FuncName, "t^3-2*t");
    EXPECT_EQ(window->MyFmap->npoints, 100);
    EXPECT_EQ(uitest::FindControl(*window, IDC_FORMULA)->text, "t^3-2*t");
    Enter("t^3-*t");
    ASSERT_EQ(Boxes().size(), 1u);
    // Characters count from 1: in "t^3-*t" the stray * follows t, ^, 3 and -, which makes it the
    // fifth.
    EXPECT_NE(Boxes()[0].text.find("at character 5"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(*window->MyFmap->FuncName, "t^3-2*t");  // nothing changed
    EXPECT_NE(window->Title().find("t^3-2*t"), std::string::npos);
}

TEST_F(MainWin, KeysAndMenus) {
    const auto menu = uitest::Menu(*window);
    for (const MenuItem& m : menu) EXPECT_NE(m.label.find('&'), std::string::npos) << m.label;
    struct Case {
        const char* keys;
        ScriptedServices::Kind kind;
    };
    const Case cases[] = {{"Ctrl+O", ScriptedServices::Kind::FileOpen},
                          {"Ctrl+E", ScriptedServices::Kind::FileSave},
                          {"Ctrl+P", ScriptedServices::Kind::Print},
                          {"F1", ScriptedServices::Kind::HelpShow}};
    for (const Case& c : cases) {
        // Ctrl+E and the later Ctrl+S both end in a FileSave, so each count of one needs an
        // emptied record.
        services.calls.clear();
        ASSERT_TRUE(uitest::TriggerShortcut(*window, c.keys)) << c.keys;
        EXPECT_EQ(services.CallsOf(c.kind).size(), 1u) << c.keys;
    }
    Enter("t");
    services.calls.clear();
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+S"));
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileSave).size(), 1u);
    // The Mode items show the active mode.
    ASSERT_TRUE(uitest::TriggerMenu(*window, CM_MODETANGENT));
    EXPECT_TRUE(uitest::MenuChecked(*window, CM_MODETANGENT));
    EXPECT_FALSE(uitest::MenuChecked(*window, CM_MODEDISPLAY));
    EXPECT_EQ(window->StatusField(1), "Mode: Tangents");
}

TEST_F(MainWin, QuitAsksWhenTheFunctionIsUnsavedAndYesKeepsTheWindow) {
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Q"));  // nothing to lose: closes
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_TRUE(Boxes().empty());
    // make_unique runs before the assignment frees the old object, so without this reset two
    // windows would exist for a moment.
    window.reset();
    window = std::make_unique<TMyWindow>(nullptr, "Kurvelon");
    window->Show();
    // Runs events until the first_time start-up work is over; the limit of 100 rounds keeps a
    // window that never gets there from hanging the test.
    for (int i = 0; i < 100 && window->first_time; ++i) uitest::ProcessEvents();
    Enter("t^2-2");
    services.calls.clear();
    // The prompt is answered while the shortcut is still being handled, so the answer has to be
    // waiting. Yes stops the close and leaves the saving to the user.
    services.QueueMessageAnswer(IDYES);
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Q"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Drawing has changed");
    EXPECT_EQ(Boxes()[0].text, "Do you want to save?");
    EXPECT_EQ(Boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Boxes()[0].icon, MsgIcon::Question);
    EXPECT_FALSE(window->IsDestroyed());
    // Saved, it closes without asking.
    services.QueueFile(dir.filePath("f").toStdString());
    ASSERT_TRUE(uitest::TriggerMenu(*window, CM_SAVEFUNCTION));
    EXPECT_EQ(window->IsDirty, 0);
    services.calls.clear();
    uitest::CloseBox(*window);
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_TRUE(Boxes().empty());
    // The unique_ptr still owns the object after its window is destroyed, so its list can be read;
    // it holds the file just saved.
    EXPECT_EQ(window->RecentFiles().size(), 1u);
}

TEST_F(MainWin, WheelZoomsTheViewAndResetRestoresThePicturePixelForPixel) {
    Enter("sin(t)");
    const QImage before = Grab();
    // The zoom lives in View(), apart from the function map's limits; this copy proves that the
    // wheel leaves the latter alone.
    const ViewRange limits = LimitsRange(*window->MyFmap);
    uitest::Wheel(*window, 320, 240, 120, 0);
    EXPECT_TRUE(window->View().Active());
    EXPECT_NE(Grab(), before);
    // The function, its samples and the limits stay as they are.
    EXPECT_EQ(LimitsRange(*window->MyFmap), limits);
    EXPECT_EQ(window->MyFmap->npoints, 100);
    // Dragging pans.
    const ViewRange zoomed = *window->View().Range();
    uitest::Press(*window, uitest::Button::Left, 300, 200);
    uitest::MoveMouse(*window, 350, 200);
    uitest::Release(*window, uitest::Button::Left, 350, 200);
    // The picture follows the pointer: dragging 50 pixels to the right brings smaller t values in
    // from the left.
    EXPECT_LT(window->View().Range()->min_t, zoomed.min_t);
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+0"));
    EXPECT_FALSE(window->View().Active());
    EXPECT_EQ(Grab(), before);
    // Shift zooms only t.
    uitest::Wheel(*window, 320, 240, 120, TWindow::kShift);
    EXPECT_EQ(window->View().Range()->min_y, window->Geometry().min_y);
    EXPECT_DOUBLE_EQ(window->View().Range()->max_y, 1);
    // Sample this view applies the view's t range as the t-axis limits.
    ASSERT_TRUE(uitest::TriggerMenu(*window, CM_VIEWSAMPLE));
    // One wheel notch moved the left edge from -5 to -4. Once these are the axis limits there is
    // nothing left to zoom, so the view is off again.
    EXPECT_DOUBLE_EQ(window->MyFmap->min_t, -4);
    EXPECT_DOUBLE_EQ(window->MyFmap->max_t, 4);
    EXPECT_FALSE(window->View().Active());
}

TEST_F(MainWin, UndoAndRedoFunctionsAndRanges) {
    Enter("t");
    Enter("t^2");
    // The third undo step, after the two formulas. The first Ctrl+Z must take back only this range
    // and keep t^2; the second goes back to t.
    window->SetNewRange(0, 2, AXIS_T);
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Z"));
    EXPECT_DOUBLE_EQ(window->MyFmap->min_t, -5);
    EXPECT_EQ(*window->MyFmap->FuncName, "t^2");
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Z"));
    EXPECT_EQ(*window->MyFmap->FuncName, "t");
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Shift+Z"));
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Shift+Z"));
    EXPECT_EQ(*window->MyFmap->FuncName, "t^2");
    EXPECT_DOUBLE_EQ(window->MyFmap->min_t, 0);
}

TEST_F(MainWin, StatusBarShowsCoordinatesModeAndMethods) {
    Enter("sin(t)");
    const PlotGeometry g = window->Geometry();
    // The plot's top left corner, where t is the axis minimum, -5, and y its maximum, 1.
    uitest::MoveMouse(*window, g.pt1, g.py1);
    EXPECT_EQ(window->StatusField(0), "t = -5   y = 1");
    uitest::MoveMouse(*window, 5, 5);  // in the margin
    EXPECT_EQ(window->StatusField(0), "");
    EXPECT_EQ(window->StatusField(1), "Mode: none");
    EXPECT_NE(window->StatusField(2).find("Derivative: exact"), std::string::npos);
}

// Loading a point list corrects the method to forward difference; a later
// keypad function gets the user's exact derivative back, and says so.
TEST_F(MainWin, AMethodCorrectionDoesNotOutliveItsFunction) {
    const std::string path = dir.filePath("p.pts").toStdString();
    {
        // The inner block closes the stream, so the points are on disk before OpenFile reads them.
        std::ofstream out(path);
        // Writes 21 points, from t = 1.0012 to 3.0012 in steps of 0.1, so the range does not begin
        // on a round number.
        for (int k = 0; k <= 20; ++k) out << 1.0012 + k * 0.1 << " " << k << "\n";
    }
    window->FileName = path;
    window->OpenFile();
    EXPECT_EQ(window->TheSettings.deriv_method, DerivativeMethod::Forward);
    EXPECT_NE(window->StatusField(2).find("corrected"), std::string::npos);
    // The Display dialog confirms as it opens.
    double lo = 0, hi = 0;
    // Loading must leave an initial_t that is valid for these points, or the dialog would open on
    // a value it refuses.
    EXPECT_EQ(window->ValidStartT(window->TheSettings.initial_t, lo, hi), 1);
    Enter("t");
    EXPECT_EQ(window->TheSettings.deriv_method, DerivativeMethod::Exact);
    EXPECT_EQ(window->StatusField(2).find("corrected"), std::string::npos);
}

TEST_F(MainWin, ExerciseCheckBoxIsRemembered) {
    ASSERT_EQ(exercise_boxes, 1u);
    window->Destroy();
    uitest::ProcessEvents();
    // Queued before the window exists, because the box appears during start-up; false stands for
    // the tick taken away.
    services.QueueCheckAnswer(false);
    window = std::make_unique<TMyWindow>(nullptr, "Kurvelon");
    window->Show();
    for (int i = 0; i < 100 && window->first_time; ++i) uitest::ProcessEvents();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].checkLabel, "Show an exercise at start-up");
    EXPECT_EQ(store.values[TMyWindow::kKeyShowExercise], "0");
    window->Destroy();
    uitest::ProcessEvents();
    // Drops the second start's box, so that the empty Boxes() below speaks for the third start
    // alone.
    services.calls.clear();
    window = std::make_unique<TMyWindow>(nullptr, "Kurvelon");
    window->Show();
    for (int i = 0; i < 100 && window->first_time; ++i) uitest::ProcessEvents();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainWin, TangentReportUsesAFixedPitch) {
    Enter("sin(t)");
    ASSERT_TRUE(uitest::TriggerMenu(*window, CM_MODETANGENT));
    // Sets the tangent by hand in place of a left click on the curve, so the right click has
    // something to report.
    window->TangentPoint = TPoint(0, 0);
    window->TangentGradient = 1;
    uitest::Press(*window, uitest::Button::Right, 320, 240);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().caption, msg::kTangentCaption);
    EXPECT_TRUE(Boxes().back().fixedPitch);
}

}  // namespace
}  // namespace kurvelon
