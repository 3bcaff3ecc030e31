// The teaching views in the running main window: clicks taken by the
// nearest curve, the exact tangent, stepping through a search's iterates,
// the cobweb window, the exercises window and the Fourier window's
// explanation.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QStatusBar>
#include <QPushButton>
#include <QtCore/qnamespace.h>

#include <cmath>
#include <numbers>

#include "app/exercises.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "main_window_fixture.h"
#include "testing/recordingdc.h"
#include "ui/cobweb_window.h"
#include "ui/exercise_window.h"
#include "ui/fourier_window.h"
#include "app/main_menu.h"
#include "ui/wave_dialog.h"
#include "ui/display_dialog.h"
#include "ui/step_error_window.h"
#include "app/errorstudy_plot.h"
#include <QTest>
#include "ui/iteration_window.h"
#include "ui/zero_dialog.h"
#include "app/convergencereport.h"
#include "app/zero_description.h"

namespace kurvelon {
namespace {

using uitest::Button;

class Teaching : public main_window_test::ShownMainWindow {
protected:
    PlotGeometry Geometry() const { return GetScaleAndLimits(window->PlotRect(), window->FunctionMap()); }
    void Click(double t, double y, Button b = Button::Left) {
        const PlotGeometry g = Geometry();
        uitest::Press(*window, b, pix(g.pt1 + (t - g.min_t) * g.t_scale), pix(g.py1 + (g.max_y - y) * g.y_scale));
    }
};

TEST_F(Teaching, AClickOnTheDerivativeIsNotTakenByF) {
    // t^2 with forward differences: at t = 0.55 f is 0.3025 and the
    // derivative 1.2, close enough that the first curve tried took the click.
    Define("t^2");
    Settings s = window->DisplaySettings();
    s.deriv_method = DerivativeMethod::Forward;
    window->ReSet(s);
    window->Run(Command::ModeDisplay);
    Click(0.55, 1.2);
    ASSERT_EQ(window->Marks().size(), 1u);
    EXPECT_NEAR(window->Marks()[0].y, 1.1 + 2 * (window->Marks()[0].t - 0.5), 1e-9);
    Click(0.55, 0.3025);
    ASSERT_EQ(window->Marks().size(), 2u);
    EXPECT_NEAR(window->Marks()[1].y, window->Marks()[1].t * window->Marks()[1].t, 1e-12);
}

// pi typed in the formula field is the constant pi: the field, the title and
// the legend show it as typed, and the samples are the true cosine.
TEST_F(Teaching, PiTypedInTheFormulaFieldStaysPi) {
    const std::string formula = "cos(2*pi*0.3*t+0.4)";
    uitest::Type(*window->FormulaField(), formula);
    uitest::PressReturn(*window->FormulaField());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(window->FunctionMap().Name(), FuncText(formula));
    EXPECT_EQ(window->FormulaField()->text().toStdString(), formula);
    EXPECT_NE(Title().find(formula), std::string::npos) << Title();
    RecordingDC dc;
    window->Draw(dc, window->PlotRect());
    EXPECT_NE(dc.FindText("f(t)=" + formula), nullptr);
    const SampledFunction& map = window->FunctionMap();
    ASSERT_FALSE(map.Values().empty());
    for (std::size_t i = 0; i < map.Values().size(); ++i)
        EXPECT_NEAR(map.Values()[i], std::cos(2 * std::numbers::pi * 0.3 * map.Times()[i] + 0.4), 1e-15);
}

TEST_F(Teaching, TheTangentOfAKeypadFunctionHasTheExactSlope) {
    Define("cos(2*pi*0.3*t+0.4)");
    window->Run(Command::ModeTangents);
    const double w = 2 * std::numbers::pi * 0.3;
    Click(3.088, std::cos(w * 3.088 + 0.4));
    ASSERT_TRUE(window->TangentPoint());
    const double t = window->TangentPoint()->t;
    ASSERT_NEAR(t, 3.088, 0.02);
    EXPECT_NEAR(window->TangentGradient(), -w * std::sin(w * t + 0.4), 1e-9);
}

// The difference error needs an exact derivative: the Display dialog offers
// it for a keypad function only.
TEST_F(Teaching, TheErrorCurveIsOfferedForKeypadFunctionsOnly) {
    auto offered = [&] {
        EXPECT_TRUE(Trigger(Command::Display));
        DisplayDialog* d = uitest::FindOpen<DisplayDialog>();
        EXPECT_NE(d, nullptr);
        if (!d) return false;
        const bool enabled = uitest::FindField(*d, DisplayField::DiffError)->enabled;
        uitest::Click(*d, uitest::DialogButton::Cancel);
        uitest::ProcessEvents();
        return enabled;
    };
    Define("sin(t)");
    EXPECT_TRUE(offered());
    ASSERT_TRUE(Trigger(Command::SquareWave));
    WaveDialog* wave = uitest::FindOpen<WaveDialog>();
    ASSERT_NE(wave, nullptr);
    uitest::Click(*wave, uitest::DialogButton::Ok);
    EXPECT_FALSE(offered());
}

TEST_F(Teaching, ArrowKeysStepThroughTheIterates) {
    Define("t^2-2");
    window->ZeroSet(ZeroSettings{});
    Click(1, 0);
    ASSERT_TRUE(window->ZeroPath());
    ASSERT_EQ(window->ZeroPath()->points.size(), 6u);
    // The staircase is on the graph.
    RecordingDC dc;
    window->Draw(dc, window->PlotRect());
    EXPECT_NE(dc.FindText("2"), nullptr);
    int path_lines = 0;
    for (const auto& s : dc.segments) path_lines += s.pen == Pen{1, kPathColour};
    EXPECT_EQ(path_lines, 11);

    window->Plot()->setFocus();  // as a click on the plot does; the formula field has it otherwise
    uitest::PressKey(*window, Qt::Key_Right);
    EXPECT_EQ(window->StatusText(StatusField::Iterate).rfind("k = 1  t = ", 0), 0u)
        << window->StatusText(StatusField::Iterate);
    uitest::PressKey(*window, Qt::Key_Right);
    EXPECT_EQ(window->StatusText(StatusField::Iterate).rfind("k = 2  t = 1.5", 0), 0u);
    uitest::PressKey(*window, Qt::Key_End);
    EXPECT_EQ(window->StatusText(StatusField::Iterate).rfind("k = 6  t = 1.414213562", 0), 0u);
    uitest::PressKey(*window, Qt::Key_Right);  // stays on the last
    EXPECT_EQ(window->ZeroPath()->current, 5);

    // The report is the table window.
    Click(0, 0, Button::Right);
    ASSERT_NE(window->IterationsWindow(), nullptr);
    EXPECT_EQ(window->IterationsWindow()->Table().settled,
              "Order of convergence: 2; zero t = 1.414 to 4 significant figures");

    window->Run(Command::ModeClear);
    EXPECT_FALSE(window->ZeroPath());
    EXPECT_EQ(window->StatusText(StatusField::Iterate), "");
}

// In a narrow window the status bar still shows every readout whole: a
// number such as 6.27676e-12 never loses its exponent to the window's edge.
TEST_F(Teaching, TheStatusBarNeverCutsANumber) {
    Define("t^2-2");
    window->ZeroSet(ZeroSettings{});
    Click(1, 0);
    ASSERT_TRUE(window->ZeroPath());
    window->SetPlotSize(220, 150);
    window->Plot()->setFocus();
    for (int k = 0; k < 5; ++k) uitest::PressKey(*window, Qt::Key_Right);
    uitest::ProcessEvents();
    const std::string readout = window->StatusText(StatusField::Iterate);
    ASSERT_NE(readout.find("e-"), std::string::npos) << readout;
    const QStatusBar* bar = window->statusBar();
    for (const QLabel* l : bar->findChildren<QLabel*>()) {
        if (l->text().toStdString() != readout) continue;
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << readout;
        EXPECT_LE(l->mapTo(bar, QPoint(l->width(), 0)).x(), bar->width()) << readout;
        return;
    }
    ADD_FAILURE() << "no status field shows " << readout;
}

TEST_F(Teaching, TheFixPointOpensItsCobwebWindow) {
    Define("t^2-t-1");
    ZeroSettings z;
    z.method = ZeroMethod::FixPoint;
    TypedFormula g = LexFormula("1+1/t");
    z.SetList(g.tokens, g.display);
    window->ZeroSet(z);
    Click(-0.8, 0);
    ASSERT_NE(window->Cobweb(), nullptr);
    EXPECT_EQ(window->Cobweb()->windowTitle().toStdString(), "Kurvelon: Fix-point cobweb");
    EXPECT_EQ(window->Cobweb()->Path(), &*window->ZeroPath());
    // Closing it by hand is noticed; a new search opens it again.
    uitest::CloseBox(*window->Cobweb());
    EXPECT_EQ(window->Cobweb(), nullptr);
    Click(-0.8, 0);
    ASSERT_NE(window->Cobweb(), nullptr);
    window->Run(Command::ModeClear);
    EXPECT_EQ(window->Cobweb(), nullptr);
}

TEST_F(Teaching, TheIterationTableWindowCopiesAndPlotsTheSteps) {
    Define("t^2-t-1");
    ZeroSettings z;
    z.method = ZeroMethod::FixPoint;
    z.accuracy = 6;
    TypedFormula g = LexFormula("1+1/t");
    z.SetList(g.tokens, g.display);
    window->ZeroSet(z);
    Click(1, 0);
    ASSERT_TRUE(window->ZeroPath());
    Click(0, 0, Button::Right);
    IterationWindow* w = window->IterationsWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Kurvelon: Iteration table");
    const Rect area = AvailableAreaOf(*window), frame = FrameRectOf(*w);
    if (area.Width() > 0) {
        EXPECT_TRUE(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
                    frame.bottom <= area.bottom);
    }
    ASSERT_EQ(w->Cells()->rowCount(), static_cast<int>(window->ZeroPath()->points.size()));
    EXPECT_EQ(w->Settled()->text().toStdString(),
              "Order of convergence: 1, rate 0.382; zero t = 1.61803 to 6 significant figures");

    // Ctrl+C in the table and the Copy button: the selected rows, or all.
    QClipboard* clipboard = QGuiApplication::clipboard();
    w->Cells()->setFocus();
    uitest::PressKey(*w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), IterationTableText(w->Table()));
    w->Cells()->selectRow(1);
    w->CopyButton()->click();
    EXPECT_EQ(clipboard->text().toStdString(), IterationTableText(w->Table(), {1}));
    clipboard->clear();
    // The second tab plots the steps; Ctrl+C still copies there.
    w->Tabs()->setCurrentIndex(1);
    uitest::ProcessEvents();
    EXPECT_GT(uitest::PaintCount(*w->StepTab()), 0);
    EXPECT_TRUE(uitest::TriggerShortcut(*w, "Ctrl+C"));
    EXPECT_EQ(clipboard->text().toStdString(), IterationTableText(w->Table(), {1}));
    // Tab leaves the table for the next control.
    w->Tabs()->setCurrentIndex(0);
    w->Cells()->setFocus();
    uitest::PressKey(*w, Qt::Key_Tab);
    EXPECT_NE(w->focusWidget(), static_cast<QWidget*>(w->Cells()));
    // Every control is named for a screen reader and reached with Tab.
    for (QWidget* c : std::initializer_list<QWidget*>{w->Cells(), w->StepTab(), w->Settled(), w->CopyButton()}) {
        EXPECT_FALSE(c->accessibleName().isEmpty());
        EXPECT_NE(c->focusPolicy() & Qt::TabFocus, 0);
    }

