// The Axis Range dialog: new limits for the t, y or F axis. Modal: the main
// window waits until it is left.
#pragma once
#include <string>

#include "app/axis_range_description.h"
#include "app/hub.h"
#include "ui/form.h"

namespace kurvelon {

class AxisRangeDialog : public Form<AxisRangeField> {
public:
    AxisRangeDialog(QWidget* parent, MainWindowHub* hub);
    int RangeType() const { return range_type; }

protected:
    bool CanClose() override;

private:
    // The axis is asked for once, when the window opens.
    AxisRangeDialog(QWidget* parent, MainWindowHub* hub, int axis);
    bool Refuse(const Message& refusal);

    MainWindowHub* hub_;
    int range_type;
    // The limits the window was opened with and the texts it showed them as:
    // a field left as shown keeps its limit exactly, not its rounding.
    double min_stored_ = 0, max_stored_ = 0;
    std::string min_shown_, max_shown_;
};

}  // namespace kurvelon
