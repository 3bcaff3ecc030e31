// The main window with the keyboard alone: the plot's cursor does what the
// mouse does there, and the focus moves between the field and the plot.
#include <QApplication>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "engine/sampled_function.h"
#include "main_window_fixture.h"
#include "ui/main_window.h"

namespace kurvelon {
namespace {

using KeyboardTest = main_window_test::ShownMainWindow;

// Every key goes to whichever widget holds the focus, so these tests check where the focus is as
// well as what the key does. That needs an active window, which set-up waits for.
class PlotCursorTest : public KeyboardTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it creates the window used below and clears the start-up
        // exercise's boxes from services, so the tests count only their own.
        KeyboardTest::SetUp();
        window->activateWindow();
        // Without an active window QApplication::focusWidget() can be null and Key would have no
        // target. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* plot() { return window->Plot(); }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), m);
    }
    // Arrives by Tab from the field rather than by setFocus on the plot, so each use also checks
    // that Tab leads there.
    void FocusPlot() {
        window->FormulaField()->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_Tab);
        ASSERT_TRUE(plot()->hasFocus());
    }
    // With no cursor the answer is -1e300, left of any real t, so comparisons need no separate
    // case for it.
    double CursorT() { return window->KeyCursor().value_or(Point(-1e300, 0)).t; }
    // Moves the cursor with ← / → to the first sample at or past t.
    void MoveTo(double t) {
        // Right runs until the cursor is at or past t, Left then runs until it is at or before t,
        // and one last Right corrects an undershoot. With samples at 0.9 and 1.05 and t = 1, the
        // cursor ends on 1.05 from either side. The 1e-9 lets a sample that differs from t by
        // rounding count as t, and the cap ends the loop if the cursor stops moving.
        for (int i = 0; i < 100000 && CursorT() < t - 1e-9; ++i) Key(Qt::Key_Right);
        for (int i = 0; i < 100000 && CursorT() > t + 1e-9; ++i) Key(Qt::Key_Left);
        if (CursorT() < t - 1e-9) Key(Qt::Key_Right);
    }
    std::size_t Magenta(const QImage& image) {
        std::size_t n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Near-magenta counts too, so blended edge pixels can pass: (230, 60, 230) counts,
                // (255, 128, 255) does not.
                if (c.red() > 200 && c.green() < 90 && c.blue() > 200) ++n;
            }
        return n;
    }
};

TEST_F(PlotCursorTest, ArrowsMoveBySamplesAndTheStatusBarFollows) {
    Define("t^2-2");
    EXPECT_FALSE(window->KeyCursor());  // no cursor before the plot has the focus
    FocusPlot();
    ASSERT_TRUE(window->KeyCursor());
    const std::span<const double> t = window->FunctionMap().Times();
    const double start = CursorT();
    // The exact search relies on the cursor standing on a sample, not between two. If it did not,
    // k would be the sample count and the next check would stop the test before t is indexed.
    const auto k = std::find(t.begin(), t.end(), start) - t.begin();
    // k + 11 is the furthest sample reached: one step by Right, then ten by Shift+Right.
    ASSERT_LT(k + 11, static_cast<long>(t.size()));
    Key(Qt::Key_Right);
    EXPECT_EQ(CursorT(), t[k + 1]);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(CursorT(), t[k + 11]);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left);
    EXPECT_EQ(CursorT(), t[k]);
    const Point p = *window->KeyCursor();
    EXPECT_DOUBLE_EQ(p.y, p.t * p.t - 2);
    // Four significant digits: t = 1.23456 reads 1.235, and its y of -0.47586 reads -0.4759.
    EXPECT_EQ(window->StatusText(StatusField::Position), cformat_dd("t = %.4g   y = %.4g", p.t, p.y));
    // The field taking the focus back takes the readout away.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(window->FormulaField()->hasFocus());
    EXPECT_EQ(window->StatusText(StatusField::Position), "");
}