    // A new search brings the open table up to date; Clear closes it.
    Click(2, 0);
    ASSERT_EQ(window->IterationsWindow(), w);
    const std::string start = cformat("%.16g", window->ZeroPath()->points[0].t);
    EXPECT_EQ(start.rfind("2.0", 0), 0u) << start;
    EXPECT_EQ(w->Table().rows[0][1], start);
    EXPECT_EQ(w->Cells()->item(0, 1)->text().toStdString(), start);
    window->Run(Command::ModeClear);
    EXPECT_EQ(window->IterationsWindow(), nullptr);
}

// Display's OK and a new zero setting leave the mode as it is: the tangent
// stays, and the last path stays drawn until the next search replaces it.
TEST_F(Teaching, ModesOutliveDisplayAndANewZeroSetting) {
    Define("t^2-2");
    window->Run(Command::ModeTangents);
    Click(1, -1);
    ASSERT_TRUE(window->TangentPoint());
    ASSERT_TRUE(Trigger(Command::Display));
    DisplayDialog* display = uitest::FindOpen<DisplayDialog>();
    ASSERT_NE(display, nullptr);
    uitest::Click(*display, uitest::DialogButton::Ok);
    EXPECT_EQ(window->Mode(), MODE_TANGENT);
    EXPECT_TRUE(window->TangentPoint());

    window->ZeroSet(ZeroSettings{});
    Click(1, 0);
    ASSERT_TRUE(window->ZeroPath());
    const std::vector<Point> newton = window->ZeroPath()->points;
    auto path_drawn = [&] {
        RecordingDC dc;
        window->Draw(dc, window->PlotRect());
        for (const auto& s : dc.segments)
            if (s.pen == Pen{1, kPathColour}) return true;
        return false;
    };
    ASSERT_TRUE(Trigger(Command::ModeZero));
    ZeroDialog* zero = uitest::FindOpen<ZeroDialog>();
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(path_drawn());
    uitest::Click(*zero, ZeroField::Method, OptionOf(ZeroMethod::Bisection));
    uitest::Click(*zero, uitest::DialogButton::Ok);
    ASSERT_EQ(window->Mode(), MODE_ZERO);
    ASSERT_TRUE(window->ZeroPath());
    EXPECT_EQ(window->ZeroPath()->method, ZeroMethod::Newton);
    EXPECT_EQ(window->ZeroPath()->points, newton);
    EXPECT_TRUE(path_drawn());
    Click(1, 0);  // bisection's first click is no search yet
    EXPECT_EQ(window->ZeroPath()->points, newton);
    Click(2, 0);
    EXPECT_EQ(window->ZeroPath()->method, ZeroMethod::Bisection);
}

TEST_F(Teaching, HelpExercisesListsAllAndSteps) {
    ASSERT_TRUE(Trigger(Command::Exercises));
    ExerciseWindow* ex = window->ExercisesWindow();
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->windowTitle().toStdString(), "Kurvelon: Exercises");
    EXPECT_EQ(ex->Current(), window->ExerciseIndex());
    const auto menu = uitest::MenuOf(*ex);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].label, "&Exercise");
    ASSERT_EQ(menu[0].children.size(), 55u);  // the fifty of the start-up and five more
    EXPECT_EQ(menu[0].children[8].label, "9  Radical roots.");
    EXPECT_EQ(menu[0].children[51].label, "52  Nine is one.");
    menu[0].children[54].action->trigger();
    EXPECT_EQ(ex->ExerciseText(), Exercises()[54].text);
    EXPECT_EQ(ex->NextButton()->text().toStdString(), "Next");
    ex->NextButton()->click();  // wraps round
    EXPECT_EQ(ex->Current(), 0);
    EXPECT_EQ(ex->PreviousButton()->text().toStdString(), "Previous");
    ex->PreviousButton()->click();
    ex->PreviousButton()->click();
    EXPECT_EQ(ex->Current(), 53);
    EXPECT_EQ(ex->TitleText(), Exercises()[53].title);
    EXPECT_EQ(ex->PositionText(), "Exercise 54 of 55");
}

