#include "ui/dispdiag.h"

#include <utility>

#include "app/resources.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

TDispDialog::TDispDialog(TWindow* parent, MainWindowHub* hub) : TDialog(parent, Dialog1()), hub_(hub) {
    // Check boxes invert their flag rather than read the box, so the copy
    // and the box only agree as long as every change arrives as a click.
    const std::pair<int, bool Settings::*> flags[] = {
        {ControlId(Curve::Function), &Settings::function},
        {ControlId(Curve::Derivative), &Settings::derivative},
        {ControlId(Curve::Integral), &Settings::integral},
        {IDC_GRID, &Settings::grid},
        {IDC_FOURIER, &Settings::fourier},
        {IDC_SHOW_SAMPLES, &Settings::show_samples},
        {IDC_DIFF_ERROR, &Settings::diff_error},
    };
    for (const auto& [id, field] : flags) {
        // Clang before 16 cannot capture a structured binding by name; copy it.
        Bind(id, [this, field = field](int notify) {
            if (notify != kClicked || !initialised || !MySettings) return;
            bool& flag = (*MySettings).*field;
            flag = !flag;
        });
    }
    // Each radio button selects the choice whose id it has.
    auto bind_radios = [this](auto field, auto... choices) {
        (Bind(ControlId(choices),
              [this, field, choices](int notify) {
                  if (notify != kClicked || !initialised || !MySettings) return;
                  (*MySettings).*field = choices;
              }),
         ...);
    };
    bind_radios(&Settings::deriv_method, DerivativeMethod::Exact, DerivativeMethod::Forward, DerivativeMethod::Central);
    bind_radios(&Settings::integ_method, IntegralMethod::Trapezoidal, IntegralMethod::Simpson);
    bind_radios(&Settings::fourier_type, FourierForm::RealImaginary, FourierForm::AmplitudePhase);
}

void TDispDialog::SetSettings(Settings new_settings) {
    MySettings = std::move(new_settings);
    const Settings& s = *MySettings;
    CheckDlgButton(ControlId(Curve::Function), s.function);
    CheckDlgButton(ControlId(Curve::Derivative), s.derivative);
    CheckDlgButton(ControlId(Curve::Integral), s.integral);
    CheckDlgButton(IDC_GRID, s.grid);
    CheckDlgButton(IDC_FOURIER, s.fourier);
    CheckDlgButton(IDC_SHOW_SAMPLES, s.show_samples);
    CheckDlgButton(IDC_DIFF_ERROR, s.diff_error);
    // Only a keypad function has the exact derivative the error is taken from.
    EnableItem(IDC_DIFF_ERROR, hub_ && !hub_->GetFmap().ButtonList.empty());
    CheckRadioButton(ControlId(DerivativeMethod::Exact), ControlId(DerivativeMethod::Central),
                     ControlId(s.deriv_method));
    CheckRadioButton(ControlId(IntegralMethod::Trapezoidal), ControlId(IntegralMethod::Simpson),
                     ControlId(s.integ_method));
    CheckRadioButton(ControlId(FourierForm::RealImaginary), ControlId(FourierForm::AmplitudePhase),
                     ControlId(s.fourier_type));
    shown_initial_t_ = cformat("%9.2g", s.initial_t);
    SetItemText(IDC_INITIAL_T, shown_initial_t_);
    SetItemText(IDC_PEN_SIZE, cformat_int("%d", s.PenSize));
    initialised = 1;
}

bool TDispDialog::CanClose() {
    if (!MySettings) return true;  // nothing was handed to this dialog
    Settings& s = *MySettings;

    const int pen = ReadPenSize(GetItemText(IDC_PEN_SIZE, kFieldChars));
    if (auto refusal = CheckPenSize(pen)) {
        Tell(this, *refusal);
        return false;
    }
    s.PenSize = pen;

    // Left as shown, the field keeps the stored value, not its rounding.
    const std::string typed = GetItemText(IDC_INITIAL_T, kFieldChars);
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
    MySettings.reset();
    hub_->ReSet(std::move(handed));
    return true;
}

}  // namespace kurvelon