TEST_F(PlotCursorTest, EnterSearchesZerosNewtonAtOnceBisectionAfterTwo) {
    Define("t^2-2");
    window->SetNewRange(-2, 23, AXIS_Y);
    ZeroSettings z;
    window->ZeroSet(z);
    FocusPlot();
    // From t = 1 Newton's steps for t^2-2 run 1, 1.5, 1.41667, 1.41422, so the search closes in on
    // the positive root. The cursor stands on a sample near 1, hence the tolerance below.
    MoveTo(1);
    EXPECT_NEAR(CursorT(), 1, 0.05);
    Key(Qt::Key_Return);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Success");
    // rfind from position 0 matches only at the start of the text, so the rest of the message is
    // left open.
    EXPECT_EQ(boxes[0].text.rfind("The Newton-Raphson method has converged to the value (1.41421,", 0), 0u);
    // After the search ← and → step through its iterates, not the cursor.
    const double before = CursorT();
    ASSERT_TRUE(window->ZeroPath());
    Key(Qt::Key_Right);
    // The first press shows iterate 0, the starting end of the path; only the second moves on to
    // iterate 1.
    EXPECT_EQ(window->ZeroPath()->current, 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(window->ZeroPath()->current, 1);
    EXPECT_EQ(CursorT(), before);
    // Shift+F10 and the Menu key give the right button's report.
    for (int key : {Qt::Key_F10, Qt::Key_Menu}) {
        services.calls.clear();
        Key(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        IterationWindow* table = window->IterationsWindow();
        ASSERT_NE(table, nullptr) << key;
        EXPECT_EQ(table->Table().rows.size(), window->ZeroPath()->points.size());
        // It has the keyboard, and Escape closes it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(table));
        uitest::ProcessEvents();
        // The focus has to be in the table's cells, since Key sends the Escape below to the
        // focused widget.
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(table->Cells()));
        Key(Qt::Key_Escape);
        uitest::ProcessEvents();
        EXPECT_EQ(window->IterationsWindow(), nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Hands the keyboard back to the plot for the next pass and for the plain F10 after the
        // loop.
        plot()->setFocus(Qt::OtherFocusReason);
    }
    // F10 alone is not the report.
    Key(Qt::Key_F10);
    EXPECT_EQ(window->IterationsWindow(), nullptr);

    z.method = ZeroMethod::Bisection;
    window->ZeroSet(z);
    services.calls.clear();
    // The two ends must bracket the root: t^2-2 is about -1.75 near 0.5 and about 7 near 3. The
    // first press only stores its end, without a box; the second runs the search.
    MoveTo(0.5);
    Key(Qt::Key_Enter);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(window->BisectionStart());
    EXPECT_EQ(window->BisectionStart()->t, CursorT());
    MoveTo(3);
    Key(Qt::Key_Return);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Success");
    EXPECT_EQ(boxes[0].text.rfind("The Bisection method has converged to the value (1.4142", 0), 0u);
}

TEST_F(PlotCursorTest, EnterMarksAndDrawsTangentsOnTheCursorsCurve) {
    Define("sin(t)");
    Settings s = window->DisplaySettings();
    // Adds the derivative as a second curve, so the cursor has two curves to go round.
    s.derivative = 1;
    window->ReSet(s);
    FocusPlot();
    MoveTo(0.5);
    // In no mode Enter does nothing.
    Key(Qt::Key_Return);
    EXPECT_TRUE(window->Marks().empty());
    window->Run(Command::ModeDisplay);
    Key(Qt::Key_Return);
    ASSERT_EQ(window->Marks().size(), 1u);
    EXPECT_EQ(window->Marks()[0].t, CursorT());
    EXPECT_NEAR(window->Marks()[0].y, std::sin(CursorT()), 1e-9);
    // ↓ and ↑ go from curve to curve and round.
    Key(Qt::Key_Down);
    // Kept because ↓ and ↑ change the curve but not t; the tangent below is still expected at this
    // t.
    const double tc = CursorT();
    EXPECT_NEAR(window->KeyCursor()->y, std::cos(tc), 1e-3);
    Key(Qt::Key_Down);
    EXPECT_NEAR(window->KeyCursor()->y, std::sin(tc), 1e-9);
    // With two curves ↑ from f wraps round to the derivative, and the cursor stays there for the
    // tangent.
    Key(Qt::Key_Up);
    EXPECT_NEAR(window->KeyCursor()->y, std::cos(tc), 1e-3);
    window->Run(Command::ModeTangents);
    Key(Qt::Key_Return);
    ASSERT_TRUE(window->TangentPoint());
    EXPECT_EQ(window->TangentPoint()->t, tc);
    EXPECT_NEAR(window->TangentPoint()->y, std::cos(tc), 1e-3);
    // The derivative's slope between samples, far from f's own cos(t).
    EXPECT_NEAR(window->TangentGradient(), -std::sin(tc), 0.1);
    services.calls.clear();
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Tangent info:");
    // The derivative hidden, the cursor goes back to f.
    s.derivative = 0;
    window->ReSet(s);
    ASSERT_TRUE(window->KeyCursor());
    EXPECT_NEAR(window->KeyCursor()->y, std::sin(window->KeyCursor()->t), 1e-9);
}

TEST_F(PlotCursorTest, PlusAndMinusZoomAboutTheCursorControlArrowsPan) {
    Define("t^2-2");
    FocusPlot();
    const PlotGeometry g0 = window->Geometry();
    const double w0 = g0.max_t - g0.min_t, h0 = g0.max_y - g0.min_y;
    Key(Qt::Key_Right, Qt::ShiftModifier);
    const Point c = *window->KeyCursor();
    Key(Qt::Key_Plus, Qt::ShiftModifier);
    ASSERT_TRUE(window->View().Active());
    PlotGeometry g = window->Geometry();
    EXPECT_NEAR(g.max_t - g.min_t, w0 * kZoomPerStep, 1e-9 * w0);
    EXPECT_NEAR(g.max_y - g.min_y, h0 * kZoomPerStep, 1e-9 * h0);
    // The cursor's point keeps its place in the picture.
    EXPECT_NEAR((c.t - g.min_t) / (g.max_t - g.min_t), (c.t - g0.min_t) / w0, 1e-9);
    Key(Qt::Key_Minus);
    g = window->Geometry();
    EXPECT_NEAR(g.max_t - g.min_t, w0, 1e-9 * w0);
    // The first minus undid the plus; this one goes past the starting range, so the width is
    // divided by the step instead of multiplied.
    Key(Qt::Key_Minus);
    g = window->Geometry();
    EXPECT_NEAR(g.max_t - g.min_t, w0 / kZoomPerStep, 1e-9 * w0);

    const struct {
        Qt::Key key;
        double dt, dy;  // parts of the drawn width and height
    } pans[] = {{Qt::Key_Right, 0.1, 0}, {Qt::Key_Left, -0.1, 0}, {Qt::Key_Up, 0, 0.1}, {Qt::Key_Down, 0, -0.1}};
    for (const auto& pan : pans) {
        // Read afresh on each pass, because the pans add up and each is a tenth of the range drawn
        // just before it. A range of 0 to 10 becomes 1 to 11 with Ctrl+→.
        const PlotGeometry a = window->Geometry();
        Key(pan.key, Qt::ControlModifier);
        const PlotGeometry b = window->Geometry();
        EXPECT_NEAR(b.min_t - a.min_t, pan.dt * (a.max_t - a.min_t), 1e-9) << pan.key;
        EXPECT_NEAR(b.min_y - a.min_y, pan.dy * (a.max_y - a.min_y), 1e-9) << pan.key;
        EXPECT_EQ(CursorT(), c.t) << "panning leaves the cursor";
    }
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_FALSE(window->View().Active());
}

TEST_F(PlotCursorTest, TheCrosshairShowsOnScreenWithTheFocusOnly) {
    Define("t^2-2");
    window->FormulaField()->setFocus(Qt::OtherFocusReason);
    uitest::ProcessEvents();
    // With no magenta in the picture beforehand, what is counted once the plot has the focus comes
    // from the crosshair.
    EXPECT_EQ(Magenta(plot()->grab().toImage()), 0u);
    FocusPlot();
    uitest::ProcessEvents();
    EXPECT_GT(Magenta(plot()->grab().toImage()), 200u);
    // Exports leave it out.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kurvelon-keys-export.png";
    std::string error;
    // The plot still has the focus here, so the crosshair is on screen while the export is
    // written.
    ASSERT_TRUE(window->ExportDrawing(file.string(), &error)) << error;
    EXPECT_EQ(Magenta(QImage(QString::fromStdString(file.string()))), 0u);
    std::filesystem::remove(file);
}

TEST_F(PlotCursorTest, TabCyclesFieldAndPlotEscapeGoesToThePlot) {
    QLineEdit* field = window->FormulaField();
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());
    // The steps form one sequence, each starting from the focus the last one left. The fourth ends
    // in the field, so Escape is tried from there.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool plot_after;
    } steps[] = {{Qt::Key_Tab, Qt::NoModifier, true},
                 {Qt::Key_Tab, Qt::NoModifier, false},
                 {Qt::Key_Backtab, Qt::ShiftModifier, true},
                 {Qt::Key_Backtab, Qt::ShiftModifier, false},
                 {Qt::Key_Escape, Qt::NoModifier, true}};
    for (const auto& step : steps) {
        Key(step.key, step.mods);
        EXPECT_EQ(plot()->hasFocus(), step.plot_after) << step.key;
        EXPECT_EQ(field->hasFocus(), !step.plot_after) << step.key;
    }
}