// sin(2 pi 9 t) every 0.1: the transform's peak is at 1, and the window says
// why: the Nyquist frequency 5 marked on the plot, and 9 folding to 1.
TEST_F(Teaching, TheFourierWindowMarksTheNyquistFrequencyAndTheFold) {
    Define("sin(2*pi*9*t)");
    Settings s = window->DisplaySettings();
    s.fourier = true;
    s.fourier_type = FourierForm::AmplitudePhase;
    window->ReSet(s);
    FourierWindow* ft = window->Fourier();
    ASSERT_NE(ft, nullptr);
    uitest::ProcessEvents();
    auto paint = [&](RecordingDC& dc) { PaintFourier(ft->Drawn(), dc, ft->PlotRect()); };
    RecordingDC dc;
    paint(dc);
    const FourierGeometry g = PlotGeometryOf(ft->Drawn(), ft->PlotRect(), RecordingDC::kLineHeight,
                                             LinesUnderCount(ft->Drawn(), dc, ft->PlotRect()));
    const Pen mark{1, kNyquistColour};
    int marks = 0;
    for (const auto& seg : dc.segments)
        if (seg.pen == mark) {
            ++marks;
            EXPECT_EQ(seg.x1, g.pf2);  // the last frequency is the Nyquist frequency
            EXPECT_EQ(seg.x2, g.pf2);
            EXPECT_EQ(seg.y1, g.pa1);
            EXPECT_EQ(seg.y2, g.pa2);
        }
    EXPECT_EQ(marks, 1);
    EXPECT_NE(dc.FindText("Nyquist 1/(2 dt) = 5"), nullptr);
    const auto* fold = dc.FindText("Above the Nyquist frequency: 9 Hz folds to 1 Hz");
    ASSERT_NE(fold, nullptr);
    EXPECT_GT(fold->y, g.pa2);  // under the plot
    // The fold follows the frequency as shown.
    EXPECT_EQ(FoldLine(8.9996, 0.1), "Above the Nyquist frequency: 9 Hz folds to 1 Hz");
    EXPECT_EQ(FoldLine(13.02, 0.1), "Above the Nyquist frequency: 13 Hz folds to 3 Hz");
    EXPECT_EQ(FoldLine(6.5, 0.1), "Above the Nyquist frequency: 6.5 Hz folds to 3.5 Hz");
    // The samples' transform does peak where the window says.
    const FourierView& v = ft->View();
    int peak = 0;
    for (int k = 0; k < v.nfpnts; ++k)
        if ((*v.ft_polar)[k].real() > (*v.ft_polar)[peak].real()) peak = k;
    EXPECT_NEAR((*v.frequency)[peak], 1.0, 0.05);

    // A 1 Hz sine has nothing above the Nyquist frequency: the mark stays,
    // the fold's line goes.
    Define("sin(2*pi*t)");
    RecordingDC slow;
    paint(slow);
    EXPECT_NE(slow.FindText("Nyquist 1/(2 dt) = 5"), nullptr);
    for (const auto& t : slow.texts) EXPECT_EQ(t.text.find("folds"), std::string::npos) << t.text;
}

