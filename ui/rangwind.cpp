/*
 * Asks for a new minimum and maximum for one axis and hands them to the main window. The
 * constructor takes the axis from the hub and fills the fields with its present limits. OK goes
 * through CanClose, which reads the fields, lets the hub check the range and only then applies it;
 * a refusal keeps the window open. Cancel, Escape and the close box destroy the window without
 * that path.
 */
#include "ui/rangwind.h"

#include "app/messages.h"
#include "app/rules.h"
#include "app/settings.h"
#include "expr/cformat.h"
#include "toolkit/ids.h"
#include "platform/services.h"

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

// The axis is fixed here, so prompts, check and result all concern the same one.
TRangWindow::TRangWindow(TWindow* parent, MainWindowHub* hub)
    : TWindow(parent, "Axis Range"), hub_(hub), range_type(hub->GetAxisRangeType()) {
    Resize(300, 300);
    SetResizable(false);

    const AxisLimits limits = LimitsOf(hub_->GetFmap(), range_type);
    const double min_val = limits.min, max_val = limits.max;
    const AxisText prompts = PromptsFor(range_type);

    AddControl({IDOK, ControlKind::DefPushButton, "OK", 20, 220, 60, 30});
    AddControl({IDCANCEL, ControlKind::PushButton, "Cancel", 220, 220, 60, 30});
    AddControl({-1, ControlKind::Static, prompts.min_prompt, 20, 30, 160, 20});
    // Four significant digits are shown, so 3.14159 appears as 3.142, padded to twelve characters.
    AddControl({EditMin, ControlKind::Edit, cformat("%12.4g", min_val), 20, 50, 150, 30});
    SetEditLimit(EditMin, kEditLimit);
    AddControl({-1, ControlKind::Static, prompts.max_prompt, 20, 80, 160, 20});
    AddControl({EditMax, ControlKind::Edit, cformat("%12.4g", max_val), 20, 110, 150, 30});
    SetEditLimit(EditMax, kEditLimit);

    // OK asks CanClose; Cancel ends the window without it, applying nothing.
    Bind(IDOK, [this](int) { Close(); });
    Bind(IDCANCEL, [this](int) { Destroy(); });
    AddShortcut(IDCANCEL, "Escape");
}

// The close box cancels, as Escape does: only OK applies what was typed.
void TRangWindow::CloseFromFrame() { Destroy(); }

// Returns false so that CanClose can show the reason and refuse in one statement.
bool TRangWindow::Refuse(const char* text, const char* caption) {
    GetServices().MessageBox(this, text, caption, MsgButtons::OK, MsgIcon::None);
    return false;
}

// The point-count check is the main window's own CheckNewRange.
bool TRangWindow::CanClose() {
    double min_val = 0, max_val = 0;
    if (auto refusal = ReadRangeFields(GetItemText(EditMin, kReadChars), GetItemText(EditMax, kReadChars), min_val,
                                       max_val))
        return Refuse(refusal->text.c_str(), refusal->caption.c_str());
    if (!hub_->CheckNewRange(min_val, max_val, range_type))
        return Refuse(msg::kTooManyOrFewPoints.text, msg::kTooManyOrFewPoints.caption);
    // Reached only when both fields were read and the hub accepted the range.
    hub_->SetNewRange(min_val, max_val, range_type);
    return true;
}

}  // namespace kurvelon
