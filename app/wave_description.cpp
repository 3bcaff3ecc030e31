/*
 * Describes the wave dialog as data: one group of rows, each number field paired with a rule that
 * checks its text. A rule returns a message when the text is refused and nullopt when it is
 * accepted. The rules keep no value; they only judge the text.
 */
#include "app/wave_description.h"

#include "expr/cformat.h"

namespace kurvelon {

namespace {

using W = WaveField;

// Amplitude and period must be numbers of at least the smallest the wave
// takes; phase and offset any number.
std::optional<Message> AmplitudeRule(const std::string& text) {
    // Text that is no number is refused first, with a message naming this field; only a parsed
    // value reaches CheckWave.
    const std::optional<double> v = ReadFieldNumber(text);
    if (!v) return Message(msg::kAmplitudeNotNumber);
    // CheckWave judges amplitude and period together, so the field not being tested is given 1.0,
    // well above the 0.0001 minimum. Any message then concerns this field alone.
    return CheckWave(*v, 1.0);
}

std::optional<Message> PeriodRule(const std::string& text) {
    const std::optional<double> v = ReadFieldNumber(text);
    if (!v) return Message(msg::kPeriodNotNumber);
    return CheckWave(1.0, *v);
}

std::optional<Message> PhaseRule(const std::string& text) {
    if (!ReadFieldNumber(text)) return Message(msg::kPhaseNotNumber);
    return std::nullopt;
}

std::optional<Message> OffsetRule(const std::string& text) {
    if (!ReadFieldNumber(text)) return Message(msg::kOffsetNotNumber);
    return std::nullopt;
}

}  // namespace

const DialogDescription<WaveField>& WaveDescription() {
    // Built on the first call and shared by all later ones, so the Tr texts are those obtained at
    // that first call.
    static const DialogDescription<WaveField> d = [] {
        DialogDescription<WaveField> out;
        out.caption = Tr("Wave definition");
        out.groups = {{{
            {"", {{W::Heading, FieldKind::Note, Tr(kTriangularWaveHeading), {}, Tr("Wave"), ""}}},
            {Tr("Amplitude:"),
             {{W::Amplitude,
               FieldKind::Number,
               "",
               {},
               Tr("Amplitude"),
               Tr("The wave's amplitude, at least 0.0001."),
               AmplitudeRule}}},
            {Tr("Period:"),
             {{W::Period,
               FieldKind::Number,
               "",
               {},
               Tr("Period"),
               Tr("The wave's period, at least 0.0001."),
               PeriodRule}}},
            {Tr("Phase:"),
             {{W::Phase, FieldKind::Number, "", {}, Tr("Phase"), Tr("The shift of the wave along t."), PhaseRule}}},
            {Tr("Offset:"),
             {{W::Offset, FieldKind::Number, "", {}, Tr("Offset"), Tr("The shift of the wave along y."), OffsetRule}}},
        }}};
        return out;
    }();
    return d;
}

}  // namespace kurvelon
