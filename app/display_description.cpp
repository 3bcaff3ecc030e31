#include "app/display_description.h"

namespace kurvelon {

namespace {

using F = DisplayField;
using Kind = FieldKind;

std::optional<Message> PenSizeRule(const std::string& text) { return CheckPenSize(ReadPenSize(text)); }

Field<F> Check(F key, const char* text, const char* help) { return {key, Kind::Check, text, {}, text, help}; }

}  // namespace

const DialogDescription<DisplayField>& DisplayDescription() {
    static const DialogDescription<DisplayField> d = [] {
        DialogDescription<DisplayField> out;
        out.caption = "Display";
        // The curves and their methods side by side above the transform and
        // the drawing's own settings.
        out.groups = {
            {{{"", {Check(F::Function, "Function", "Draw the function f(t).")}},
              {"", {Check(F::Derivative, "Derivative", "Draw the derivative of f(t).")}},
              {"Method:",
               {{F::DerivativeMethod,
                 Kind::Choice,
                 "",
                 {"Exact", "Forward Difference", "Central Difference"},
                 "Derivative method",
                 "How the derivative is found: exactly from the formula, or from the samples by differences."}}}}},
            {{{"", {Check(F::Integral, "Integral", "Draw the integral of f(t).")}},
              {"Method:",
               {{F::IntegralMethod,
                 Kind::Choice,
                 "",
                 {"Trapezoidal Rule", "Simpson's Rule"},
                 "Integration method",
                 "The rule the integral is summed with."}}},
              {"Initial value t =",
               {{F::InitialT,
                 Kind::Number,
                 "",
                 {},
                 "Initial value t",
                 "The t at which the integral is 0; it must lie within the samples of t."}}}},
             true},
            {{{"", {Check(F::Fourier, "Fourier Transform", "Show the Fourier transform in a window of its own.")}},
              {"Type:",
               {{F::FourierForm,
                 Kind::Choice,
                 "",
                 {"Real/Imaginary", "Amplitude/Phase"},
                 "Fourier transform form",
                 "Show the transform as real and imaginary parts, or as amplitude and phase."}}}}},
            {{{"Pen size:",
               {{F::PenSize,
                 Kind::Number,
                 "",
                 {},
                 "Pen size",
                 "The width of the curves in pixels, a whole number.",
                 PenSizeRule}}},
              {"", {Check(F::Grid, "Grid", "Draw a grid behind the curves.")}},
              {"", {Check(F::ShowSamples, "Show the samples", "Mark every sample of the function with a dot.")}},
              {"",
               {Check(F::DiffError, "Show the error of the difference derivative",
                      "Draw how far the difference derivative lies from the exact one (keypad functions "
                      "only).")}},
              {"",
               {Check(F::TrueCurve, "Show the true curve",
                      "Draw the function itself at every pixel column in a light colour under the samples, to "
                      "compare with what they show (keypad functions only).")}}},
             true},
        };
        return out;
    }();
    return d;
}

int OptionOf(DerivativeMethod method) {
    switch (method) {
    case DerivativeMethod::Exact: return 0;
    case DerivativeMethod::Forward: return 1;
    case DerivativeMethod::Central: return 2;
    }
    return -1;
}

int OptionOf(IntegralMethod method) {
    switch (method) {
    case IntegralMethod::Trapezoidal: return 0;
    case IntegralMethod::Simpson: return 1;
    }
    return -1;
}

int OptionOf(FourierForm form) {
    switch (form) {
    case FourierForm::RealImaginary: return 0;
    case FourierForm::AmplitudePhase: return 1;
    }
    return -1;
}

std::optional<DerivativeMethod> DerivativeMethodAt(int option) {
    for (DerivativeMethod m : {DerivativeMethod::Exact, DerivativeMethod::Forward, DerivativeMethod::Central})
        if (OptionOf(m) == option) return m;
    return std::nullopt;
}

std::optional<IntegralMethod> IntegralMethodAt(int option) {
    for (IntegralMethod m : {IntegralMethod::Trapezoidal, IntegralMethod::Simpson})
        if (OptionOf(m) == option) return m;
    return std::nullopt;
}

std::optional<FourierForm> FourierFormAt(int option) {
    for (FourierForm f : {FourierForm::RealImaginary, FourierForm::AmplitudePhase})
        if (OptionOf(f) == option) return f;
    return std::nullopt;
}

}  // namespace kurvelon
