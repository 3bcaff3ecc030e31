/*
 * Lets the user change the limits of one axis and passes the new pair to the main window through
 * the hub. The constructor reads the current limits and keeps them both as numbers and as the
 * texts it shows. Closing by OK runs CanClose, which reads the two fields, asks the hub whether
 * the pair is acceptable, and only then sets it.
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

// Any type other than AXIS_Y and AXIS_F gets the t prompts, so a further axis needs its own case
// here.
AxisText PromptsFor(int range_type) {
    switch (range_type) {
        case AXIS_Y: return {"Minimum y value:", "Maximum y value:"};
        case AXIS_F: return {"Minimum amplitude value:", "Maximum amplitude value:"};
        default: return {"Minimum t value:", "Maximum t value:"};
    }
}

}  // namespace

TRangWindow::TRangWindow(TWindow* parent, MainWindowHub* hub)
    : TWindow(parent, "Axis Range"), hub_(hub), range_type(hub->GetAxisRangeType()) {
    Resize(300, 300);
    SetResizable(false);

    const AxisLimits limits = LimitsOf(hub_->GetFmap(), range_type);
    min_stored_ = limits.min;
    max_stored_ = limits.max;
    // Four significant digits, padded to twelve columns: a limit of 3.14159265 appears as 3.142.
    // The text is kept so that CanClose can tell an untouched field from a typed one.
    min_shown_ = cformat("%12.4g", min_stored_);
    max_shown_ = cformat("%12.4g", max_stored_);
    const AxisText prompts = PromptsFor(range_type);

    AddControl({IDOK, ControlKind::DefPushButton, "OK", 20, 220, 60, 30});
    AddControl({IDCANCEL, ControlKind::PushButton, "Cancel", 220, 220, 60, 30});
    AddControl({-1, ControlKind::Static, prompts.min_prompt, 20, 30, 160, 20});
    AddControl({EditMin, ControlKind::Edit, min_shown_, 20, 50, 150, 30});
    SetEditLimit(EditMin, kEditLimit);
    AddControl({-1, ControlKind::Static, prompts.max_prompt, 20, 80, 160, 20});
    AddControl({EditMax, ControlKind::Edit, max_shown_, 20, 110, 150, 30});
    SetEditLimit(EditMax, kEditLimit);

    // OK asks CanClose; Cancel ends the window without it, applying nothing.
    Bind(IDOK, [this](int) { Close(); });
    Bind(IDCANCEL, [this](int) { Destroy(); });
    AddShortcut(IDCANCEL, "Escape");
}

// The close box cancels, as Escape does: only OK applies what was typed.
void TRangWindow::CloseFromFrame() { Destroy(); }

// Returns false whatever the message, so that CanClose can tell the user and keep the window open
// in one statement.
bool TRangWindow::Refuse(const char* text, const char* caption) {
    GetServices().MessageBox(this, text, caption, MsgButtons::OK, MsgIcon::None);
    return false;
}

// The point-count check is the main window's own CheckNewRange.
bool TRangWindow::CanClose() {
    double min_val = min_stored_, max_val = max_stored_;
    if (auto refusal = ReadShownRangeFields(GetItemText(EditMin, kReadChars), min_shown_,
                                            GetItemText(EditMax, kReadChars), max_shown_, min_val, max_val))
        return Refuse(refusal->text.c_str(), refusal->caption.c_str());
    // The hub's answer decides. RangeRefusal only words the refusal of a pair already turned down,
    // so both must judge by the same rules or the message would not fit.
    if (!hub_->CheckNewRange(min_val, max_val, range_type)) {
        const Message refusal = RangeRefusal(hub_->GetFmap(), min_val, max_val);
        return Refuse(refusal.text.c_str(), refusal.caption.c_str());
    }
    hub_->SetNewRange(min_val, max_val, range_type);
    return true;
}

}  // namespace kurvelon
