// The Wave definition dialog by meaning: amplitude, period, phase and offset
// of a square or triangular wave.
#pragma once
#include "app/dialog_description.h"

namespace kurvelon {

enum class WaveField { Heading, Amplitude, Period, Phase, Offset };

const DialogDescription<WaveField>& WaveDescription();

// The heading for each kind of wave (the description starts with the
// triangular one).
inline constexpr const char* kTriangularWaveHeading = N_("Triangular wave features:");
inline constexpr const char* kSquareWaveHeading = N_("Square wave features");

}  // namespace kurvelon
