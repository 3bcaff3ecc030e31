// The constant dialog: a number typed, or pi or e, for the keypad.
#pragma once
#include "app/constant_description.h"
#include "ui/form.h"

namespace kurvelon {

class KeypadDialog;

class ConstantDialog : public Form<ConstantField> {
public:
    ConstantDialog(QWidget* parent, KeypadDialog* keypad);

protected:
    bool CanClose() override;

private:
    KeypadDialog* keypad_;
};

}  // namespace kurvelon
