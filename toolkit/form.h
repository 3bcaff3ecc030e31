// What a renderer needs to lay out a dialog described by meaning
// (app/dialog_description.h): its fields with their keys as plain numbers,
// their texts, accessible names and help, without the rules that judge them.
#pragma once
#include <string>
#include <vector>

namespace kurvelon {

enum class FieldKind {
    Number,  // an edit that holds a number
    Text,    // an edit that holds any text (or only shows it, read_only)
    Choice,  // one of several options, shown as exclusive radio buttons
    Check,   // a check box
    Button,  // a push button that acts at once
    Note,    // text the dialog shows and may change; the user cannot edit it
};

// The button Enter presses when the focus is not on another push button.
enum class DefaultButton { Ok, Cancel };

struct FormField {
    int key = 0;
    FieldKind kind = FieldKind::Note;
    std::string text;                  // Check, Button: its own text; Note: its first text
    std::vector<std::string> options;  // Choice
    std::string accessible_name;
    std::string help;
    int max_chars = 0;  // edits: characters the user can type; 0 for no limit
    bool read_only = false;
};

struct FormRow {
    std::string label;  // empty: the fields take the whole row
    std::vector<FormField> fields;
};

struct FormGroup {
    std::vector<FormRow> rows;
    bool beside_previous = false;
};

struct FormSpec {
    std::string caption;
    std::vector<FormGroup> groups;   // the fields in tab order
    std::vector<FormField> actions;  // buttons between OK and Cancel
    DefaultButton default_button = DefaultButton::Ok;
    bool modal = false;
};

}  // namespace kurvelon
