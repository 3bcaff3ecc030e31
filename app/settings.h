// The main window's settings records.
#pragma once
#include <type_traits>

#include "engine/difference.h"
#include "engine/integrate.h"
#include "expr/labels.h"

namespace kurvelon {

// How the Fourier window shows the transform. The values are the Display
// dialog's radio button ids.
enum class FourierForm : int { RealImaginary = 413, AmplitudePhase = 414 };
// The zero finder. The values are the Zero dialog's radio button ids.
enum class ZeroMethod : int { Newton = 510, Bisection = 511, FixPoint = 512 };
// The dialogs address their radio buttons and check boxes by id; the enums
// above (and Curve, DerivativeMethod, IntegralMethod) carry their control's
// id as value, read here and nowhere else.
template <class Choice>
    requires std::is_enum_v<Choice>
constexpr int ControlId(Choice choice) {
    return static_cast<int>(choice);
}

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
struct ZSettings {
    TokenList FixButtonList;
    FuncText FixFuncName;
    ZeroMethod method = ZeroMethod::Newton;
    int accuracy = 4;
    int niter = 100;

    void SetList(TokenList list, FuncText fnname) {
        FixButtonList = std::move(list);
        FixFuncName = std::move(fnname);
    }
};

}  // namespace kurvelon
