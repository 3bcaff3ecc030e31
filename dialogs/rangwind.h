// The Axis Range window: new limits for the t, y or F axis.
#pragma once
#include "app/hub.h"
#include "platform/window.h"

namespace kurvelon {

class TRangWindow : public TWindow {
public:
    TRangWindow(TWindow* parent, MainWindowHub* hub);
    int RangeType() const { return range_type; }

protected:
    bool CanClose() override;

private:
    MainWindowHub* hub_;
    int range_type;
};

}  // namespace kurvelon
