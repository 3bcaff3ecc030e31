/*
 * Describes a small modal form for the limits of one axis: the axis code picks a pair of prompts,
 * and these become the labels of two number rows.
 */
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
    case AXIS_Y: return {Tr("Minimum y value:"), Tr("Maximum y value:")};
    case AXIS_F: return {Tr("Minimum amplitude value:"), Tr("Maximum amplitude value:")};
    default: return {Tr("Minimum t value:"), Tr("Maximum t value:")};
    }
}

}  // namespace

DialogDescription<AxisRangeField> AxisRangeDescription(int range_type) {
    const AxisText prompts = PromptsFor(range_type);
    DialogDescription<AxisRangeField> d;
    d.caption = Tr("Axis Range");
    d.modal = true;
    const char* help = Tr("Both limits must be numbers, the minimum below the maximum.");
    // The fields carry no rule (nullptr), since whether the minimum lies below the maximum takes
    // both texts and a rule sees just one.
    d.groups = {{{
        {prompts.min_prompt,
         {{AxisRangeField::Minimum, FieldKind::Number, "", {}, Tr("Minimum"), help, nullptr, kAxisRangeEditLimit}}},
        {prompts.max_prompt,
         {{AxisRangeField::Maximum, FieldKind::Number, "", {}, Tr("Maximum"), help, nullptr, kAxisRangeEditLimit}}},
    }}};
    return d;
}

}  // namespace kurvelon
