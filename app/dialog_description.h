// A dialog described by what it asks, not by where its controls go: a
// caption, groups of rows (a label and the fields it names), each field with
// its kind, its key, its rule, its accessible name and help text, and the
// button that Enter presses. A renderer lays it out (the desktop one with Qt
// layouts, platform/form_dialog.h); tests read it without any toolkit.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/rules.h"
#include "toolkit/form.h"

namespace kurvelon {

// A field's rule: the refusal of a text the field may not hold, judged on
// that text alone; nullopt when it may. Fields whose acceptance depends on
// more than their own text (other fields, the current function) have none.
using FieldRule = std::optional<Message> (*)(const std::string& text);

template <class Key>
struct Field {
    Key key;
    FieldKind kind = FieldKind::Note;
    // Check and Button: the control's own text; Note: the text it starts
    // with. The other kinds are named by their row's label.
    std::string text;
    std::vector<std::string> options;  // Choice: the options' texts, in order
    std::string accessible_name;
    std::string help;
    FieldRule rule = nullptr;
    int max_chars = 0;  // edits: characters the user can type; 0 for no limit
    bool read_only = false;
};

// One row: a label and the fields it names, side by side. Without a label
// the fields take the whole width of the row.
template <class Key>
struct Row {
    std::string label;
    std::vector<Field<Key>> fields;
};

template <class Key>
struct Group {
    std::vector<Row<Key>> rows;
    bool beside_previous = false;  // next to the group before, not below it
};

template <class Key>
struct DialogDescription {
    std::string caption;
    std::vector<Group<Key>> groups;  // the fields in tab order
    DefaultButton default_button = DefaultButton::Ok;
    // Modal: the rest of the program waits until the dialog is left.
    bool modal = false;
    // The buttons beside OK and Cancel that act on the dialog as a whole,
    // shown between them.
    std::vector<Field<Key>> actions;

    // The field with this key; null when there is none.
    const Field<Key>* Find(Key key) const {
        for (const Group<Key>& g : groups)
            for (const Row<Key>& r : g.rows)
                for (const Field<Key>& f : r.fields)
                    if (f.key == key) return &f;
        for (const Field<Key>& f : actions)
            if (f.key == key) return &f;
        return nullptr;
    }
    // The label of the row that holds this key (empty when it has none).
    std::string LabelOf(Key key) const {
        for (const Group<Key>& g : groups)
            for (const Row<Key>& r : g.rows)
                for (const Field<Key>& f : r.fields)
                    if (f.key == key) return r.label;
        return std::string();
    }
    // The refusal of `text` by the field's rule; nullopt when it has none.
    std::optional<Message> Refusal(Key key, const std::string& text) const {
        const Field<Key>* f = Find(key);
        return f && f->rule ? f->rule(text) : std::nullopt;
    }
};

// What a renderer lays out: the description with its keys as plain
// numbers and without its rules.
template <class Key>
FormSpec ErasedKeys(const DialogDescription<Key>& d) {
    auto field = [](const Field<Key>& f) {
        FormField out;
        out.key = static_cast<int>(f.key);
        out.kind = f.kind;
        out.text = f.text;
        out.options = f.options;
        out.accessible_name = f.accessible_name;
        out.help = f.help;
        out.max_chars = f.max_chars;
        out.read_only = f.read_only;
        return out;
    };
    FormSpec out;
    out.caption = d.caption;
    out.default_button = d.default_button;
    out.modal = d.modal;
    for (const Group<Key>& g : d.groups) {
        FormGroup group;
        group.beside_previous = g.beside_previous;
        for (const Row<Key>& r : g.rows) {
            FormRow row{r.label, {}};
            for (const Field<Key>& f : r.fields) row.fields.push_back(field(f));
            group.rows.push_back(std::move(row));
        }
        out.groups.push_back(std::move(group));
    }
    for (const Field<Key>& f : d.actions) out.actions.push_back(field(f));
    return out;
}

}  // namespace kurvelon
