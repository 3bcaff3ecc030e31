// End-to-end roads through the main window and its real dialogs and windows:
// menus, keys, fields and buttons as a user would use them.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "ui/main_window.h"
#include "app/main_menu.h"
#include "ui/display_dialog.h"
#include "ui/fourier_window.h"
#include "ui/axis_range_dialog.h"
#include "ui/wave_dialog.h"
#include "ui/zero_dialog.h"
#include "ui/constant_dialog.h"
#include "ui/keypad_dialog.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "dialog_controls.h"
#include "main_window_fixture.h"

namespace kurvelon {
namespace {

namespace fs = std::filesystem;
using namespace dialog_test;
using K = KeypadField;
// Follows whole user journeys through a shown main window: a command opens a dialog, FindOpen
// fetches it, the test fills in fields and clicks OK, then checks the function map, the display
// settings, the Fourier window and the message boxes. The helpers of Roads cover the recurring
// steps: a formula on the keypad, a t range, the Display dialog. Several dialogs stay open while
// the test goes on, and some tests use that to change the function underneath one. Steps build on
// each other within a test, so their order matters. Temporary files carry the process id, which
// keeps parallel runs apart.
constexpr double kPi = std::numbers::pi;

class Roads : public main_window_test::ShownMainWindow {
protected:
    // Setup > Function > General..., the typed formula appended, OK.
    void DefineOnKeypad(const std::string& formula) {
        // A failed ASSERT_ ends only this helper, not the test that called it.
        ASSERT_TRUE(Trigger(Command::DefineFunction));
        KeypadDialog* keypad = uitest::FindOpen<KeypadDialog>();
        ASSERT_NE(keypad, nullptr);
        // Add appends the typed line to whatever the display holds, so it has to be emptied first
        // for the formula to stand alone.
        uitest::Click(*keypad, K::Clear);
        ASSERT_TRUE(uitest::Type(*keypad, K::TypedLine, formula));
        ASSERT_TRUE(uitest::Click(*keypad, K::Add));
        ASSERT_TRUE(uitest::Click(*keypad, uitest::DialogButton::Ok));
        uitest::ProcessEvents();
        // A refused function leaves the keypad open behind a message box, so a closed keypad means
        // that the formula was accepted.
        ASSERT_FALSE(uitest::IsOpen(keypad));
    }
    // Does not check that the range was accepted; callers look at the limits or the samples
    // themselves.
    void SetTRange(const char* lo, const char* hi) {
        ASSERT_TRUE(Trigger(Command::TAxis));
        AxisRangeDialog* range = uitest::FindOpen<AxisRangeDialog>();
        ASSERT_NE(range, nullptr);
        uitest::Type(*range, AxisRangeField::Minimum, lo);
        uitest::Type(*range, AxisRangeField::Maximum, hi);
        uitest::Click(*range, uitest::DialogButton::Ok);
        uitest::ProcessEvents();
    }
    // Returns null when no dialog opened. ASSERT_ cannot be used in a function that returns a
    // value, so the check falls to the caller.
    DisplayDialog* OpenDisplay() {
        Trigger(Command::Display);
        return uitest::FindOpen<DisplayDialog>();
    }
};

TEST_F(Roads, KeypadFunctionIsSampledDrawnAndRepaintedOnce) {
    ASSERT_TRUE(Trigger(Command::DefineFunction));
    KeypadDialog* keypad = uitest::FindOpen<KeypadDialog>();
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(window->Keypad(), keypad);
    // sin ( 2 * t ) + t ^ 2, the 2s through the constant dialog.
    auto constant = [&](const char* text) {
        // The click on Constant does not return until the constant dialog is closed. The timer is
        // therefore set first: it fires in the event loop that runs meanwhile, fills in the value
        // and presses OK. Set after the click, it would never be reached.
        QTimer::singleShot(0, keypad, [text] {
            ConstantDialog* con = uitest::FindOpen<ConstantDialog>();
            ASSERT_NE(con, nullptr);
            uitest::Type(*con, ConstantField::Value, text);
            uitest::Click(*con, uitest::DialogButton::Ok);
        });
        uitest::Click(*keypad, K::Constant);
    };
    uitest::Click(*keypad, K::Sin);
    uitest::Click(*keypad, K::LeftBracket);
    constant("2");
    uitest::Click(*keypad, K::Times);
    uitest::Click(*keypad, K::T);
    uitest::Click(*keypad, K::RightBracket);
    uitest::Click(*keypad, K::Plus);
    uitest::Click(*keypad, K::T);
    uitest::Click(*keypad, K::Power);
    constant("2");
    EXPECT_EQ(uitest::FieldText(*keypad, K::Display), "sin(2*t)+t^2");
    // Read just before OK, so the difference below counts only the repaints that accepting the
    // function causes: exactly one, however many things changed.
    const int paints = uitest::PaintCount(*window);
    ASSERT_TRUE(uitest::Click(*keypad, uitest::DialogButton::Ok));
    EXPECT_EQ(window->Keypad(), nullptr);  // the keypad has gone
    EXPECT_EQ(window->FunctionMap().NumSamples(), 100);
    EXPECT_EQ(window->FunctionMap().Name().value_or(""), "sin(2*t)+t^2");
    EXPECT_EQ(uitest::PaintCount(*window), paints + 1);
    EXPECT_EQ(window->FunctionMap().DerivativeValues().size(), 100u);
    EXPECT_EQ(FunctionLabel(window->FunctionMap(), window->Wave()), "f(t)=sin(2*t)+t^2");
    // The same keys typed give the same function.
    TokenList pressed = window->FunctionMap().Tokens();
    // The token list was copied above because this call replaces the one in the function map.
    DefineOnKeypad("sin(2*t)+t^2");
    // Has to be an ASSERT_, since the loop uses one index for both lists.
    ASSERT_EQ(window->FunctionMap().Tokens().size(), pressed.size());
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        EXPECT_EQ(window->FunctionMap().Tokens()[i].label, pressed[i].label);
        EXPECT_EQ(window->FunctionMap().Tokens()[i].nchar, pressed[i].nchar);
        EXPECT_EQ(window->FunctionMap().Tokens()[i].cnum, pressed[i].cnum);
    }
}

TEST_F(Roads, KeypadOpenedOnAWaveShowsABlank) {
    ASSERT_TRUE(Trigger(Command::SquareWave));
    WaveDialog* wave = uitest::FindOpen<WaveDialog>();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(uitest::FieldText(*wave, WaveField::Heading), "Square wave features");
    uitest::Click(*wave, uitest::DialogButton::Ok);
    EXPECT_EQ(FunctionLabel(window->FunctionMap(), window->Wave()), "Square Wave");
    ASSERT_TRUE(Trigger(Command::DefineFunction));
    KeypadDialog* keypad = uitest::FindOpen<KeypadDialog>();
    ASSERT_NE(keypad, nullptr);
    // A wave has no formula to edit, so the display holds a single blank, and OK counts that as no
    // function at all.
    EXPECT_EQ(uitest::FieldText(*keypad, K::Display), " ");
    uitest::Click(*keypad, uitest::DialogButton::Ok);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Reenter function or select Cancel\nNo function has been entered");
    EXPECT_EQ(boxes[0].caption, "Invalid Function");
    EXPECT_TRUE(uitest::IsOpen(keypad));
}

TEST_F(Roads, SquareWaveStartsFromTheLastTriangularWave) {
    ASSERT_TRUE(Trigger(Command::TriangularWave));
    WaveDialog* wave = uitest::FindOpen<WaveDialog>();
    ASSERT_NE(wave, nullptr);
    uitest::Type(*wave, WaveField::Amplitude, "3");
    uitest::Type(*wave, WaveField::Period, "4");
    uitest::Click(*wave, uitest::DialogButton::Ok);
    EXPECT_EQ(window->Wave().type, WaveType::Triangular);
    // The triangular wave has its peak at t = 0, so the value there is the amplitude typed in.
    EXPECT_EQ(window->FunctionMap().Findy(0), 3);
    ASSERT_TRUE(Trigger(Command::SquareWave));
    // The first wave dialog has closed, so the pointer must be fetched again for the new one.
    wave = uitest::FindOpen<WaveDialog>();
    ASSERT_NE(wave, nullptr);
    // Numbers are set right-aligned in nine characters: eight blanks, then the digit.
    EXPECT_EQ(uitest::FieldText(*wave, WaveField::Amplitude), "        3");
    EXPECT_EQ(uitest::FieldText(*wave, WaveField::Period), "        4");
    uitest::Click(*wave, uitest::DialogButton::Ok);
    EXPECT_EQ(window->Wave().type, WaveType::Square);
}

TEST_F(Roads, CosineTransformInTheFourierWindow) {
    // The range below is 10 long, so the frequencies lie 1/10 apart and 0.3 falls exactly on entry
    // 3. Three whole periods fit, which puts the full amplitude of 1 in that one entry.
    DefineOnKeypad("cos(2*pi*0.3*t+0.4)");
    SetTRange("-2.5", "7.5");
    ASSERT_EQ(window->FunctionMap().NumSamples(), 100);
    DisplayDialog* display = OpenDisplay();
    ASSERT_NE(display, nullptr);
    Click(*display, kFourier);
    Click(*display, kAmplitudePhase);
    uitest::Click(*display, uitest::DialogButton::Ok);
    ASSERT_NE(window->Fourier(), nullptr);
    const SampledFunction& m = window->FunctionMap();
    EXPECT_NEAR(Amplitude(m.FourierPolar()[3]), 1.0, 1e-6);
    // The phase counts from t = 0, not from the start of the range: at t = -2.5 the cosine's
    // argument is 0.4 - 1.5*pi, yet 0.4 is expected.
    EXPECT_NEAR(Phase(m.FourierPolar()[3]), 0.4, 1e-6);
    EXPECT_NEAR(m.Frequencies()[3], 0.3, 1e-12);
    EXPECT_EQ(m.Limits().min_amp, -kPi);  // widened for the phase
    EXPECT_EQ(m.Limits().max_amp, kPi);
    EXPECT_EQ(window->Fourier()->View().fourier_type, FourierForm::AmplitudePhase);
    // Compares addresses: the Fourier window reads the function map's own values, not a copy of
    // them.
    EXPECT_EQ(window->Fourier()->View().ft_polar, &m.FourierPolar());

    // A new function while it shows amplitude and phase, and undoing it: the
    // F axis is the new transform's, widened again for the phase, so that
    // every phase dot shows.
    for (const bool undo : {false, true}) {
        // The first pass halves the amplitude with a new function; the second undoes that and
        // expects 1.0 again. Both must end with the axis at -pi to pi.
        if (undo)
            window->Run(Command::Undo);
        else
            DefineOnKeypad("0.5*cos(2*pi*0.3*t)");
        EXPECT_NEAR(Amplitude(window->FunctionMap().FourierPolar()[3]), undo ? 1.0 : 0.5, 1e-6);
        EXPECT_EQ(window->FunctionMap().Limits().min_amp, -kPi) << undo;
        EXPECT_EQ(window->FunctionMap().Limits().max_amp, kPi) << undo;
        const FourierView& shown = window->Fourier()->View();
        EXPECT_EQ(shown.min_amp, -kPi) << undo;
        EXPECT_EQ(shown.max_amp, kPi) << undo;
        for (const std::complex<double>& entry : *shown.ft_polar) {
            EXPECT_GE(Phase(entry), shown.min_amp);
            EXPECT_LE(Phase(entry), shown.max_amp);
        }
    }

    // Closing it by its close box switches the transform off; the next
    // Display dialog shows it unticked.
    uitest::CloseBox(*window->Fourier());
    uitest::ProcessEvents();
    EXPECT_EQ(window->Fourier(), nullptr);
    EXPECT_EQ(window->DisplaySettings().fourier, 0);
    display = OpenDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(Checked(*display, kFourier));
    uitest::Click(*display, uitest::DialogButton::Cancel);
}

TEST_F(Roads, SwitchingCurvesOnOrOffFitsTheYAxisToTheShownOnes) {
    // Two waves' sum, whose derivative (amplitude about 8.8) sets the y axis
    // until it is switched off; then f alone does.
    DefineOnKeypad("sin(5*t-0.5)+sin(5*t+0.5)");
    // A reference, so every later look at the limits sees the current axis.
    const SampledFunction& m = window->FunctionMap();
    // These iterators point into the function map's own vectors and are used to the end of the
    // test, so no step from here on may define a new function or change the t range.
    const auto [f_lo, f_hi] = std::minmax_element(m.Values().begin(), m.Values().end());
    const auto [d_lo, d_hi] = std::minmax_element(m.DerivativeValues().begin(), m.DerivativeValues().end());
    // The sum equals 2*cos(0.5)*sin(5*t), with amplitude about 1.76, against about 8.78 for its
    // derivative. The gap of 5 makes sure the checks can tell which curve set the axis.
    ASSERT_GT(*d_hi, *f_hi + 5);
    EXPECT_EQ(m.Limits().max_y, *d_hi);
    // Flips a check box, so what a call does depends on the state before it: the first kDerivative
    // switches the curve off, the second switches it on.
    auto toggle = [&](Control<DisplayField> id) {
        DisplayDialog* display = OpenDisplay();
        ASSERT_NE(display, nullptr);
        Click(*display, id);
        uitest::Click(*display, uitest::DialogButton::Ok);
        uitest::ProcessEvents();
    };
    toggle(kDerivative);  // derivative off
    EXPECT_EQ(m.Limits().min_y, *f_lo);
    EXPECT_EQ(m.Limits().max_y, *f_hi);

    // A y-axis command wins over later settings until the next switch.
    ASSERT_TRUE(Trigger(Command::YAxis));
    AxisRangeDialog* range = uitest::FindOpen<AxisRangeDialog>();
    ASSERT_NE(range, nullptr);
    uitest::Type(*range, AxisRangeField::Minimum, "-5");
    uitest::Type(*range, AxisRangeField::Maximum, "5");
    uitest::Click(*range, uitest::DialogButton::Ok);
    uitest::ProcessEvents();
    // The grid is not a curve, so switching it must leave the chosen -5 to 5 alone.
    toggle(kGrid);  // grid
    EXPECT_EQ(m.Limits().min_y, -5);
    EXPECT_EQ(m.Limits().max_y, 5);
    toggle(kDerivative);  // derivative on again
    // With both curves shown the axis takes the lower of the two minima, and the typed range is
    // given up.
    EXPECT_EQ(m.Limits().min_y, std::min(*f_lo, *d_lo));
    EXPECT_EQ(m.Limits().max_y, *d_hi);
    // Undo goes back to the axis before the switch.
    window->Run(Command::Undo);
    EXPECT_EQ(m.Limits().min_y, -5);
}

TEST_F(Roads, FourierAxisWideningWhenTheFormChanges) {
    // Each end is widened on its own and never narrowed: 0 to 1 grows to -pi and pi, -1 to 5 grows
    // only at the bottom, and -4 to 4 already holds both and stays.
    struct Case {
        double lo, hi, want_lo, want_hi;
    } cases[] = {{0, 1, -kPi, kPi}, {-1, 5, -kPi, 5}, {-4, 4, -4, 4}};
    DefineOnKeypad("cos(t)");
    DisplayDialog* display = OpenDisplay();
    Click(*display, kFourier);
    uitest::Click(*display, uitest::DialogButton::Ok);
    ASSERT_NE(window->Fourier(), nullptr);
    for (const auto& c : cases) {
        // Sets the starting axis while real and imaginary parts are shown, so the widening comes
        // from the change of form alone.
        window->SetNewRange(c.lo, c.hi, AXIS_F);
        display = OpenDisplay();
        Click(*display, kAmplitudePhase);
        uitest::Click(*display, uitest::DialogButton::Ok);
        EXPECT_EQ(window->FunctionMap().Limits().min_amp, c.want_lo);
        EXPECT_EQ(window->FunctionMap().Limits().max_amp, c.want_hi);
        EXPECT_EQ(window->Fourier()->View().min_amp, c.want_lo);
        EXPECT_EQ(window->Fourier()->View().fourier_type, FourierForm::AmplitudePhase);
        // Back to real/imaginary: the axis stays as it is.
        display = OpenDisplay();
        // Also prepares the next pass: choosing amplitude and phase must again be a change of
        // form, or nothing would widen the axis.
        Click(*display, kRealImaginary);
        uitest::Click(*display, uitest::DialogButton::Ok);
        EXPECT_EQ(window->FunctionMap().Limits().min_amp, c.want_lo);
        EXPECT_EQ(window->Fourier()->View().fourier_type, FourierForm::RealImaginary);
    }
}

TEST_F(Roads, UndefinedSamplesSwitchOffWhatCannotBeComputed) {
    DefineOnKeypad("sin(t)");
    DisplayDialog* display = OpenDisplay();
    // Switches on three things that need every sample to be defined, so that 1/t below has
    // something to switch off.
    Click(*display, kIntegral);  // integral
    Click(*display, kFourier);   // transform
    Click(*display, kForward);   // forward difference
    uitest::Click(*display, uitest::DialogButton::Ok);
    ASSERT_NE(window->Fourier(), nullptr);
    // 1/t is undefined at t = 0: silently exact derivative, no integral, no
    // transform window.
    DefineOnKeypad("1/t");
    EXPECT_EQ(window->FunctionMap().HasUndefined(), 1);
    // A forward difference needs the neighbouring sample, which may be undefined here; the formula
    // can still be differentiated exactly.
    EXPECT_EQ(window->DisplaySettings().deriv_method, DerivativeMethod::Exact);
    EXPECT_EQ(window->DisplaySettings().integral, 0);
    EXPECT_EQ(window->DisplaySettings().fourier, 0);
    EXPECT_EQ(window->Fourier(), nullptr);
    EXPECT_TRUE(Boxes().empty());
    // Points with an undefined value and the derivative on: it goes too.
    fs::path dir = fs::temp_directory_path() / ("kurvelon-roads-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Open reads it. The middle point is the undefined one.
    std::ofstream(dir / "u.PTS") << "0 1\n1 inf\n2 3\n";
    services.QueueFile((dir / "u.PTS").string());
    window->Run(Command::Open);
    EXPECT_EQ(window->FunctionMap().IsPointList(), 1);
    // A point list has no formula to fall back on for an exact derivative, so the curve itself is
    // switched off.
    EXPECT_EQ(window->DisplaySettings().derivative, 0);
    fs::remove_all(dir);
}

TEST_F(Roads, TAxisWithoutAFunctionStoresTheRange) {
    // With no function yet, OK brings up a reminder but still keeps the range.
    SetTRange("0", "10");
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Enter a function from Setup->function");
    EXPECT_EQ(boxes[0].caption, "No function defined");
    EXPECT_EQ(window->FunctionMap().Limits().min_t, 0);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, 10);
    DefineOnKeypad("t");
    EXPECT_EQ(window->FunctionMap().NumSamples(), 100);
    // The first sample at 0 shows that the stored range, not the default one, was used for the
    // function defined later.
    EXPECT_EQ(window->FunctionMap().Times()[0], 0);
}

TEST_F(Roads, ARangeWindowOpenedBeforeAPointFileKeepsThePoints) {
    DefineOnKeypad("t");
    ASSERT_TRUE(Trigger(Command::TAxis));
    // Opened while the function is still t and left open while the file replaces it, so the
    // dialog's OK meets a different function from the one it was opened on.
    AxisRangeDialog* range = uitest::FindOpen<AxisRangeDialog>();
    ASSERT_NE(range, nullptr);
    fs::path file = fs::temp_directory_path() / ("kurvelon-range-" + std::to_string(getpid()) + ".PTS");
    std::ofstream(file) << "0 1\n1 2\n2 5\n";
    services.QueueFile(file.string());
    window->Run(Command::Open);
    ASSERT_EQ(window->FunctionMap().IsPointList(), 1);
    uitest::Type(*range, AxisRangeField::Minimum, "0");
    uitest::Type(*range, AxisRangeField::Maximum, "10");
    uitest::Click(*range, uitest::DialogButton::Ok);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "t-axis limits cannot be changed for a user-defined function");
    // The refusal must leave everything alone: resampling 0 to 10 would have replaced the three
    // points, whose last t is 2.
    EXPECT_EQ(window->FunctionMap().NumSamples(), 3);
    EXPECT_EQ(window->FunctionMap().Values()[2], 5);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, 2);
    fs::remove(file);
}

