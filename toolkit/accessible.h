// What assistive technology is told of a picture the program draws: its
// name, a description of what it shows, and the value under its keyboard
// cursor, in words and as a number (for a screen reader's value interface).
#pragma once
#include <optional>
#include <string>

namespace kurvelon {

struct AccessibleSummary {
    std::string name;
    std::string description;
    std::string value;            // empty without a cursor
    std::optional<double> number;  // the cursor's y, with a cursor
    bool operator==(const AccessibleSummary&) const = default;
};

}  // namespace kurvelon
