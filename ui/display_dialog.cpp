#include "ui/display_dialog.h"

#include <utility>

#include "app/rules.h"
#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

namespace {

using F = DisplayField;

// The check boxes and the flags they stand for.
constexpr std::pair<F, bool Settings::*> kFlags[] = {
    {F::Function, &Settings::function},    {F::Derivative, &Settings::derivative},
    {F::Integral, &Settings::integral},    {F::Grid, &Settings::grid},
    {F::Fourier, &Settings::fourier},      {F::ShowSamples, &Settings::show_samples},
    {F::DiffError, &Settings::diff_error}, {F::TrueCurve, &Settings::true_curve},
};

}  // namespace

DisplayDialog::DisplayDialog(QWidget* parent, MainWindowHub* hub) : Form(parent, DisplayDescription()), hub_(hub) {
    // Check boxes invert their flag rather than read the box, so the copy
    // and the box only agree as long as every change arrives as a click.
    for (const auto& [key, field] : kFlags) {
        OnClick(key, [this, field = field](int) {
            if (!initialised || !working_settings_) return;
            bool& flag = (*working_settings_).*field;
            flag = !flag;
        });
    }
    // Each option selects its value.
    OnClick(F::DerivativeMethod, [this](int option) {
        if (!initialised || !working_settings_) return;
        if (auto m = DerivativeMethodAt(option)) working_settings_->deriv_method = *m;
    });
    OnClick(F::IntegralMethod, [this](int option) {
        if (!initialised || !working_settings_) return;
        if (auto m = IntegralMethodAt(option)) working_settings_->integ_method = *m;
    });
    OnClick(F::FourierForm, [this](int option) {
        if (!initialised || !working_settings_) return;
        if (auto f = FourierFormAt(option)) working_settings_->fourier_type = *f;
    });
}

void DisplayDialog::SetSettings(Settings new_settings) {
    working_settings_ = std::move(new_settings);
    const Settings& s = *working_settings_;
    for (const auto& [key, field] : kFlags) SetChecked(key, s.*field);
    // Only a keypad function has the exact derivative the error is taken from.
    // The true curve too is drawn from the formula.
    Enable(F::DiffError, hub_ && !hub_->Function().Tokens().empty());
    Enable(F::TrueCurve, hub_ && !hub_->Function().Tokens().empty());
    SetChoice(F::DerivativeMethod, OptionOf(s.deriv_method));
    SetChoice(F::IntegralMethod, OptionOf(s.integ_method));
    SetChoice(F::FourierForm, OptionOf(s.fourier_type));
    shown_initial_t_ = cformat("%9.2g", s.initial_t);
    SetText(F::InitialT, shown_initial_t_);
    SetText(F::PenSize, cformat_int("%d", s.PenSize));
    initialised = 1;
}

bool DisplayDialog::CanClose() {
    if (!working_settings_) return true;  // nothing was handed to this dialog
    Settings& s = *working_settings_;

    const std::string pen = Text(F::PenSize, kFieldChars);
    if (auto refusal = DisplayDescription().Refusal(F::PenSize, pen)) {
        Tell(this, *refusal);
        return false;
    }
    s.PenSize = ReadPenSize(pen);

    // Left as shown, the field keeps the stored value, not its rounding.
    const std::string typed = Text(F::InitialT, kFieldChars);
    const std::optional<double> value = FieldValue(typed, shown_initial_t_, s.initial_t);
    double start = value.value_or(0.0);
    double t_min = 0.0, t_max = 0.0;
    // A stored single-precision value a hair outside the range is taken as
    // the field shows it.
    if (typed == shown_initial_t_ && !hub_->ValidStartT(start, t_min, t_max)) start = c_atof(typed);
    // A field that holds no number is refused like a time outside the range.
    if (!hub_->ValidStartT(start, t_min, t_max) || !value) {
        Tell(this, InitialTimeMessage(t_min, t_max));
        return false;
    }
    s.initial_t = static_cast<float>(start);

    bool irregular = false, undefined = false, user_defined = false;
    hub_->FuncType(irregular, undefined, user_defined);
    for (const Message& m : CorrectDisplaySettings(s, irregular, undefined, user_defined)) Tell(this, m);

    Settings handed = std::move(s);
    working_settings_.reset();
    hub_->ReSet(std::move(handed));
    return true;
}

}  // namespace kurvelon
