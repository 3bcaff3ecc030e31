// The Display dialog by meaning: which curves, their methods, the integral's
// initial t, the transform and its form, pen size and grid.
#pragma once
#include "app/dialog_description.h"
#include "app/settings.h"

namespace kurvelon {

enum class DisplayField {
    Function,
    Derivative,
    DerivativeMethod,
    Integral,
    IntegralMethod,
    InitialT,
    Fourier,
    FourierForm,
    PenSize,
    Grid,
    ShowSamples,
    DiffError,
    TrueCurve,
};

const DialogDescription<DisplayField>& DisplayDescription();

// The choices' options, in the order the description lists them.
int OptionOf(DerivativeMethod method);
int OptionOf(IntegralMethod method);
int OptionOf(FourierForm form);
// The value of an option; nullopt for a number that is no option.
std::optional<DerivativeMethod> DerivativeMethodAt(int option);
std::optional<IntegralMethod> IntegralMethodAt(int option);
std::optional<FourierForm> FourierFormAt(int option);

}  // namespace kurvelon
