// The main window on the offscreen platform, driven through its menu, the
// mouse and the scripted standard dialogs.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/exercises.h"
#include "app/main_menu.h"
#include "app/rules.h"
#include "app/version.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "testing/recordingdc.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "main_window_fixture.h"
#include "testing/files.h"
#include "ui/display_dialog.h"
#include "ui/axis_range_dialog.h"
#include "ui/wave_dialog.h"
#include "ui/startup.h"

#include <unistd.h>

namespace kurvelon {
namespace {

namespace fs = std::filesystem;
using uitest::Button;

using testfiles::Slurp;

using MainWindowTest = main_window_test::ShownMainWindow;

// The menu bar as built matches its description: labels with their
// mnemonics, shortcuts, check marks, and each command on its own action; the
// recent files start with the placeholder.
void ExpectSameMenu(const MainWindow& w, const std::vector<uitest::MenuEntryInfo>& got,
                    const std::vector<MenuEntry>& want) {
    // The two lists are indexed in step below, so their sizes must agree first. A failed ASSERT
    // returns from this call alone: in a recursive call the parent level carries on with its next
    // entry.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Traces nest with the recursion, so a failure deep in a submenu prints the label of every
        // menu on the way down to it.
        SCOPED_TRACE(want[i].label);
        EXPECT_EQ(got[i].label, want[i].label);
        switch (want[i].kind) {
        case MenuEntry::Kind::Command:
            // The actions are compared by identity: the entry must be the very QAction the window
            // hands out for that command, not merely one with the same label.
            EXPECT_EQ(got[i].action, w.Action(want[i].command));
            EXPECT_EQ(got[i].shortcut, want[i].shortcut);
            EXPECT_EQ(got[i].checkable, want[i].checkable);
            break;
        case MenuEntry::Kind::Submenu: ExpectSameMenu(w, got[i].children, want[i].children); break;
        case MenuEntry::Kind::RecentFiles:
            // Stops before children[0] is read when the submenu is empty. One child is expected
            // because nothing has been opened yet, so the placeholder stands alone.
            ASSERT_EQ(got[i].children.size(), 1u);
            EXPECT_EQ(got[i].children[0].label, kNoRecentFiles);
            break;
        }
    }
}

// The fixture has already shown the window, so this test looks at the state after the first paint.
// The whole menu is compared with its description, and then some entries are compared with literal
// text, which would catch a mistake in the description itself.
TEST_F(MainWindowTest, StartsWithTheMenuTheExerciseAndTheInvitation) {
    EXPECT_EQ(Title(), "Kurvelon");
    ExpectSameMenu(*window, uitest::MenuOf(*window), MainMenu());
    const auto menu = uitest::MenuOf(*window);
    EXPECT_EQ(menu[0].label, "&File");
    EXPECT_EQ(menu[1].label, "&Help");
    ASSERT_EQ(menu[1].children.size(), 3u);
    EXPECT_EQ(menu[1].children[0].label, "&Contents");
    EXPECT_EQ(menu[1].children[0].action, window->Action(Command::HelpContents));
    EXPECT_EQ(menu[1].children[0].shortcut, "F1");
    EXPECT_EQ(menu[1].children[1].label, "&Exercises...");
    EXPECT_EQ(menu[1].children[2].label, "&About Kurvelon");
    EXPECT_EQ(menu[1].children[2].action, window->Action(Command::About));
    EXPECT_EQ(menu[0].children[0].action, window->Action(Command::Open));
    EXPECT_EQ(menu[0].children[1].label, "Recent &files");
    // The first paint showed one exercise: its title as caption, its text.
    ASSERT_EQ(exercise_boxes, 1u);
    EXPECT_TRUE(window->StartupDone());
    EXPECT_GE(window->ExerciseIndex(), 0);
    EXPECT_LE(window->ExerciseIndex(), 49);
    // Later paints never show it again.
    window->Plot()->repaint();
    // A new plot size gives the window another reason to paint, and the events are then processed
    // so that a box opened late would already be in Boxes().
    window->SetPlotSize(500, 400);
    uitest::ProcessEvents();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(window->FunctionMap().FunctionDefined(), 0);
    EXPECT_EQ(window->FunctionMap().NumSamples(), 0);
}

// Every command is on the menu exactly once: two items for one command, or
// a command no item reaches, would be a mistake in the description.
TEST(MainWindowMenu, EveryCommandIsOnTheMenuOnce) {
    // One counter for each command, indexed by the enumerator's number. The size takes
    // ErrorAgainstStep as the highest value: a command added after it would make seen.at() throw
    // instead of being counted, so this line must follow the end of the enum.
    std::vector<int> seen(static_cast<std::size_t>(Command::ErrorAgainstStep) + 1, 0);
    std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& items) {
        for (const MenuEntry& m : items) {
            // Submenus and the recent files entry are not counted themselves, but the children of
            // every entry are visited. The recursion ends where an entry has no children.
            if (m.kind == MenuEntry::Kind::Command) ++seen.at(static_cast<std::size_t>(m.command));
            collect(m.children);
        }
    };
    collect(MainMenu());
    for (std::size_t c = 0; c < seen.size(); ++c) EXPECT_EQ(seen[c], 1) << c;
}

// The order matters: the mark has to exist before ModeClear, so that the empty list afterwards
// shows that leaving the mode removed it.
TEST_F(MainWindowTest, ClearCommandLeavesTheModeAndCloses) {
    Define("sin(t)");
    ASSERT_TRUE(Trigger(Command::ModeDisplay));
    EXPECT_EQ(window->Mode(), MODE_DISPLAY);
    uitest::Press(*window, Button::Left, 323, 237);  // on sin near t = 0
    EXPECT_EQ(window->Marks().size(), 1u);
    ASSERT_TRUE(Trigger(Command::ModeClear));
    EXPECT_EQ(window->Mode(), MODE_NONE);
    EXPECT_TRUE(window->Marks().empty());
    // The answer is queued before close() because the question about unsaved work is asked and
    // answered while close() runs.
    services.QueueMessageAnswer(MsgAnswer::Discard);  // the unsaved sin(t)
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // Closed; the fixture still owns the object and deletes it.
}

