/*
 * Shows the two limits of one axis and, on closing, reads them back, has the hub check them and
 * hands them over. A refusal at either step shows a message, leaves the hub's range as it was and
 * keeps the dialog open.
 */
#include "ui/axis_range_dialog.h"

#include "app/rules.h"
#include "expr/cformat.h"
#include "ui/dialogkit.h"

namespace kurvelon {

using A = AxisRangeField;

AxisRangeDialog::AxisRangeDialog(QWidget* parent, MainWindowHub* hub)
    : AxisRangeDialog(parent, hub, hub->GetAxisRangeType()) {}

AxisRangeDialog::AxisRangeDialog(QWidget* parent, MainWindowHub* hub, int axis)
    : Form(parent, AxisRangeDescription(axis)), hub_(hub), range_type(axis) {
    const AxisLimits limits = LimitsOf(hub_->Function(), range_type);
    min_stored_ = limits.min;
    max_stored_ = limits.max;
    // Four significant digits: 3.14159265 is shown as 3.142, so CanClose needs the stored limit as
    // well as this text.
    min_shown_ = cformat("%12.4g", min_stored_);
    max_shown_ = cformat("%12.4g", max_stored_);
    SetText(A::Minimum, min_shown_);
    SetText(A::Maximum, max_shown_);
    Focus(A::Minimum);
}

bool AxisRangeDialog::Refuse(const Message& refusal) {
    Tell(this, refusal);
    return false;
}

// The point-count check is the main window's own CheckNewRange.
bool AxisRangeDialog::CanClose() {
    double min_val = min_stored_, max_val = max_stored_;
    if (auto refusal = ReadShownRangeFields(Text(A::Minimum, kAxisRangeReadChars), min_shown_,
                                            Text(A::Maximum, kAxisRangeReadChars), max_shown_, min_val, max_val))
        return Refuse(*refusal);
    // Must come before SetNewRange, which takes the range without a result to test.
    if (!hub_->CheckNewRange(min_val, max_val, range_type))
        return Refuse(RangeRefusal(hub_->Function(), min_val, max_val));
    hub_->SetNewRange(min_val, max_val, range_type);
    return true;
}

}  // namespace kurvelon
