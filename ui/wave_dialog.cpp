/*
 * Edits a working copy of a wave and hands it back through the hub on OK. SetWaveValues fills the
 * fields and keeps the texts shown; CanClose reads the fields against those texts and either tells
 * the refusal or passes the wave on.
 */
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
    shown_ = ShownWaveFields(w);
    SetText(W::Amplitude, shown_[0]);
    // The indices follow the order of shown_, where the period comes before the phase.
    SetText(W::Phase, shown_[2]);
    SetText(W::Period, shown_[1]);
    SetText(W::Offset, shown_[3]);
    SetText(W::Heading, Tr(w.type == WaveType::Square ? kSquareWaveHeading : kTriangularWaveHeading));
}

bool WaveDialog::CanClose() {
    if (!working_wave_) return true;  // nothing was handed to this dialog
    WaveValues& w = *working_wave_;

    // A field left as shown keeps the stored value, not its rounding.
    const WaveFieldTexts typed{Text(W::Amplitude, kFieldChars), Text(W::Period, kFieldChars),
                               Text(W::Phase, kFieldChars), Text(W::Offset, kFieldChars)};
    if (auto refusal = ReadWaveFields(typed, shown_, w)) {
        Tell(this, *refusal);
        return false;
    }

    WaveValues handed = w;
    // Emptied before the hub is called, so a further CanClose finds nothing to hand over twice.
    working_wave_.reset();
    hub_->ReSetWave(handed);
    return true;
}

}  // namespace kurvelon
