// The templates the application describes its menus and a plain window's
// controls with: plain data, so the application's resources need no toolkit.
#pragma once
#include <string>
#include <vector>

namespace kurvelon {

// One entry of a menu table. An entry with children is a pop-up (its id is
// not used); any other entry is a command, also directly on the menu bar.
// '&' marks the keyboard mnemonic; `shortcut` is an optional key sequence
// that runs the command from anywhere in the window, e.g. "Ctrl+O", "F1".
struct MenuItem {
    MenuItem(std::string label_, int id_, std::vector<MenuItem> children_ = {}, std::string shortcut_ = {})
        : label(std::move(label_)), id(id_), children(std::move(children_)), shortcut(std::move(shortcut_)) {}

    std::string label;
    int id = 0;
    std::vector<MenuItem> children;
    std::string shortcut;  // e.g. "Ctrl+O"; empty for none
};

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