TEST_F(MainWindowTest, DefiningAFunctionSamplesAndDrawsIt) {
    // The count is taken before Define, so the comparison below demands exactly one repaint for a
    // new function, neither none nor two.
    const int paints = uitest::PaintCount(*window);
    Define("sin(2*t)+t^2");
    // The right end of the range is not a sample of its own: ten units of t at an interval of 0.1
    // give 100 samples, not 101. The derivative has one value for each sample.
    EXPECT_EQ(window->FunctionMap().NumSamples(), 100);
    EXPECT_EQ(uitest::PaintCount(*window), paints + 1);
    EXPECT_EQ(window->FunctionMap().DerivativeValues().size(), 100u);
    EXPECT_EQ(FunctionLabel(window->FunctionMap(), window->Wave()), "f(t)=sin(2*t)+t^2");
}

// The expected numbers follow from the first two cases: 320 - 48 = 272 pixels cover 5 units of t,
// so 54.4 pixels per unit, and 240 - 108 = 132 pixels cover one unit of y. The third click then
// gives t = -310 / 54.4 = -5.6985 and y = 230 / 132 = 1.7424. Its expected values are rounded to
// two decimals, hence the wider tolerance.
TEST_F(MainWindowTest, ClicksConvertToGraphUnits) {
    Define("sin(t)");
    window->SetNewRange(-1, 1, AXIS_Y);
    struct Case {
        int x, y;
        double t, value;
        double tolerance;
    } cases[] = {{320, 240, 0, 0, 1e-12}, {48, 108, -5, 1, 1e-12}, {10, 10, -5.70, 1.74, 0.005}};
    for (const auto& c : cases) {
        PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
        // These two lines invert the drawing's scaling. Pixels grow downwards while y grows
        // upwards, so the value is counted down from max_y at the top edge py1.
        EXPECT_NEAR((c.x - g.pt1) / g.t_scale + g.min_t, c.t, c.tolerance);
        EXPECT_NEAR(g.max_y - (c.y - g.py1) / g.y_scale, c.value, c.tolerance);
    }
    // Marking: a click near sin at t = 0 snaps onto the curve and is listed.
    window->Run(Command::ModeDisplay);
    // The click is at t = 3 / 54.4 = 0.055 and y = -5 / 132 = -0.038, while the curve is at 0.055,
    // about 12 pixels higher. The mark keeps the t of the click and takes its y from the curve.
    uitest::Press(*window, Button::Left, 323, 245);
    ASSERT_EQ(window->Marks().size(), 1u);
    EXPECT_NEAR(window->Marks()[0].t, 3 / 54.4, 1e-12);
    EXPECT_NEAR(window->Marks()[0].y, std::sin(window->Marks()[0].t), 1e-12);
    // Far from every curve: nothing. (At t = 0, a sample's own t, y = 0.45 is
    // a quarter of the axis from sin and from its derivative cos.)
    uitest::Press(*window, Button::Left, 320, 180);
    EXPECT_EQ(window->Marks().size(), 1u);
    // Releasing and moving do nothing; a right click in this mode shows nothing.
    uitest::Release(*window, Button::Left, 400, 245);
    // Neither a release nor a move may add a mark: the count stays at the one made by the press.
    uitest::MoveMouse(*window, 410, 245);
    uitest::Press(*window, Button::Right, 320, 240);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(window->Marks().size(), 1u);
}

TEST_F(MainWindowTest, AMarkOutsideTheYRangeIsKeptButNotDrawn) {
    Define("sin(t)");
    window->Run(Command::ModeDisplay);
    uitest::Press(*window, Button::Left, 323, 237);
    ASSERT_EQ(window->Marks().size(), 1u);
    // A copy of the mark, so that the label looked for in the drawing stays the same while the
    // range changes.
    const Point p = window->Marks()[0];
    // Draws the window into a recording device and looks for the mark's coordinate label. The
    // label has to be formatted with the same %.4g as the drawing, or the search would fail for a
    // mark that is there.
    auto drawn = [&] {
        RecordingDC dc;
        window->Draw(dc, window->PlotRect());
        return dc.FindText(cformat_dd("(%.4g,%.4g)", p.t, p.y)) != nullptr;
    };
    EXPECT_TRUE(drawn());
    // The mark is at y = sin(0.055), about 0.055, which lies below the new minimum of 0.5. The
    // later return to -1 to 1 must show it again without another click.
    window->SetNewRange(0.5, 1, AXIS_Y);
    EXPECT_FALSE(drawn());
    EXPECT_EQ(window->Marks().size(), 1u);
    window->SetNewRange(-1, 1, AXIS_Y);
    EXPECT_TRUE(drawn());
}

TEST_F(MainWindowTest, DisplayPositionOnlyOnShownCurves) {
    Define("sin(t)");
    Settings derivative_only = window->DisplaySettings();
    // Hiding the function leaves its samples in place; what the test checks is that a click cannot
    // snap to a curve that is not drawn.
    derivative_only.function = false;  // only the derivative cos(t) is shown
    window->ReSet(derivative_only);
    window->SetNewRange(-1, 1, AXIS_Y);
    window->Run(Command::ModeDisplay);
    // Near t = 2.55 (not a sample time): sin is 0.56, cos is -0.83.
    PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
    // The t is turned into the nearest pixel, so the click may be up to half a pixel away from
    // 2.55. That is why the mark is later compared with the cosine at its own t and not at 2.55.
    const int x = pix(g.pt1 + (2.55 - g.min_t) * g.t_scale);
    // The 1 is the top of the y range set above. The click falls right on the hidden sine, about
    // 1.39 units away from the cosine, so a mark here could come only from the curve that is
    // switched off.
    uitest::Press(*window, Button::Left, x, pix(g.py1 + (1 - std::sin(2.55)) * g.y_scale));
    EXPECT_TRUE(window->Marks().empty());
    uitest::Press(*window, Button::Left, x, pix(g.py1 + (1 - std::cos(2.55)) * g.y_scale));
    ASSERT_EQ(window->Marks().size(), 1u);
    // The tolerance shows that the value is computed at the clicked t. A straight line between
    // samples 0.1 apart would miss the cosine here by about 0.001.
    EXPECT_NEAR(window->Marks()[0].y, std::cos(window->Marks()[0].t), 1e-12);
    // Display position again: the marks go.
    window->Run(Command::ModeDisplay);
    EXPECT_TRUE(window->Marks().empty());
}

