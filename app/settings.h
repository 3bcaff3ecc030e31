// The main window's settings records.
#pragma once
#include "engine/difference.h"
#include "engine/integrate.h"
#include "expr/labels.h"

namespace kurvelon {

// How the Fourier window shows the transform.
enum class FourierForm { RealImaginary, AmplitudePhase };
// The zero finder.
enum class ZeroMethod { Newton, Bisection, FixPoint };

enum AxisCode : int { AXIS_Y = 1, AXIS_T = 2, AXIS_F = 3 };
enum MouseMode : int { MODE_NONE = 0, MODE_DISPLAY = 1, MODE_ZERO = 2, MODE_TANGENT = 3 };

// Display settings; copied whole when a dialog gets a working copy.
struct Settings {
    bool function = true;
    bool derivative = true;
    bool integral = false;
    DerivativeMethod deriv_method = DerivativeMethod::Exact;
    IntegralMethod integ_method = IntegralMethod::Trapezoidal;
    float initial_t = 0.0f;  // single precision, as the program stores it
    bool grid = false;
    bool fourier = false;
    FourierForm fourier_type = FourierForm::RealImaginary;
    int PenSize = 2;
    bool show_samples = false;  // a dot at each sample of f
    bool diff_error = false;    // the error of the difference derivative (keypad functions)
};

// Zero-finding settings and the fix-point function fix(t). A copy is a full,
// independent copy (tokens and name included).
struct ZeroSettings {
    TokenList fix_tokens;
    FuncText fix_name;
    ZeroMethod method = ZeroMethod::Newton;
    int accuracy = 4;
    int niter = 100;

    void SetList(TokenList list, FuncText fnname) {
        fix_tokens = std::move(list);
        fix_name = std::move(fnname);
    }
};

}  // namespace kurvelon
