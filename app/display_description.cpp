/*
 * Builds the form for choosing curves, their methods and the drawing settings, and converts
 * between method values and option positions. The form is made once and then shared by its callers
 * as a const reference. A choice field deals in positions within its options list, so the OptionOf
 * overloads turn a value into a position and the ...At functions turn a position back by searching
 * through OptionOf. The order of the texts in the form and the numbers in OptionOf must therefore
 * change together.
 */
#include "app/display_description.h"

namespace kurvelon {

namespace {

using F = DisplayField;
using Kind = FieldKind;

// Joins reading and checking into the one-argument form that FieldRule wants, so the pen size can
// be judged from its text alone.
std::optional<Message> PenSizeRule(const std::string& text) { return CheckPenSize(ReadPenSize(text)); }

// The text is passed twice, as the box's own text and as its accessible name, because the rows of
// these boxes have an empty label that could not name them.
Field<F> Check(F key, const char* text, const char* help) { return {key, Kind::Check, text, {}, text, help}; }

}  // namespace

// The static is filled on the first call, so its texts stay in whatever language Tr gives at that
// moment.
const DialogDescription<DisplayField>& DisplayDescription() {
    static const DialogDescription<DisplayField> d = [] {
        DialogDescription<DisplayField> out;
        out.caption = Tr("Display");
        // The curves and their methods side by side above the transform and
        // the drawing's own settings.
        out.groups = {
            {{{"", {Check(F::Function, Tr("Function"), Tr("Draw the function f(t)."))}},
              {"", {Check(F::Derivative, Tr("Derivative"), Tr("Draw the derivative of f(t)."))}},
              {Tr("Method:"),
               {{F::DerivativeMethod,
                 Kind::Choice,
                 "",
                 {Tr("Exact"), Tr("Forward Difference"), Tr("Central Difference")},
                 Tr("Derivative method"),
                 Tr("How the derivative is found: exactly from the formula, or from the samples by differences.")}}}}},
            {{{"", {Check(F::Integral, Tr("Integral"), Tr("Draw the integral of f(t)."))}},
              {Tr("Method:"),
               {{F::IntegralMethod,
                 Kind::Choice,
                 "",
                 {Tr("Trapezoidal Rule"), Tr("Simpson's Rule")},
                 Tr("Integration method"),
                 Tr("The rule the integral is summed with.")}}},
              {Tr("Initial value t ="),
               {{F::InitialT,
                 Kind::Number,
                 "",
                 {},
                 Tr("Initial value t"),
                 Tr("The t at which the integral is 0; it must lie within the samples of t.")}}}},
             true},
            {{{"",
               {Check(F::Fourier, Tr("Fourier Transform"), Tr("Show the Fourier transform in a window of its own."))}},
              {Tr("Type:"),
               {{F::FourierForm,
                 Kind::Choice,
                 "",
                 {Tr("Real/Imaginary"), Tr("Amplitude/Phase")},
                 Tr("Fourier transform form"),
                 Tr("Show the transform as real and imaginary parts, or as amplitude and phase.")}}}}},
            {{{Tr("Pen size:"),
               {{F::PenSize,
                 Kind::Number,
                 "",
                 {},
                 Tr("Pen size"),
                 Tr("The width of the curves in pixels, a whole number."),
                 PenSizeRule}}},
              {"", {Check(F::Grid, Tr("Grid"), Tr("Draw a grid behind the curves."))}},
              {"",
               {Check(F::ShowSamples, Tr("Show the samples"), Tr("Mark every sample of the function with a dot."))}},
              {"",
               {Check(F::DiffError, Tr("Show the error of the difference derivative"),
                      Tr("Draw how far the difference derivative lies from the exact one (keypad functions "
                         "only)."))}},
              {"",
               {Check(F::TrueCurve, Tr("Show the true curve"),
                      Tr("Draw the function itself at every pixel column in a light colour under the samples, to "
                         "compare with what they show (keypad functions only)."))}}},
             true},
        };
        return out;
    }();
    return d;
}

// These numbers are positions in the options of F::DerivativeMethod above: Central is 2 because
// "Central Difference" is the third text.
int OptionOf(DerivativeMethod method) {
    switch (method) {
    case DerivativeMethod::Exact: return 0;
    case DerivativeMethod::Forward: return 1;
    case DerivativeMethod::Central: return 2;
    }
    // Reached only by a value outside the enumerators; -1 matches no position in a list.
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

// Tries each method until its position matches: 2 passes over Exact (0) and Forward (1) and gives
// Central, while 3 or -1 gives nullopt. A new enumerator has to be added to this list as well as
// to OptionOf.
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