TEST_F(MainWindowTest, TangentOfSineAtZeroAndItsReport) {
    Define("sin(t)");
    window->SetNewRange(-1, 1, AXIS_Y);
    window->Run(Command::ModeTangents);
    uitest::Press(*window, Button::Right, 320, 240);  // no tangent yet: nothing
    EXPECT_TRUE(Boxes().empty());
    // One pixel right of the origin is t = 1 / 54.4 = 0.018, where the cosine is 0.9998, well
    // within the 0.01 allowed below.
    uitest::Press(*window, Button::Left, 321, 240);
    ASSERT_TRUE(window->TangentPoint());
    EXPECT_NEAR(window->TangentGradient(), 1.0, 0.01);
    // A keypad function's f has its exact derivative as the gradient, and
    // the report says so.
    const Point p = *window->TangentPoint();
    EXPECT_NEAR(window->TangentGradient(), std::cos(p.t), 1e-12);
    // The place of the right click does not matter: the report is about the tangent already
    // stored, even for a click in the corner of the window.
    uitest::Press(*window, Button::Right, 0, 0);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Tangent info:");
    // rfind with position 0 can match at the very start only, so a result of 0 means "begins
    // with". The same idiom is used for the other message texts.
    EXPECT_EQ(boxes[0].text.rfind("The tangent at the point (", 0), 0u);
    EXPECT_NE(boxes[0].text.find("\n has exact gradient "), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text, TangentReport(p.t, p.y, window->TangentGradient(), true));
    EXPECT_NE(boxes[0].text.find("\n and the equation of the tangent line is y = "), std::string::npos);
    // The tangent survives clearing the mode and is drawn again in mode 3.
    window->Run(Command::ModeClear);
    // ModeClear removes the marks of the display mode but keeps the tangent point.
    EXPECT_TRUE(window->TangentPoint());
}

TEST_F(MainWindowTest, TheTangentOfAPointFileHasAnApproximateGradient) {
    // sin(t) sampled every 0.1: the gradient is the slope between samples.
    const fs::path file = fs::temp_directory_path() / ("kurvelon-ui-tangent-" + std::to_string(getpid()) + ".PTS");
    {
        // The inner block ends before the file is opened by the window, which closes the stream
        // and puts all its lines on disk.
        std::ofstream out(file);
        // Seventeen significant digits are enough for a double to be read back as the same double,
        // so the chord computed below can be compared to within 1e-12.
        out.precision(17);
        // Each t is computed from its integer, not by adding 0.1 repeatedly, so rounding errors do
        // not add up and the t of 0.2 and 0.3 are the same doubles as in the expected slope.
        for (int k = -50; k <= 50; ++k) out << k / 10.0 << " " << std::sin(k / 10.0) << "\n";
    }
    services.QueueFile(file.string());
    window->Run(Command::Open);
    // The points have been read by now, so the file can go at once, and an assertion that ends the
    // test later leaves nothing behind.
    fs::remove(file);
    ASSERT_TRUE(window->FunctionMap().IsPointList());
    window->SetNewRange(-1, 1, AXIS_Y);
    window->Run(Command::ModeTangents);
    const PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
    uitest::Press(*window, Button::Left, pix(g.pt1 + (0.25 - g.min_t) * g.t_scale),
                  pix(g.py1 + (1 - std::sin(0.25)) * g.y_scale));
    ASSERT_TRUE(window->TangentPoint());
    const Point p = *window->TangentPoint();
    // The expected slope belongs to the segment between the samples 0.2 and 0.3. Rounding the
    // click to a whole pixel shifts its t a little, so the test first makes sure that it stayed
    // inside that segment.
    ASSERT_GT(p.t, 0.2);
    ASSERT_LT(p.t, 0.3);
    // The chord from 0.2 to 0.3, 0.9685, not cos(0.25) = 0.9689.
    EXPECT_NEAR(window->TangentGradient(), (std::sin(3 / 10.0) - std::sin(2 / 10.0)) / (3 / 10.0 - 2 / 10.0), 1e-12);
    services.calls.clear();
    uitest::Press(*window, Button::Right, 0, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("\n has approximate gradient "), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Boxes()[0].text, TangentReport(p.t, p.y, window->TangentGradient(), false));
}

