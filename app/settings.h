// The main window's settings records.
#pragma once
#include "expr/labels.h"

namespace kurvelon {

enum FourierForm : int { FT_REAL_IMAG = 413, FT_AMP_PHASE = 414 };
enum ZeroMethod : int { ZERO_NEWTON = 510, ZERO_BISECTION = 511, ZERO_FIXPOINT = 512 };
enum AxisCode : int { AXIS_Y = 1, AXIS_T = 2, AXIS_F = 3 };
enum MouseMode : int { MODE_NONE = 0, MODE_DISPLAY = 1, MODE_ZERO = 2, MODE_TANGENT = 3 };

// Display settings; copied whole when a dialog gets a working copy.
struct Settings {
    int function = 1;
    int derivative = 1;
    int integral = 0;
    int deriv_method = 404;
    int integ_method = 407;
    float initial_t = 0.0f;  // single precision, as the program stores it
    int grid = 0;
    int fourier = 0;
    int fourier_type = FT_REAL_IMAG;
    int PenSize = 2;
};

// Zero-finding settings and the fix-point function fix(t). A copy is a full,
// independent copy (tokens and name included).
struct ZSettings {
    TokenList FixButtonList;
    FuncText FixFuncName;
    int method = ZERO_NEWTON;
    int accuracy = 4;
    int niter = 100;

    void SetList(TokenList list, FuncText fnname) {
        FixButtonList = std::move(list);
        FixFuncName = std::move(fnname);
    }
};

}  // namespace kurvelon
