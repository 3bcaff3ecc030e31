// The Display dialog: which curves, methods, initial t, grid, transform and
// pen size; corrects what the current function does not allow.
#pragma once
#include <string>
#include <optional>

#include "app/display_description.h"
#include "app/hub.h"
#include "ui/form.h"

namespace kurvelon {

class DisplayDialog : public Form<DisplayField> {
public:
    DisplayDialog(QWidget* parent, MainWindowHub* hub);
    void SetSettings(Settings new_settings);
    const std::optional<Settings>& Copy() const { return working_settings_; }

protected:
    bool CanClose() override;

private:
    MainWindowHub* hub_;
    std::optional<Settings> working_settings_;
    int initialised = 0;
    std::string shown_initial_t_;  // the initial t as the field was filled
};

}  // namespace kurvelon
