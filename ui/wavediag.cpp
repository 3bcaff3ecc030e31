#include "ui/wavediag.h"

#include <utility>

#include "app/resources.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "platform/services.h"

namespace kurvelon {

namespace {

constexpr int kFieldChars = 29;

void Tell(TWindow* owner, const Message& m) {
    GetServices().MessageBox(owner, m.text, m.caption, MsgButtons::OK, MsgIcon::None);
}

// The heading as the template has it (the triangular one).
std::string TemplateHeading() {
    for (const ControlTemplate& c : Dialog5().controls)
        if (c.id == IDC_WAVE_HEADING) return c.text;
    return std::string();
}

}  // namespace

TWaveDialog::TWaveDialog(TWindow* parent, MainWindowHub* hub) : TDialog(parent, Dialog5()), hub_(hub) {}

void TWaveDialog::SetWaveValues(WaveValues new_values) {
    MyWaveValues = std::move(new_values);
    const WaveValues& w = *MyWaveValues;
    SetItemText(IDC_AMPLITUDE, cformat("%9.2g", w.amplitude));
    SetItemText(IDC_PHASE, cformat("%9.2g", w.phase));
    SetItemText(IDC_PERIOD, cformat("%9.2g", w.period));
    SetItemText(IDC_OFFSET, cformat("%9.2g", w.offset));
    SetItemText(IDC_WAVE_HEADING, w.type == WAVE_SQUARE ? std::string("Square wave features") : TemplateHeading());
}

bool TWaveDialog::CanClose() {
    if (!MyWaveValues) return true;  // nothing was handed to this dialog
    WaveValues& w = *MyWaveValues;

    const double amplitude = ReadFieldNumber(GetItemText(IDC_AMPLITUDE, kFieldChars));
    const double period = ReadFieldNumber(GetItemText(IDC_PERIOD, kFieldChars));
    // The amplitude is judged first and kept once accepted, even when the
    // period is then refused.
    const std::optional<Message> refusal = CheckWave(amplitude, period);
    if (refusal && *refusal == Message(msg::kAmplitudeTooSmall)) {
        Tell(this, *refusal);
        return false;
    }
    w.amplitude = amplitude;
    if (refusal) {
        Tell(this, *refusal);
        return false;
    }
    w.period = period;
    w.phase = ReadFieldNumber(GetItemText(IDC_PHASE, kFieldChars));
    w.offset = ReadFieldNumber(GetItemText(IDC_OFFSET, kFieldChars));

    WaveValues handed = w;
    MyWaveValues.reset();
    hub_->ReSetWave(handed);
    return true;
}

}  // namespace kurvelon
