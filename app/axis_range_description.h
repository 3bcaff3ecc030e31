// The axis range dialog by meaning: a new minimum and maximum for the t, y
// or F axis.
#pragma once
#include "app/dialog_description.h"

namespace kurvelon {

enum class AxisRangeField { Minimum, Maximum };

// For one axis (AXIS_T, AXIS_Y, AXIS_F; any other code is the t axis): the
// prompts name it.
DialogDescription<AxisRangeField> AxisRangeDescription(int range_type);

// Characters the user can type into either field, and the buffer each is
// read into.
inline constexpr int kAxisRangeEditLimit = 28;
inline constexpr int kAxisRangeReadChars = 29;

}  // namespace kurvelon
