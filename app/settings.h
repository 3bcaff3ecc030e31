// The main window's settings records.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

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
    bool true_curve = false;    // the keypad function itself between the samples

    bool operator==(const Settings&) const = default;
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

// The names the batch tool's options and the remembered settings give each
// choice: one table per kind, so both read and write the same words.
template <class Choice>
struct ChoiceName {
    Choice choice;
    const char* name;
};
inline constexpr ChoiceName<DerivativeMethod> kDerivativeMethodNames[] = {
    {DerivativeMethod::Exact, "exact"}, {DerivativeMethod::Forward, "forward"}, {DerivativeMethod::Central, "central"}};
inline constexpr ChoiceName<IntegralMethod> kIntegralMethodNames[] = {{IntegralMethod::Trapezoidal, "trapezoidal"},
                                                                      {IntegralMethod::Simpson, "simpson"}};
inline constexpr ChoiceName<FourierForm> kFourierFormNames[] = {{FourierForm::RealImaginary, "real-imaginary"},
                                                                {FourierForm::AmplitudePhase, "amplitude-phase"}};
inline constexpr ChoiceName<ZeroMethod> kZeroMethodNames[] = {
    {ZeroMethod::Newton, "newton"}, {ZeroMethod::Bisection, "bisection"}, {ZeroMethod::FixPoint, "fixpoint"}};

// The choice called `name` in `names`, if any.
template <class Choice, std::size_t N>
std::optional<Choice> ChoiceNamed(const ChoiceName<Choice> (&names)[N], std::string_view name) {
    for (const ChoiceName<Choice>& n : names)
        if (name == n.name) return n.choice;
    return std::nullopt;
}
// The name of `choice` in `names`.
template <class Choice, std::size_t N>
const char* NameOf(const ChoiceName<Choice> (&names)[N], Choice choice) {
    for (const ChoiceName<Choice>& n : names)
        if (n.choice == choice) return n.name;
    return "";
}

}  // namespace kurvelon
