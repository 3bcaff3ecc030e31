// What the settings dialogs and windows share: the size their number fields
// are read with, and the plain message box of a refusal or a note.
#pragma once
#include "app/messages.h"
#include "app/rules.h"
#include "app/settings.h"
#include "engine/fmap.h"
#include "platform/services.h"
#include "platform/window.h"

namespace kurvelon {

// Edits are read as into a 30-character buffer.
inline constexpr int kFieldChars = 29;

// The controls that show a setting's values: the one place a value turns
// into a control id.
constexpr int ControlId(Curve c) {
    switch (c) {
    case Curve::Function: return 401;
    case Curve::Derivative: return 402;
    case Curve::Integral: return 403;
    }
    return -1;
}
constexpr int ControlId(DerivativeMethod m) {
    switch (m) {
    case DerivativeMethod::Exact: return 404;
    case DerivativeMethod::Forward: return 405;
    case DerivativeMethod::Central: return 406;
    }
    return -1;
}
constexpr int ControlId(IntegralMethod m) {
    switch (m) {
    case IntegralMethod::Trapezoidal: return 407;
    case IntegralMethod::Simpson: return 408;
    }
    return -1;
}
constexpr int ControlId(FourierForm f) {
    switch (f) {
    case FourierForm::RealImaginary: return 413;
    case FourierForm::AmplitudePhase: return 414;
    }
    return -1;
}
constexpr int ControlId(ZeroMethod m) {
    switch (m) {
    case ZeroMethod::Newton: return 510;
    case ZeroMethod::Bisection: return 511;
    case ZeroMethod::FixPoint: return 512;
    }
    return -1;
}

constexpr int ControlId(LabelCode key) {
    switch (key) {
    case LabelCode::T: return 101;
    case LabelCode::Sin: return 102;
    case LabelCode::Cos: return 103;
    case LabelCode::Tan: return 104;
    case LabelCode::Plus: return 105;
    case LabelCode::Minus: return 106;
    case LabelCode::Times: return 107;
    case LabelCode::Divide: return 108;
    case LabelCode::Power: return 109;
    case LabelCode::Const: return 110;
    case LabelCode::Log: return 111;
    case LabelCode::Ln: return 112;
    case LabelCode::LeftBracket: return 113;
    case LabelCode::RightBracket: return 114;
    case LabelCode::ArcSin: return 117;
    case LabelCode::ArcCos: return 118;
    case LabelCode::ArcTan: return 119;
    }
    return -1;
}

inline void Tell(TWindow* owner, const Message& m) {
    GetServices().MessageBox(owner, m.text, m.caption, MsgButtons::OK, MsgIcon::None);
}

}  // namespace kurvelon
