// The Display dialog: which curves, methods, initial t, grid, transform and
// pen size; corrects what the current function does not allow.
#pragma once
#include <optional>

#include "app/hub.h"
#include "platform/dialog.h"

namespace kurvelon {

class TDispDialog : public TDialog {
public:
    TDispDialog(TWindow* parent, MainWindowHub* hub);
    void SetSettings(Settings new_settings);
    const std::optional<Settings>& Copy() const { return MySettings; }

protected:
    bool CanClose() override;

private:
    MainWindowHub* hub_;
    std::optional<Settings> MySettings;
    int initialised = 0;
};

}  // namespace kurvelon
