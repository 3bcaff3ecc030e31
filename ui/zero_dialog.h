// The Zero finding dialog: method, accuracy, iterations and the fix-point
// function fix(t), defined on a keypad of its own.
#pragma once
#include <QPointer>
#include <optional>

#include "app/hub.h"
#include "app/zero_description.h"
#include "ui/form.h"
#include "ui/keypad_dialog.h"

namespace kurvelon {

class ZeroDialog : public Form<ZeroField>, public FunctionOwner {
public:
    ZeroDialog(QWidget* parent, MainWindowHub* hub);
    void SetZeroSettings(ZeroSettings z);
    // From the keypad on its OK.
    void SetList(TokenList list, FuncText fnname) override;
    void FuncChange() override;
    const std::optional<ZeroSettings>& Copy() const { return working_; }
    // The keypad opened last, while it is still open; null otherwise.
    KeypadDialog* Keypad() const;

protected:
    bool CanClose() override;

private:
    void HandleMethodRadio(ZeroMethod method);
    void HandleFunctionButtonMsg();
    void ShowFixName();

    MainWindowHub* hub_;
    std::optional<ZeroSettings> working_;
    int initialised = 0;
    QPointer<KeypadDialog> AFunDialog;  // a child of this dialog
};

}  // namespace kurvelon