TEST_F(PlotCursorTest, MenuShortcutsWorkInTheFieldWhichUndoesOnlyItsOwnTyping) {
    QLineEdit* field = window->FormulaField();
    field->setFocus(Qt::OtherFocusReason);
    // Two functions are entered, so that undo has an earlier one to return to.
    for (const char* f : {"sin(t)", "t^2"}) {
        field->clear();
        QTest::keyClicks(field, f);
        Key(Qt::Key_Return);
    }
    ASSERT_EQ(window->FunctionMap().Name().value_or(""), "t^2");
    ASSERT_TRUE(field->hasFocus());
    // The field shows the function: Ctrl+Z is the window's undo.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->FunctionMap().Name().value_or(""), "sin(t)");
    EXPECT_EQ(field->text().toStdString(), "sin(t)");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->FunctionMap().Name().value_or(""), "t^2");
    // Typed into: Ctrl+Z undoes the typing and leaves the function.
    QTest::keyClicks(field, "+1");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->FunctionMap().Name().value_or(""), "t^2");
    // Asks only that the typed text is gone as a whole, not how many characters one undo takes
    // back.
    EXPECT_NE(field->text().toStdString(), "t^2+1");
    // Another shortcut the field has for itself (Ctrl+E, end of line) is the menu's.
    services.calls.clear();
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileSave).size(), 1u);
}

}  // namespace
}  // namespace kurvelon
