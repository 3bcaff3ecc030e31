// FormDialog: a dialog laid out by Qt from its description
// (app/dialog_description.h). Groups become frames side by side or stacked,
// rows become form rows with the label as the buddy of its first field, OK,
// the description's actions and Cancel go into a button box. The tab order
// is the description's; Enter presses the default button; Escape and the
// close box cancel.
//
// OK asks CanClose() and closes only when that agrees; Cancel closes without
// asking. Fields are addressed by the keys of the description; the dialogs
// use them through Form<Key> (ui/form.h), with their own key type.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "platform/window.h"

namespace kurvelon {

class FormDialog : public TWindow {
public:
    FormDialog(TWindow* parent, const FormSpec& description);

    // Modal: shows the dialog and returns when it closes, with IDOK or
    // IDCANCEL. The dialog is destroyed by then; don't use it afterwards.
    int Execute();
    // Closes and destroys the dialog; a running Execute() returns `result`.
    void EndDialog(int result);

    // The control that shows a field (a Choice: option `option`'s radio
    // button) and the label of its row, as the toolkit knows them: for test
    // drivers, which address controls by these. -1 when there is none.
    int ControlOfKey(int key, int option = 0) const;
    int LabelControlOfKey(int key) const;

protected:
    void SetFieldText(int key, const std::string& text);
    // At most maxChars - 1 characters, like a C buffer of maxChars.
    std::string FieldText(int key, int maxChars) const;
    void SetFieldChecked(int key, bool checked);
    bool FieldChecked(int key) const;
    // A Choice: the option that is selected (-1 for none), and selecting one.
    void SetFieldChoice(int key, int option);
    int FieldChoice(int key) const;
    void EnableField(int key, bool enabled);
    void SetRowLabel(int key, const std::string& text);
    void FocusField(int key);
    // Runs `fn(option)` when the user clicks the field (a button, check box
    // or one of a choice's options; option is 0 but for a choice).
    void OnFieldClick(int key, std::function<void(int option)> fn);
    // Runs `fn` when Return is pressed in the field (an edit); the key then
    // no longer presses the default button.
    void OnFieldReturn(int key, std::function<void()> fn);

private:
    void DispatchCommand(int id, int notifyCode) override;
    void CloseFromFrame() override;
    void CloseAccepted() override;

    struct Controls {
        std::vector<int> ids;  // one, or one per option of a choice
        int label = -1;
        bool clickable = false;
    };
    std::map<int, Controls> keys_;
    std::map<int, std::function<void(int)>> clicks_;
    int result_ = 2;  // IDCANCEL
};

}  // namespace kurvelon