// View > Error against step size at the last click: the four methods' errors
// against h on log-log axes, with their measured slopes, in a window of its
// own beside the main one.
TEST_F(Teaching, TheErrorAgainstStepSizeWindowAtTheLastClick) {
    Define("sin(t)");
    Click(0.5, std::sin(0.5));
    const auto [t, from] = window->StudiedT();
    EXPECT_EQ(from, StudyPoint::Click);
    EXPECT_NEAR(t, 0.5, 0.02);
    ASSERT_TRUE(Trigger(Command::ErrorAgainstStep));
    EXPECT_EQ(window->Action(Command::ErrorAgainstStep)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    StepErrorWindow* w = window->StepError();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle().toStdString(), "Kurvelon: Error against step size");
    const Rect area = AvailableAreaOf(*window), frame = FrameRectOf(*w);
    EXPECT_GE(frame.left, area.left);
    EXPECT_LE(frame.right, area.right);
    EXPECT_GE(frame.top, area.top);
    EXPECT_LE(frame.bottom, area.bottom);
    const StepStudy& study = w->Study();
    EXPECT_EQ(study.t, t);
    ASSERT_TRUE(study.derivative && study.integral);
    EXPECT_EQ(study.derivative->rows.size(), 30u);

    RecordingDC dc;
    PaintStepStudy(study, dc, w->PlotRect());
    const std::string heading = StudyHeading(study);
    EXPECT_EQ(heading, "f(t)=sin(t) at t = " + cformat("%.6g", t) + " (the last click on the plot), integrals from 0");
    EXPECT_NE(dc.FindText(heading), nullptr);
    // Each legend names its measured slope: 1, 2, 2 and 4.
    const std::pair<const char*, double> slopes[] = {{"forward difference: slope ", 1},
                                                     {"central difference: slope ", 2},
                                                     {"trapezoidal rule: slope ", 2},
                                                     {"Simpson's rule: slope ", 4}};
    for (const auto& [prefix, slope] : slopes) {
        const RecordingDC::Label* found = nullptr;
        for (const auto& label : dc.texts)
            if (label.text.rfind(prefix, 0) == 0) found = &label;
        ASSERT_NE(found, nullptr) << prefix;
        EXPECT_NEAR(c_atof(found->text.substr(std::string(prefix).size())), slope, 0.05 * slope) << found->text;
        EXPECT_NE(found->text.find(", lowest "), std::string::npos) << found->text;
    }
    // Log-log axes: h from 1e-11 to 2.5, the errors' decades on the left.
    const StudyGeometry g = StudyGeometryOf(study, w->PlotRect(), RecordingDC::kLineHeight);
    EXPECT_GE(g.h_lo, -12);
    EXPECT_LE(g.h_lo, -11);
    EXPECT_EQ(g.h_hi, 1);
    EXPECT_LE(g.e_lo, -16);  // down to the rounding floor
    EXPECT_NE(dc.FindText("1e1"), nullptr);
    EXPECT_NE(dc.FindText("step size h"), nullptr);
    // Each series is drawn in its colour, point by point: the forward
    // difference's 30 points, V-shaped, its floor far below both ends.
    std::vector<PixelPoint> forward;
    Pen pen;
    for (const DrawCall& c : dc.calls) {
        if (c.kind == DrawCall::Pen) pen = c.pen;
        if (c.kind == DrawCall::Polyline && pen == Pen{2, StudyColour(0)}) {
            forward = c.points;
            break;
        }
    }
    ASSERT_EQ(forward.size(), 30u);
    for (std::size_t i = 1; i < forward.size(); ++i) EXPECT_LT(forward[i].x, forward[i - 1].x);  // largest h first
    int lowest = 0;
    for (const PixelPoint& p : forward) lowest = std::max(lowest, p.y);
    EXPECT_GT(lowest, forward.front().y + 100);
    EXPECT_GT(lowest, forward.back().y + 50);
    int coloured[kStudySeries] = {};
    for (const RecordingDC::Segment& seg : dc.segments)
        for (int m = 0; m < kStudySeries; ++m) coloured[m] += seg.pen == Pen{2, StudyColour(m)};
    for (int m = 0; m < kStudySeries; ++m) EXPECT_GT(coloured[m], 10) << m;
    // The window paints through its widget as on screen.
    EXPECT_FALSE(w->grab().isNull());

    // A new function is studied again once the changes settle.
    Define("cos(t)");
    QTest::qWait(MainWindow::kStudySettleMs * 3);
    EXPECT_EQ(w->Study().function, "f(t)=cos(t)");
    ASSERT_TRUE(w->Study().derivative);
    EXPECT_NEAR(w->Study().derivative->exact, -std::sin(t), 1e-12);
}

