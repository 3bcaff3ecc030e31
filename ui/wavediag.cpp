/*
 * Edits a working copy of a wave in a dialog built from a template and returns it through the hub
 * on OK. SetWaveValues must come first: it fills the copy, the fields and the texts that CanClose
 * compares with. CanClose tells one fault at a time, in the order amplitude, period, phase,
 * offset, and stays open after each.
 */
#include "ui/wavediag.h"

#include <utility>

#include "app/resources.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

namespace {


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
    // Two significant digits: a period of 1.2345 appears as 1.2, which is why the texts are kept
    // beside the exact values.
    shown_ = {cformat("%9.2g", w.amplitude), cformat("%9.2g", w.period), cformat("%9.2g", w.phase),
              cformat("%9.2g", w.offset)};
    SetItemText(IDC_AMPLITUDE, shown_[0]);
    SetItemText(IDC_PHASE, shown_[2]);
    SetItemText(IDC_PERIOD, shown_[1]);
    SetItemText(IDC_OFFSET, shown_[3]);
    SetItemText(IDC_WAVE_HEADING, w.type == WaveType::Square ? std::string("Square wave features") : TemplateHeading());
}

bool TWaveDialog::CanClose() {
    if (!MyWaveValues) return true;  // nothing was handed to this dialog
    WaveValues& w = *MyWaveValues;

    // A field left as shown keeps the stored value, not its rounding.
    const std::optional<double> amplitude_read =
        FieldValue(GetItemText(IDC_AMPLITUDE, kFieldChars), shown_[0], w.amplitude);
    const std::optional<double> period_read = FieldValue(GetItemText(IDC_PERIOD, kFieldChars), shown_[1], w.period);
    const std::optional<double> phase = FieldValue(GetItemText(IDC_PHASE, kFieldChars), shown_[2], w.phase);
    const std::optional<double> offset = FieldValue(GetItemText(IDC_OFFSET, kFieldChars), shown_[3], w.offset);
    if (!amplitude_read) {
        Tell(this, msg::kAmplitudeNotNumber);
        return false;
    }
    const double amplitude = *amplitude_read;
    // An unreadable period enters CheckWave as 0, so that the amplitude can still be judged.
    const double period = period_read.value_or(0.0);
    // The amplitude is judged first and kept once accepted, even when the
    // period is then refused.
    std::optional<Message> refusal = CheckWave(amplitude, period);
    // Whatever CheckWave said about that 0 gives way to the not-a-number message, unless the
    // amplitude is too small, which is told first. An accepted amplitude with the period "abc"
    // therefore ends in kPeriodNotNumber.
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
    // The period and the phase are also stored as soon as they pass, so a refused offset leaves
    // the other three new values in the copy. The hub sees none of them until all four are
    // accepted.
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
    // The copy is emptied before the call, so closing again cannot hand the same wave over twice.
    MyWaveValues.reset();
    hub_->ReSetWave(handed);
    return true;
}

}  // namespace kurvelon
