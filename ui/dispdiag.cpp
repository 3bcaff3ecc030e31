#include "ui/dispdiag.h"

#include <utility>

#include "app/resources.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "platform/services.h"

namespace kurvelon {

namespace {

// Edits are read as into a 30-character buffer.
constexpr int kFieldChars = 29;

void Tell(TWindow* owner, const Message& m) {
    GetServices().MessageBox(owner, m.text, m.caption, MsgButtons::OK, MsgIcon::None);
}

}  // namespace

TDispDialog::TDispDialog(TWindow* parent, MainWindowHub* hub) : TDialog(parent, Dialog1()), hub_(hub) {
    // Check boxes invert their flag rather than read the box, so the copy
    // and the box only agree as long as every change arrives as a click.
    const std::pair<int, int Settings::*> flags[] = {
        {401, &Settings::function}, {402, &Settings::derivative}, {403, &Settings::integral},
        {409, &Settings::grid},     {410, &Settings::fourier},
    };
    for (const auto& [id, field] : flags) {
        Bind(id, [this, field](int notify) {
            if (notify != kClicked || !initialised || !MySettings) return;
            int& flag = (*MySettings).*field;
            flag = flag ? 0 : 1;
        });
    }
    // A radio button's id is the method code it selects.
    const std::pair<int, int Settings::*> radios[] = {
        {404, &Settings::deriv_method}, {405, &Settings::deriv_method}, {406, &Settings::deriv_method},
        {407, &Settings::integ_method}, {408, &Settings::integ_method}, {413, &Settings::fourier_type},
        {414, &Settings::fourier_type},
    };
    for (const auto& [id, field] : radios) {
        Bind(id, [this, id, field](int notify) {
            if (notify != kClicked || !initialised || !MySettings) return;
            (*MySettings).*field = id;
        });
    }
}

void TDispDialog::SetSettings(Settings new_settings) {
    MySettings = std::move(new_settings);
    const Settings& s = *MySettings;
    CheckDlgButton(401, s.function != 0);
    CheckDlgButton(402, s.derivative != 0);
    CheckDlgButton(403, s.integral != 0);
    CheckDlgButton(409, s.grid != 0);
    CheckDlgButton(410, s.fourier != 0);
    CheckRadioButton(404, 406, s.deriv_method);
    CheckRadioButton(407, 408, s.integ_method);
    CheckRadioButton(413, 414, s.fourier_type);
    SetItemText(IDC_INITIAL_T, cformat("%9.2g", s.initial_t));
    SetItemText(IDC_PEN_SIZE, cformat_int("%d", s.PenSize));
    initialised = 1;
}

bool TDispDialog::CanClose() {
    if (!MySettings) return true;  // nothing was handed to this dialog
    Settings& s = *MySettings;

    s.PenSize = ReadPenSize(GetItemText(IDC_PEN_SIZE, kFieldChars));

    const double start = c_atof(GetItemText(IDC_INITIAL_T, kFieldChars));
    double t_min = 0.0, t_max = 0.0;
    if (!hub_->ValidStartT(start, t_min, t_max)) {
        Tell(this, InitialTimeMessage(t_min, t_max));
        return false;
    }
    s.initial_t = static_cast<float>(start);

    int irregular = 0, undefined = 0, user_defined = 0;
    hub_->FuncType(irregular, undefined, user_defined);
    for (const Message& m : CorrectDisplaySettings(s, irregular, undefined, user_defined)) Tell(this, m);

    Settings handed = std::move(s);
    MySettings.reset();
    hub_->ReSet(std::move(handed));
    return true;
}

}  // namespace kurvelon