TEST_F(MainWindowTest, ZeroFindingClicks) {
    Define("t^2-2");
    // The exact span of t^2 - 2 for t from -5 to 5: the minimum is -2 at 0 and the maximum is 25 -
    // 2 = 23 at the ends. The t axis is therefore inside the plot and can be clicked.
    window->SetNewRange(-2, 23, AXIS_Y);
    ZeroSettings z;
    // A ZeroSettings left at its defaults selects Newton-Raphson, as the messages below show.
    // ZeroSet also switches the window to the zero mode, so no menu command is needed.
    window->ZeroSet(z);
    EXPECT_EQ(window->Mode(), MODE_ZERO);
    PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
    auto xOf = [&](double t) { return pix(g.pt1 + (t - g.min_t) * g.t_scale); };
    const int axis = TAxisPixel(g);
    // Away from the t axis a click starts nothing.
    uitest::Press(*window, Button::Left, xOf(1), axis - 40);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(window->ZeroPath());
    // Newton from the flat start t = 0: code 1.
    uitest::Press(*window, Button::Left, xOf(0), axis + 3);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Failure");
    EXPECT_EQ(boxes[0].text.rfind("The Newton-Raphson method failed because the derivative value became too small.", 0),
              0u);
    // Newton near 1 converges.
    services.calls.clear();
    // From a start of exactly 1 the steps would be 1, 1.5, 1.41667, 1.41422, so a few iterations
    // are enough. The pixel is a little off 1, which changes the path but not the limit.
    uitest::Press(*window, Button::Left, xOf(1), axis);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Success");
    EXPECT_EQ(boxes[0].text.rfind("The Newton-Raphson method has converged to the value (1.41421,", 0), 0u);
    // Right click: the table of the sequence, in a window of its own.
    services.calls.clear();
    uitest::Press(*window, Button::Right, 10, 10);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_NE(window->IterationsWindow(), nullptr);
    // The first column holds the iteration number, so the t of the first iterate is in column 1,
    // written with 16 significant digits.
    EXPECT_EQ(window->IterationsWindow()->Table().rows[0][1], cformat("%.16g", window->ZeroPath()->points[0].t));

    // Bisection: same signs refused, then a first click survives Clear and a
    // new confirmation of the dialog.
    z.method = ZeroMethod::Bisection;
    // Bisection needs two clicks. The first is only stored and shows no box; the second starts the
    // search if the function has opposite signs at the two points.
    window->ZeroSet(z);
    services.calls.clear();
    uitest::Press(*window, Button::Left, xOf(2), axis);
    EXPECT_TRUE(Boxes().empty());
    // f(2) = 2 and f(3) = 7 are both positive, so no sign change lies between them. The refusal
    // also drops the stored first point, so the next click counts as a first one again.
    uitest::Press(*window, Button::Left, xOf(3), axis);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Initial points are incorrect");
    EXPECT_FALSE(window->BisectionStart());
    // f(0.5) = -1.75 and f(3) = 7 have opposite signs, so these two clicks do enclose the zero.
    // Between them the mode is cleared and set again, and the stored point must outlive both.
    uitest::Press(*window, Button::Left, xOf(0.5), axis);  // first point, f < 0
    window->Run(Command::ModeClear);
    window->ZeroSet(z);
    services.calls.clear();
    uitest::Press(*window, Button::Left, xOf(3), axis);  // taken as the second
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Success");
    EXPECT_EQ(boxes[0].text.rfind("The Bisection method has converged to the value (1.4142", 0), 0u);
}

TEST_F(MainWindowTest, LongZeroSearchCanBeCancelled) {
    Define("t^2-2");
    ZeroSettings z;
    window->ZeroSet(z);
    PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
    auto xOf = [&](double t) { return pix(g.pt1 + (t - g.min_t) * g.t_scale); };
    const int axis = TAxisPixel(g);
    uitest::Press(*window, Button::Left, xOf(1), axis);  // Newton: a short search, no progress shown
    EXPECT_TRUE(services.CallsOf(ScriptedServices::Kind::Progress).empty());
    std::vector<double> before;
    // The t values of the finished search are copied, because the window's own sequence is what
    // the cancelled search might overwrite.
    for (const Point& p : window->FunctionMap().ZeroSequence()) before.push_back(p.t);
    ASSERT_FALSE(before.empty());

    // t -> t + 1 runs the whole million iterations unless cancelled.
    TypedFormula fix = LexFormula("t+1");
    z.method = ZeroMethod::FixPoint;
    // The iteration formula is handed over twice, as the tokens to be evaluated and as the text to
    // be displayed. Both come from the same LexFormula call and have to stay together.
    z.SetList(fix.tokens, fix.display);
    z.accuracy = 14;
    z.niter = 1000000;
    window->ZeroSet(z);
    services.calls.clear();
    // The cancellation is queued before the click, since the whole search runs inside that one
    // press.
    services.QueueCancelAfter(2);
    uitest::Press(*window, Button::Left, xOf(1), axis);
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::Progress).size(), 1u);
    EXPECT_TRUE(Boxes().empty());
    std::vector<double> after;
    for (const Point& p : window->FunctionMap().ZeroSequence()) after.push_back(p.t);
    // A cancelled search is no result: it shows no box, and the sequence of the Newton search
    // before it is still there in full.
    EXPECT_EQ(after, before);
}

TEST_F(MainWindowTest, TheIterationTableListsEveryIterate) {
    Define("t^2-2");
    ZeroSettings z;
    z.method = ZeroMethod::Bisection;
    z.accuracy = 14;
    window->ZeroSet(z);
    PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
    auto xOf = [&](double t) { return pix(g.pt1 + (t - g.min_t) * g.t_scale); };
    // The two clicks at 0 and 4 enclose the square root of 2: f(0) = -2 and f(4) = 14. The first
    // click also becomes the first row of the table, whose t is checked as "0" below.
    uitest::Press(*window, Button::Left, xOf(0), TAxisPixel(g));
    uitest::Press(*window, Button::Left, xOf(4), TAxisPixel(g));
    const int n = static_cast<int>(window->FunctionMap().ZeroSequence().size());
    // Halving an interval of width 4 twenty times still leaves about 4e-6, so a search at accuracy
    // 14 needs clearly more rows. The long list is also what makes the scrolling check at the end
    // meaningful.
    ASSERT_GT(n, 20);
    uitest::Press(*window, Button::Right, 10, 10);
    IterationWindow* table = window->IterationsWindow();
    ASSERT_NE(table, nullptr);
    const QTableWidget* cells = table->Cells();
    // The row and column counts are asserted before any cell is read, because item() returns null
    // for a cell that does not exist.
    ASSERT_EQ(cells->rowCount(), n);
    ASSERT_EQ(cells->columnCount(), 6);
    // The heading uses the real minus sign U+2212 and not a hyphen. The two adjacent literals are
    // joined into one string.
    EXPECT_EQ(cells->horizontalHeaderItem(4)->text().toStdString(), "e_k/e_{k\u2212""1}");
    EXPECT_EQ(cells->item(0, 0)->text().toStdString(), "1");
    EXPECT_EQ(cells->item(0, 1)->text().toStdString(), "0");
    EXPECT_EQ(cells->item(n - 1, 0)->text().toStdString(), std::to_string(n));
    EXPECT_EQ(table->Settled()->text().toStdString(), table->Table().settled);
    // Bisection halves the error bound at each step, which is convergence of order 1 with rate
    // 0.5. Only the beginning of the text is compared, so the last digits of the zero may vary.
    EXPECT_EQ(table->Table().settled.rfind("Order of convergence: 1, rate 0.5; zero t = 1.4142135623731", 0), 0u)
        << table->Table().settled;
    // It scrolls: the last row is below the view until scrolled to.
    const QRect last = cells->visualItemRect(cells->item(n - 1, 0));
    // visualItemRect is measured from the top of the viewport, so a top edge beyond the viewport's
    // height means that the row is out of sight.
    EXPECT_GT(last.top(), cells->viewport()->height());
}

