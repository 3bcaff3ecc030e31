#include "ui/wave_dialog.h"

#include <utility>

#include "app/rules.h"
#include "expr/cformat.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

using W = WaveField;

WaveDialog::WaveDialog(QWidget* parent, MainWindowHub* hub) : Form(parent, WaveDescription()), hub_(hub) {}

void WaveDialog::SetWaveValues(WaveValues new_values) {
    working_wave_ = std::move(new_values);
    const WaveValues& w = *working_wave_;
    shown_ = {cformat("%9.2g", w.amplitude), cformat("%9.2g", w.period), cformat("%9.2g", w.phase),
              cformat("%9.2g", w.offset)};
    SetText(W::Amplitude, shown_[0]);
    SetText(W::Phase, shown_[2]);
    SetText(W::Period, shown_[1]);
    SetText(W::Offset, shown_[3]);
    SetText(W::Heading, Tr(w.type == WaveType::Square ? kSquareWaveHeading : kTriangularWaveHeading));
}

bool WaveDialog::CanClose() {
    if (!working_wave_) return true;  // nothing was handed to this dialog
    WaveValues& w = *working_wave_;

    // A field left as shown keeps the stored value, not its rounding.
    const std::optional<double> amplitude_read = FieldValue(Text(W::Amplitude, kFieldChars), shown_[0], w.amplitude);
    const std::optional<double> period_read = FieldValue(Text(W::Period, kFieldChars), shown_[1], w.period);
    const std::optional<double> phase = FieldValue(Text(W::Phase, kFieldChars), shown_[2], w.phase);
    const std::optional<double> offset = FieldValue(Text(W::Offset, kFieldChars), shown_[3], w.offset);
    if (!amplitude_read) {
        Tell(this, msg::kAmplitudeNotNumber);
        return false;
    }
    const double amplitude = *amplitude_read;
    const double period = period_read.value_or(0.0);
    // The amplitude is judged first and kept once accepted, even when the
    // period is then refused.
    std::optional<Message> refusal = CheckWave(amplitude, period);
    if (!period_read && !(refusal && *refusal == Message(msg::kAmplitudeTooSmall)))
        refusal = Message(msg::kPeriodNotNumber);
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
    if (!phase) {
        Tell(this, msg::kPhaseNotNumber);
        return false;
    }
    w.phase = *phase;
    if (!offset) {
        Tell(this, msg::kOffsetNotNumber);
        return false;
    }
    w.offset = *offset;

    WaveValues handed = w;
    working_wave_.reset();
    hub_->ReSetWave(handed);
    return true;
}

}  // namespace kurvelon
