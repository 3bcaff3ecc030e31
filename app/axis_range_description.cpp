#include "app/axis_range_description.h"

#include "app/settings.h"

namespace kurvelon {

namespace {

struct AxisText {
    const char* min_prompt;
    const char* max_prompt;
};

AxisText PromptsFor(int range_type) {
    switch (range_type) {
    case AXIS_Y: return {"Minimum y value:", "Maximum y value:"};
    case AXIS_F: return {"Minimum amplitude value:", "Maximum amplitude value:"};
    default: return {"Minimum t value:", "Maximum t value:"};
    }
}

}  // namespace

DialogDescription<AxisRangeField> AxisRangeDescription(int range_type) {
    const AxisText prompts = PromptsFor(range_type);
    DialogDescription<AxisRangeField> d;
    d.caption = "Axis Range";
    d.modal = true;
    const char* help = "Both limits must be numbers, the minimum below the maximum.";
    d.groups = {{{
        {prompts.min_prompt,
         {{AxisRangeField::Minimum, FieldKind::Number, "", {}, "Minimum", help, nullptr, kAxisRangeEditLimit}}},
        {prompts.max_prompt,
         {{AxisRangeField::Maximum, FieldKind::Number, "", {}, "Maximum", help, nullptr, kAxisRangeEditLimit}}},
    }}};
    return d;
}

}  // namespace kurvelon