TEST_F(MainWindowTest, SetupRefusalsWithoutAFunction) {
    struct Case {
        Command command;
        std::string text, caption;
    } cases[] = {
        {Command::YAxis, "Enter a function from Setup->Function before changing the y-axis limits",
         "No function defined"},
        {Command::FAxis, "Enter a function from Setup->Function before changing the F-axis limits",
         "No function defined"},
        {Command::Display, "Enter a function from Setup->function before changing the display setup",
         "No function defined"},
        {Command::ModeZero, "Enter a function from Setup->function before attempting to find zeros",
         "No function defined"},
        {Command::SaveFunction, "Enter a function from Setup->function before saving points", "No function defined"},
        {Command::SaveZeroSequence, "No zero finding has been performed - use Mode->Zero to calculate a sequence",
         "Cannot save the zero sequence"},
    };
    // No function is defined in this test, so each of these commands has to stop at its refusal.
    // The calls are cleared on each round, so exactly one box belongs to each command.
    for (const auto& c : cases) {
        services.calls.clear();
        ASSERT_TRUE(Trigger(c.command));
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].icon, MsgIcon::None);
    }
}

TEST_F(MainWindowTest, SamplingIntervalThroughTheInputBox) {
    const char* too_small = "The interval entered was too small";
    const char* not_number = "The interval entered is not a number";
    // A row with a null refusal is an accepted input, and its value is then compared. In the
    // refused rows the 0 is just a filler that nothing reads.
    struct Case {
        const char* typed;
        double value;         // when accepted
        const char* refusal;  // when refused
    } cases[] = {{"0.006667", 0.006667, nullptr},
                 {"0,05", 0.05, nullptr},
                 {" 5 ", 5, nullptr},
                 {"0.0066", 0, too_small},
                 {"1e-10", 0, too_small},
                 // fewer than two samples
                 {"25", 0, too_small},
                 {"20", 0, too_small},
                 {"1e308", 0, too_small},
                 // no number: never read as 0 or as a prefix
                 {"letters", 0, not_number},
                 {"abc", 0, not_number},
                 {"0,1,2", 0, not_number},
                 {"0.5x", 0, not_number},
                 {"", 0, not_number},
                 {"inf", 0, not_number}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Function and interval are set afresh for every row, so an interval accepted in one row
        // cannot change the sample count or the default text of the next.
        Define("t");
        SetInterval(0.1);
        services.calls.clear();
        // The typed text is queued before the command runs, because Run returns only after the
        // input box has been answered.
        services.QueueInput(true, c.typed);
        window->Run(Command::SamplingInterval);
        auto inputs = services.CallsOf(ScriptedServices::Kind::InputBox);
        ASSERT_EQ(inputs.size(), 1u);
        EXPECT_EQ(inputs[0].caption, "Sampling Interval");
        EXPECT_EQ(inputs[0].text, "Input a new interval:");
        // The suggested value is padded with blanks to nine characters: six blanks and "0.1".
        EXPECT_EQ(inputs[0].input, "      0.1");
        auto boxes = Boxes();
        if (!c.refusal) {
            EXPECT_TRUE(boxes.empty());
            // The comparison is exact. With a range of ten units, 0.006667 gives about 1500
            // samples and is accepted, while 0.0066 would give about 1515 and is refused. At the
            // other end 5 leaves just two samples. One comma is read as the decimal point, and
            // blanks around the number are ignored.
            EXPECT_EQ(window->FunctionMap().Limits().t_inc, c.value);
            EXPECT_GE(window->FunctionMap().NumSamples(), 2);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.refusal);
            EXPECT_EQ(boxes[0].caption, "Invalid sampling interval");
            // A refused input changes nothing: both the interval and the samples computed with it
            // stay as they were.
            EXPECT_EQ(window->FunctionMap().Limits().t_inc, 0.1);
            EXPECT_EQ(window->FunctionMap().NumSamples(), 100);
        }
    }
}

// The box shows the interval rounded to four digits; OK without an edit keeps
// the interval itself.
TEST_F(MainWindowTest, AnUneditedIntervalKeepsItsValue) {
    Define("t");
    SetInterval(0.0123456789);
    services.calls.clear();
    // This has to be the shown text character for character, blanks included, to count as
    // unedited. Reading it as a number would give 0.01235 and lose the remaining digits.
    services.QueueInput(true, "  0.01235");  // OK on the text as shown
    window->Run(Command::SamplingInterval);
    ASSERT_EQ(services.CallsOf(ScriptedServices::Kind::InputBox).size(), 1u);
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::InputBox)[0].input, "  0.01235");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(window->FunctionMap().Limits().t_inc, 0.0123456789);
}

// Samples that a double cannot tell apart are refused, naming the range.
TEST_F(MainWindowTest, AnIntervalTooFineForTheRangeIsRefused) {
    Define("t");
    // Doubles near 1e15 are 0.125 apart, so steps of 0.1 would round some neighbouring samples to
    // the same number. The range is only 150 wide, so the interval is refused for its fineness and
    // not for an extreme count of samples.
    window->SetNewRange(1e15, 1000000000000150, AXIS_T);
    ASSERT_EQ(window->FunctionMap().Limits().min_t, 1e15);
    services.calls.clear();
    services.QueueInput(true, "0.1");
    window->Run(Command::SamplingInterval);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The samples of t from 1e+15 to 1.00000000000015e+15 at an interval of 0.1 would not all be different "
              "numbers: choose a larger interval or a range nearer to 0");
    EXPECT_EQ(boxes[0].caption, "Invalid sampling interval");
}