TEST_F(Roads, ZeroFindingDialogThenAClick) {
    DefineOnKeypad("t^2-2");
    ASSERT_TRUE(Trigger(Command::ModeZero));
    ZeroDialog* zero = uitest::FindOpen<ZeroDialog>();
    ASSERT_NE(zero, nullptr);
    // Picks the user-defined fix function before one exists. OK is refused, and the dialog stays
    // open for the steps below.
    Click(*zero, kUserDefined);
    uitest::Click(*zero, uitest::DialogButton::Ok);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "No function defined");
    // fix(t) = 1+1/(t+1) on the dialog's own keypad.
    uitest::Click(*zero, ZeroField::FixButton);
    // Taken from the zero dialog and not through FindOpen, because this keypad edits fix(t) and
    // not the plotted function.
    KeypadDialog* keypad = zero->Keypad();
    ASSERT_NE(keypad, nullptr);
    uitest::Type(*keypad, K::TypedLine, "1+1/(t+1)");
    uitest::Click(*keypad, K::Add);
    uitest::Click(*keypad, uitest::DialogButton::Ok);
    EXPECT_EQ(uitest::FieldText(*zero, ZeroField::FixName), "1+1/(t+1)");
    uitest::Click(*zero, uitest::DialogButton::Ok);
    EXPECT_EQ(window->Mode(), MODE_ZERO);
    // Removes the earlier refusal from the record, so the one box expected below is the result.
    services.calls.clear();
    PlotGeometry g = GetScaleAndLimits(window->PlotRect(), window->FunctionMap());
    // Clicks the t axis at the pixel of t = 1, the starting value. From exactly 1 the iterates run
    // 1.5, 1.4, 1.4167 and on to the square root of 2, because t = 1+1/(t+1) means t^2 = 2.
    uitest::Press(*window, uitest::Button::Left, pix(g.pt1 + (1 - g.min_t) * g.t_scale), TAxisPixel(g));
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Success");
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // digits after 1.4142 open.
    EXPECT_EQ(
        boxes[0].text.rfind("The Fix point method, using function 1+1/(t+1), has converged to the value (1.4142", 0),
        0u);
    // Save the sequence: iteration numbers 1, 2, 3, ... and the iterates.
    fs::path file = fs::temp_directory_path() / ("kurvelon-zero-" + std::to_string(getpid()) + ".PTS");
    services.QueueFile(file.string());
    window->Run(Command::SaveZeroSequence);
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("1      ", 0), 0u);
    fs::remove(file);
}

TEST_F(Roads, ClosingTheMainWindowClosesItsWindowsAndDialogs) {
    DefineOnKeypad("cos(t)");
    DisplayDialog* display = OpenDisplay();
    Click(*display, kFourier);
    uitest::Click(*display, uitest::DialogButton::Ok);
    FourierWindow* ft = window->Fourier();
    ASSERT_NE(ft, nullptr);
    Trigger(Command::DefineFunction);
    Trigger(Command::YAxis);
    // Both pointers are taken before the close, while FindOpen can still find the dialogs.
    KeypadDialog* keypad = uitest::FindOpen<KeypadDialog>();
    AxisRangeDialog* range = uitest::FindOpen<AxisRangeDialog>();
    ASSERT_TRUE(keypad && range);
    // The unsaved function brings up the close prompt, and Discard lets the window close without
    // saving.
    services.QueueMessageAnswer(MsgAnswer::Discard);  // the unsaved cos(t)
    EXPECT_TRUE(window->close());
    uitest::ProcessEvents();
    EXPECT_FALSE(uitest::IsShown(ft));
    EXPECT_FALSE(uitest::IsOpen(keypad));
    EXPECT_FALSE(uitest::IsOpen(range));
}

}  // namespace
}  // namespace kurvelon