// Without a click: the keyboard cursor once moved, else the middle of the t
// range, where the integral from its initial t 0 is no study.
TEST_F(Teaching, TheErrorAgainstStepSizeWindowAtTheCursorOrTheMiddle) {
    Define("sin(t)");
    EXPECT_EQ(window->StudiedT(), std::make_pair(0.0, StudyPoint::Middle));
    ASSERT_TRUE(Trigger(Command::ErrorAgainstStep));
    StepErrorWindow* w = window->StepError();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Study().integral);
    EXPECT_EQ(StudyLegend(w->Study(), 2), "trapezoidal rule: none, the integral from the initial t to itself is 0");
    window->Plot()->setFocus();
    uitest::PressKey(*window, Qt::Key_Right);
    uitest::PressKey(*window, Qt::Key_Right);
    const auto [t, from] = window->StudiedT();
    EXPECT_EQ(from, StudyPoint::Cursor);
    EXPECT_DOUBLE_EQ(t, window->KeyCursor()->t);
    ASSERT_TRUE(Trigger(Command::ErrorAgainstStep));  // chosen again: studied at once
    EXPECT_EQ(window->StepError(), w);
    EXPECT_EQ(w->Study().from, StudyPoint::Cursor);
    EXPECT_NE(StudyHeading(w->Study()).find("(the plot's cursor)"), std::string::npos);
    ASSERT_TRUE(w->Study().integral);

    // A wave has no formula to study.
    ASSERT_TRUE(Trigger(Command::SquareWave));
    WaveDialog* wave = uitest::FindOpen<WaveDialog>();
    ASSERT_NE(wave, nullptr);
    uitest::Click(*wave, uitest::DialogButton::Ok);
    QTest::qWait(MainWindow::kStudySettleMs * 3);
    EXPECT_FALSE(w->Study().derivative);
    RecordingDC dc;
    PaintStepStudy(w->Study(), dc, w->PlotRect());
    EXPECT_NE(dc.FindText("The error against step size needs a keypad function: Setup > Function > General."), nullptr);
}