// Undo and redo bring back the function and the field that shows it.
TEST_F(MainWindowTest, UndoShowsTheRestoredFunctionInTheField) {
    // Enters a formula the way a user does, through the field and the Return key, so that each
    // entry becomes its own step in the undo history.
    auto enter = [this](const char* formula) {
        uitest::Type(*window->FormulaField(), formula);
        uitest::PressReturn(*window->FormulaField());
    };
    enter("sin(t)");
    enter("t^2");
    ASSERT_TRUE(Trigger(Command::SquareWave));
    auto* wave = uitest::FindOpen<WaveDialog>();
    ASSERT_NE(wave, nullptr);
    ASSERT_TRUE(uitest::Click(*wave, uitest::DialogButton::Ok));
    // Lets the window act on the confirmed dialog before its state is read.
    uitest::ProcessEvents();
    ASSERT_TRUE(window->FunctionMap().Wave());
    // A square wave has no formula to show, so the field is emptied instead of keeping the t^2
    // that the wave replaced.
    EXPECT_EQ(window->FormulaField()->text().toStdString(), "");
    const struct {
        const char* keys;
        const char* field;
    } steps[] = {{"Ctrl+Z", "t^2"}, {"Ctrl+Z", "sin(t)"}, {"Ctrl+Shift+Z", "t^2"}, {"Ctrl+Shift+Z", ""}};
    for (const auto& step : steps) {
        ASSERT_TRUE(uitest::TriggerShortcut(*window, step.keys));
        EXPECT_EQ(window->FunctionMap().Name().value_or(""), step.field) << step.keys;
        EXPECT_EQ(window->FormulaField()->text().toStdString(), step.field) << step.keys;
    }
}

// The axis range window left as shown keeps the limits exactly, through the
// real window and the main window's sampling.
TEST_F(MainWindowTest, AnUneditedTAxisWindowKeepsTheRange) {
    Define("t");
    window->SetNewRange(0.123456789, 5.987654321, AXIS_T);
    ASSERT_TRUE(Trigger(Command::TAxis));
    auto* range = uitest::FindOpen<AxisRangeDialog>();
    ASSERT_NE(range, nullptr);
    // The field shows four significant digits, so reading it back would move the minimum to
    // 0.1235. The comparisons below are exact to show that an untouched field leaves the stored
    // limit alone.
    EXPECT_EQ(uitest::FieldText(*range, AxisRangeField::Minimum), "      0.1235");
    ASSERT_TRUE(uitest::Click(*range, uitest::DialogButton::Ok));
    uitest::ProcessEvents();
    EXPECT_FALSE(uitest::IsOpen(range));
    EXPECT_EQ(window->FunctionMap().Limits().min_t, 0.123456789);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, 5.987654321);
    // The samples are checked as well as the limits: the first one must be at the unrounded
    // minimum.
    EXPECT_EQ(window->FunctionMap().Times().front(), 0.123456789);
    EXPECT_TRUE(Boxes().empty());
}

// A point list spanning less than the interval the window keeps: the Display
// dialog confirms as it opens, and every curve is computed.
TEST_F(MainWindowTest, AShortPointListConfirmsTheDisplayDialogUnchanged) {
    const fs::path file = fs::temp_directory_path() / ("kurvelon-short-" + std::to_string(getpid()) + ".pts");
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before the window opens it.
    std::ofstream(file) << "0 0\n0.01 1\n0.02 4\n0.03 9\n";
    services.QueueFile(file.string());
    window->Run(Command::Open);
    fs::remove(file);
    ASSERT_EQ(window->FunctionMap().NumSamples(), 4);
    // The kept interval of 0.1 is more than three times the whole span of 0.03. The points come
    // from the file, so their number does not depend on this interval.
    ASSERT_EQ(window->FunctionMap().Limits().t_inc, 0.1);
    services.calls.clear();
    ASSERT_TRUE(Trigger(Command::Display));
    auto* display = uitest::FindOpen<DisplayDialog>();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(uitest::Click(*display, DisplayField::Integral));
    ASSERT_TRUE(uitest::Click(*display, DisplayField::Fourier));
    ASSERT_TRUE(uitest::Click(*display, uitest::DialogButton::Ok));
    uitest::ProcessEvents();
    EXPECT_FALSE(uitest::IsOpen(display));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
    EXPECT_TRUE(window->DisplaySettings().integral);
    EXPECT_TRUE(window->DisplaySettings().fourier);
    EXPECT_EQ(window->FunctionMap().IntegralValues().size(), 4u);
    EXPECT_GT(window->FunctionMap().FourierCount(), 0);
}

TEST_F(MainWindowTest, ChangingTheTRangeMovesTheInitialT) {
    Define("t");
    // The initial t moves to the new start of the range, and (3 - 1) / 0.1 gives 20 samples, the
    // end again not included.
    window->SetNewRange(1, 3, AXIS_T);
    EXPECT_EQ(window->DisplaySettings().initial_t, 1.0f);
    EXPECT_EQ(window->FunctionMap().NumSamples(), 20);
    Settings late = window->DisplaySettings();
    late.initial_t = 5;
    window->ReSet(late);
    window->SetNewRange(-3, 2, AXIS_T);
    // An initial t of 5 lies beyond the new end, so it is brought back to the last sample, 2 - 0.1
    // = 1.9. The setting is a float, and the cast rounds the expected value in the same way; the
    // double 1.9 would not compare equal.
    EXPECT_EQ(window->DisplaySettings().initial_t, static_cast<float>(2 - 0.1));
}

