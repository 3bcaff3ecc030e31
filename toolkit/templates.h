// The templates a plain window's controls are described with: plain data,
// so the application needs no toolkit to describe them.
#pragma once
#include <string>
#include <vector>

namespace kurvelon {

enum class ControlKind { PushButton, DefPushButton, CheckBox, RadioButton, Edit, Static };

// Style flags of a control; combine with '|'.
enum ControlStyle : unsigned {
    kNoStyle = 0,
    kGroupStart = 1u << 0,   // radio button: first of a new exclusive group
    kReadOnly = 1u << 1,     // edit: the user cannot type into it
    kBorder = 1u << 2,       // static: framed (edits are always framed)
    kAlignRight = 1u << 3,   // static, edit
    kAlignCenter = 1u << 4,  // static, edit
};

// A control: id (-1 for a label nobody addresses), kind, text and position
// in pixels of the client area.
struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;
    unsigned style = kNoStyle;
};

}  // namespace kurvelon