TEST_F(Teaching, TheFourierWindowExplainsItsLength) {
    auto explained = [&](double max_t) {
        window->SetNewRange(window->FunctionMap().Limits().min_t, max_t, AXIS_T);
        Define("sin(t)");
        Settings s = window->DisplaySettings();
        s.fourier = true;
        window->ReSet(s);
        FourierWindow* ft = window->Fourier();
        EXPECT_NE(ft, nullptr);
        if (!ft) return std::string();
        if (!ft->View().explain) ft->ExplainAction()->trigger();
        uitest::ProcessEvents();
        EXPECT_TRUE(ft->ExplainAction()->isChecked());
        EXPECT_EQ(uitest::MenuOf(*ft).at(0).children.at(0).label, "&Why this length?");
        RecordingDC dc;
        const Rect area = ft->PlotRect();
        PaintFourier(ft->View(), dc, area);
        // The lines are wrapped to the window at blanks, never cut: each fits,
        // and read one after the other they give the texts again.
        std::string all;
        for (const auto& t : dc.texts) {
            EXPECT_LE(t.x + static_cast<int>(t.text.size()) * RecordingDC::kCharWidth, area.right) << t.text;
            all += t.text + " ";
        }
        return all;
    };
    const std::string fast = explained(15);
    EXPECT_NE(fast.find("N = 200 samples, half-length M = 100 = 2^2*5^2 "), std::string::npos) << fast;
    EXPECT_NE(fast.find("= 1400 against N log2 N = 1529"), std::string::npos) << fast;
    const std::string slow = explained(15.6);
    EXPECT_NE(slow.find("N = 206 samples, half-length M = 103 (prime) "), std::string::npos) << slow;
    EXPECT_NE(slow.find("= 10609 against"), std::string::npos) << slow;
    EXPECT_NE(slow.find("N = 200 (M = 2^2*5^2, 1400)"), std::string::npos) << slow;
    // The value under the pointer, in the status bar: the pointer on an
    // entry's circle shows that entry.
    FourierWindow& ft = *window->Fourier();
    ft.SetExplain(false);
    const FourierView& v = ft.View();
    EXPECT_EQ(FourierEntryText(v, 0).rfind("f = 0  real ", 0), 0u);
    RecordingDC circles;
    PaintFourier(ft.Drawn(), circles, ft.PlotRect());
    std::vector<const DrawCall*> real;
    for (const DrawCall& c : circles.calls)
        if (c.kind == DrawCall::Ellipse) real.push_back(&c);
    ASSERT_GT(real.size(), 5u);
    for (const int i : {0, 5}) {
        const DrawCall& c = *real[static_cast<std::size_t>(i)];
        uitest::MoveMouse(ft, (c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
        EXPECT_EQ(ft.StatusText(), FourierEntryText(v, i)) << i;
    }
    uitest::MoveMouse(ft, 2, 2);  // far from every circle
    EXPECT_EQ(ft.StatusText(), "");
}

}  // namespace
}  // namespace kurvelon
