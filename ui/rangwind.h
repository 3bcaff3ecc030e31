// The Axis Range window: new limits for the t, y or F axis.
#pragma once
#include <string>

#include "app/hub.h"
#include "platform/window.h"

namespace kurvelon {

class TRangWindow : public TWindow {
public:
    // Ids of the two edits (minimum, maximum).
    static constexpr int EditMin = 101;
    static constexpr int EditMax = 102;
    // Characters the user can type into either edit, and the buffer each is
    // read into.
    static constexpr int kEditLimit = 28;
    static constexpr int kReadChars = 29;

    TRangWindow(TWindow* parent, MainWindowHub* hub);
    int RangeType() const { return range_type; }

protected:
    bool CanClose() override;

private:
    void CloseFromFrame() override;
    bool Refuse(const char* text, const char* caption);

    MainWindowHub* hub_;
    int range_type;
    // The limits the window was opened with and the texts it showed them as:
    // a field left as shown keeps its limit exactly, not its rounding.
    double min_stored_ = 0, max_stored_ = 0;
    std::string min_shown_, max_shown_;
};

}  // namespace kurvelon