TEST_F(MainWindowTest, PointFilesOpenSaveAndRefusals) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("kurvelon-ui-files-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path three = dir / "three.PTS";
    std::ofstream(three) << "0 1\n0.5 2\n1 0\n";
    fs::path bad = dir / "bad.PTS";
    // Two points at the same t: equal times are refused just like decreasing ones.
    std::ofstream(bad) << "0 1\n0 2\n";

    services.QueueFile(three.string());
    ASSERT_TRUE(Trigger(Command::Open));
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileOpen).at(0).pattern, "*.PTS");
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileOpen).at(0).filterName, "Point files");
    EXPECT_EQ(window->FunctionMap().NumSamples(), 3);
    EXPECT_EQ(window->FunctionMap().IsPointList(), 1);
    // Opening a point list leaves the derivative on the forward method.
    EXPECT_EQ(window->DisplaySettings().deriv_method, DerivativeMethod::Forward);

    services.calls.clear();
    services.QueueFile(bad.string());
    window->Run(Command::Open);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Time values are not in increasing order: the t value of line 2 (\"0 2\") is not greater than the "
              "one before");
    EXPECT_EQ(boxes[0].caption, "Invalid data values in file");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(window->FunctionMap().NumSamples(), 3);  // the previous function stays

    // A large file reports its progress; cancelling it changes nothing.
    fs::path big = dir / "big.PTS";
    {
        std::ofstream out(big);
        // The times are the integers from 0 up, so they are strictly increasing and the file is
        // valid; the cancellation is then the only thing that can stop it from loading.
        for (int k = 0; k < 300000; ++k) out << k << " " << k % 7 << "\n";
    }
    services.calls.clear();
    services.QueueFile(big.string());
    services.QueueCancelAfter(1);
    window->Run(Command::Open);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::Progress).size(), 1u);
    EXPECT_EQ(window->FunctionMap().NumSamples(), 3);
    services.calls.clear();
    // The same file again, this time without a queued cancellation, shows that it loads completely
    // and that the cancelled attempt left nothing in the way.
    services.QueueFile(big.string());
    window->Run(Command::Open);
    EXPECT_EQ(window->FunctionMap().NumSamples(), 300000);
    services.QueueFile(three.string());
    window->Run(Command::Open);
    ASSERT_EQ(window->FunctionMap().NumSamples(), 3);

    // Save the function, load it back: the same points.
    fs::path saved = dir / "saved.PTS";
    services.calls.clear();
    services.QueueFile(saved.string());
    window->Run(Command::SaveFunction);
    // The whole file is compared, so the number format, the separating blanks and the final
    // newline are all fixed by this test.
    EXPECT_EQ(Slurp(saved), "0      1\n0.5      2\n1      0\n");
    // The derivative is on: it is saved too; the integral is off: refused
    // before any file dialog.
    services.calls.clear();
    // The order of the checks matters to the user: a curve that is not computed is refused
    // straight away, not after a file name has been chosen.
    window->Run(Command::SaveIntegral);
    EXPECT_TRUE(services.CallsOf(ScriptedServices::Kind::FileSave).empty());
    EXPECT_EQ(Boxes().at(0).caption, "Cannot save the integral");
    // A cancelled save dialog writes nothing and says nothing.
    services.calls.clear();
    // No file is queued here, which the scripted dialog treats as a cancelled choice.
    window->Run(Command::SaveDerivative);
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileSave).size(), 1u);
    EXPECT_TRUE(Boxes().empty());
    // A write that fails keeps the old file and says so, with the reason,
    // as Export does.
    services.QueueFile((dir / "no" / "such" / "x.PTS").string());
    // The folder does not exist, so the write fails with ENOENT. The expected message is built
    // with strerror, so the test does not depend on the wording of the system.
    window->Run(Command::SaveFunction);
    EXPECT_EQ(Boxes().at(0).text, "Unable to write to file specified (" + std::string(std::strerror(ENOENT)) + ")");
    EXPECT_EQ(Boxes().at(0).caption, "Write error");
    // A read-only file is not replaced, and a link stays a link.
    const fs::path ro = dir / "ro.PTS";
    std::ofstream(ro) << "keep\n";
    fs::permissions(ro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    services.calls.clear();
    services.QueueFile(ro.string());
    window->Run(Command::SaveFunction);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Unable to write to file specified (the file is read-only)");
    EXPECT_EQ(Slurp(ro), "keep\n");
    fs::create_symlink("saved.PTS", dir / "link.PTS");
    // With its target removed the link dangles. Saving through it has to create saved.PTS anew at
    // the place the link points to, and not put a plain file where the link was.
    fs::remove(saved);
    services.calls.clear();
    services.QueueFile((dir / "link.PTS").string());
    window->Run(Command::SaveFunction);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(fs::is_symlink(dir / "link.PTS"));
    EXPECT_EQ(Slurp(saved), "0      1\n0.5      2\n1      0\n");
    fs::remove_all(dir);
}

TEST_F(MainWindowTest, PrintsAndExportsTheDrawing) {
    Define("sin(t)");
    fs::path dir = fs::temp_directory_path() / ("kurvelon-ui-print-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The scripted print goes to a PDF file, so its first bytes can be checked.
    services.QueuePrint((dir / "page.pdf").string());
    ASSERT_TRUE(Trigger(Command::PrintDrawing));
    auto prints = services.CallsOf(ScriptedServices::Kind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "f(t)=sin(t)");
    std::string pdf = Slurp(dir / "page.pdf");
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
    services.QueueFile((dir / "menu.svg").string());
    ASSERT_TRUE(Trigger(Command::ExportDrawing));
    EXPECT_NE(Slurp(dir / "menu.svg").find("f(t)=sin(t)"), std::string::npos);
    services.calls.clear();
    // The format is chosen by the ending of the file name, and one that is not supported gives an
    // error box.
    services.QueueFile((dir / "menu.gif").string());
    window->Run(Command::ExportDrawing);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Export error");
    // Calls the export directly, without the file dialog. The size check makes sure that something
    // beyond an empty file was written; it says nothing about the picture itself.
    for (const char* name : {"e.png", "e.svg", "e.pdf"}) {
        std::string error;
        EXPECT_TRUE(window->ExportDrawing((dir / name).string(), &error)) << error;
        EXPECT_GT(fs::file_size(dir / name), 100u);
    }
    fs::remove_all(dir);
}

TEST_F(MainWindowTest, AboutShowsTheVersionLicenceAndCredit) {
    ASSERT_TRUE(Trigger(Command::About));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "About Kurvelon");
    EXPECT_EQ(Boxes()[0].text, AboutText());
    EXPECT_EQ(Boxes()[0].buttons, MsgButtons::OK);
    // The box must belong to the main window, as its parent.
    EXPECT_EQ(Boxes()[0].window, window.get());
}

