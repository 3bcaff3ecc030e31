// The parameters' panel beside the plot by meaning: for each parameter a..d
// of the current function, its slider with the value, the slider's limits
// and step, and the button that plays the slider between its limits.
#pragma once
#include "app/dialog_description.h"
#include "expr/tr.h"

namespace kurvelon {

enum class ParamField { Slider, Value, Minimum, Maximum, Step, Play };

// Parameter `index`'s group (0..3 for a..d): the caption names it; the
// Slider field is shown as a slider over SliderSteps positions, the others
// as their kinds say.
const DialogDescription<ParamField>& ParamPanelDescription(int index);

// The panel's title, and the play button's text while its slider plays.
inline constexpr const char* kParamPanelTitle = N_("Parameters");
inline constexpr const char* kPauseText = N_("Pause");
// Ticks of the play animation, one slider step each.
inline constexpr int kPlayIntervalMs = 50;

}  // namespace kurvelon
