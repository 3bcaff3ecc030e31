// Form<Key>: a FormDialog built from a dialog's description, its fields
// addressed by the dialog's own keys. (The key type is not called Key: that
// name is the window's keyboard keys, and a base's name hides a template's.)
#pragma once
#include <functional>
#include <string>

#include "app/dialog_description.h"
#include "platform/form_dialog.h"

namespace kurvelon {

template <class FieldKey>
class Form : public FormDialog {
public:
    Form(QWidget* parent, const DialogDescription<FieldKey>& description)
        : FormDialog(parent, ErasedKeys(description)) {}

    QWidget* WidgetOf(FieldKey key, int option = 0) const { return FieldWidget(static_cast<int>(key), option); }
    QLabel* LabelOf(FieldKey key) const { return RowLabel(static_cast<int>(key)); }

protected:
    void SetText(FieldKey key, const std::string& text) { SetFieldText(static_cast<int>(key), text); }
    std::string Text(FieldKey key, int maxChars) const { return FieldText(static_cast<int>(key), maxChars); }
    void SetChecked(FieldKey key, bool checked) { SetFieldChecked(static_cast<int>(key), checked); }
    bool Checked(FieldKey key) const { return FieldChecked(static_cast<int>(key)); }
    void SetChoice(FieldKey key, int option) { SetFieldChoice(static_cast<int>(key), option); }
    int Choice(FieldKey key) const { return FieldChoice(static_cast<int>(key)); }
    void Enable(FieldKey key, bool enabled) { EnableField(static_cast<int>(key), enabled); }
    void SetLabel(FieldKey key, const std::string& text) { SetRowLabel(static_cast<int>(key), text); }
    void Focus(FieldKey key) { FocusField(static_cast<int>(key)); }
    void OnClick(FieldKey key, std::function<void(int option)> fn) {
        OnFieldClick(static_cast<int>(key), std::move(fn));
    }
    void OnReturn(FieldKey key, std::function<void()> fn) { OnFieldReturn(static_cast<int>(key), std::move(fn)); }
};

}  // namespace kurvelon