// The command line main() reads: the version, one point file, or a usage
// error (with the usage) for anything else.
TEST(DesktopArguments, VersionOneFileOrAUsageError) {
    const std::string usage = "\nusage: kurvelon [FILE]\n       kurvelon --version";
    // The rows also fix what happens in combinations: --version wins over a file name and drops
    // it, a lone "-" is a file name and not an option, and an error keeps the file that was read
    // before it.
    struct Case {
        std::vector<std::string> args;
        bool version;
        std::optional<std::string> file, error;
    } cases[] = {
        {{}, false, std::nullopt, std::nullopt},
        {{"--version"}, true, std::nullopt, std::nullopt},
        {{"a.pts", "--version"}, true, std::nullopt, std::nullopt},
        {{"dir/a.pts"}, false, "dir/a.pts", std::nullopt},
        {{"-"}, false, "-", std::nullopt},
        {{"--help"}, false, std::nullopt, "kurvelon: unknown option --help" + usage},
        {{"a.pts", "-x"}, false, "a.pts", "kurvelon: unknown option -x" + usage},
        {{"a.pts", "b.pts"}, false, "a.pts", "kurvelon: one point file at most" + usage},
    };
    for (const Case& c : cases) {
        const DesktopArguments a = ParseDesktopArguments(c.args);
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.back());
        EXPECT_EQ(a.version, c.version);
        EXPECT_EQ(a.file, c.file);
        EXPECT_EQ(a.error, c.error);
    }
}

// `kurvelon FILE` opens the file as File > Open does, with no exercise over
// its plot; a bad file gets File > Open's refusal. Without a file the
// exercise comes as before.
TEST_F(MainWindowTest, StartsWithThePointFileOfTheCommandLine) {
    const fs::path dir = fs::temp_directory_path() / ("kurvelon-ui-start-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path good = dir / "three.PTS";
    std::ofstream(good) << "0 1\n0.5 2\n1 0\n";
    const fs::path bad = dir / "bad.PTS";
    std::ofstream(bad) << "0 1\n0 2\n";
    const std::string bad_text =
        "Time values are not in increasing order: the t value of line 2 (\"0 2\") is not greater than the one before";
    struct Case {
        std::vector<std::string> args;
        int npoints;
        std::string title;
        // The word "exercise" in this list is only a marker for the startup box, not a caption;
        // the loop checks that box by its check box label instead.
        std::vector<std::string> boxes;  // captions of the boxes shown
    } cases[] = {
        {{good.string()}, 3, "three.PTS", {}},
        {{bad.string()}, 0, "Kurvelon", {"Invalid data values in file"}},
        {{}, 0, "Kurvelon", {"exercise"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        // The fixture's window goes first and the recorded calls are cleared after it, so nothing
        // the old window did while closing is counted for the new one.
        window.reset();
        services.calls.clear();
        window = StartMainWindow(ParseDesktopArguments(c.args));
        AnswerTheExercise();
        uitest::ProcessEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->StartupDone());
        EXPECT_EQ(window->FunctionMap().NumSamples(), c.npoints);
        EXPECT_NE(Title().find(c.title), std::string::npos) << Title();
        const auto boxes = Boxes();
        // The number of boxes is the real test that no exercise follows a file: one box for the
        // bad file, none for the good one.
        ASSERT_EQ(boxes.size(), c.boxes.size());
        if (c.boxes.empty()) continue;
        if (c.boxes[0] == "exercise") {
            EXPECT_EQ(boxes[0].checkLabel, MainWindow::kShowExerciseLabel);
        } else {
            EXPECT_EQ(boxes[0].caption, c.boxes[0]);
            EXPECT_EQ(boxes[0].text, bad_text);
            EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
            EXPECT_EQ(boxes[0].window, window.get());
        }
    }
    fs::remove_all(dir);
}

TEST_F(MainWindowTest, HelpOpensAndClosesWithTheWindow) {
    ASSERT_TRUE(Trigger(Command::HelpContents));
    auto shows = services.CallsOf(ScriptedServices::Kind::HelpShow);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].text, "qrc:/help/index.html");
    EXPECT_TRUE(services.HelpIsOpen());
    // Destroying the window is enough to close the help; no separate command is sent.
    window.reset();
    EXPECT_FALSE(services.HelpIsOpen());
}

}  // namespace
}  // namespace kurvelon

#include <QFile>
#include <QRegularExpression>

namespace kurvelon {
namespace {

// Every page of ui/help is compiled into the program, and every link between
// pages leads to a page that is there.
TEST(HelpPages, AreCompiledIntoTheProgramAndTheirLinksLead) {
    namespace fs = std::filesystem;
    // Reads the pages from the source folder, so that a page added there but not listed in the
    // resources is found by this test.
    const fs::path folder = fs::path(KURVELON_TEST_SOURCE) / ".." / "ui" / "help";
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        const QString name = QString::fromStdString(entry.path().filename().string());
        // A path that starts with ":/" is looked up in the resources compiled into the program and
        // not on disk.
        QFile file(":/help/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains("</html>")) << name.toStdString();
        // The pattern has no closing quote after .html, so a link with an anchor behind the file
        // name is checked too. It matches names of lower-case letters only; a page whose name has
        // digits or hyphens would need a wider pattern.
        static const QRegularExpression link(QStringLiteral("href=\"([a-z]+\\.html)"));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFile::exists(":/help/" + target)) << name.toStdString() << " -> " << target.toStdString();
        }
    }
    // Without a lower bound the test would pass on an empty folder, because the loop would then
    // check nothing.
    EXPECT_GE(pages, 10);
}

}  // namespace
}  // namespace kurvelon
