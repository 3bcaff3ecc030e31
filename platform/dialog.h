// TDialog: a dialog built from a control template, laid out in dialog units
// of its font (x pixels = du * average character width / 4, y pixels =
// du * font height / 8).
//
// Control 1 is OK: it asks CanClose() and closes only when that agrees.
// Control 2 is Cancel: it closes without asking. The close box and Escape
// act as Cancel. Those two ids are the dialog's own; Bind() the others.
#pragma once
#include <string>
#include <vector>

#include "toolkit/ids.h"
#include "platform/window.h"

namespace kurvelon {

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, const DialogTemplate& dialog);

    const std::string& Name() const { return name_; }

    // Modal: shows the dialog and returns when it closes, with IDOK or
    // IDCANCEL. The dialog is destroyed by then; don't use it afterwards.
    int Execute();
    // Closes and destroys the dialog; a running Execute() returns `result`.
    void EndDialog(int result);

    // Dialog units to client pixels, with this dialog's font.
    Rect MapDialogRect(const Rect& du) const;

private:
    void DispatchCommand(int id, int notifyCode) override;
    void CloseFromFrame() override;
    void CloseAccepted() override;

    std::string name_;
    int baseX_ = 1, baseY_ = 1;
    int result_ = IDCANCEL;
};

}  // namespace kurvelon
