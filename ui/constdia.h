// The constant dialog: a number typed, or pi or e, for the keypad.
#pragma once
#include "platform/dialog.h"

namespace kurvelon {

class TFunDialog;

class TConDialog : public TDialog {
public:
    TConDialog(TWindow* parent, TFunDialog* keypad);

protected:
    bool CanClose() override;

private:
    TFunDialog* keypad_;
};

}  // namespace kurvelon
