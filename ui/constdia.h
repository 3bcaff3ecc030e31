// The constant dialog: a number typed, or pi or e, for the keypad.
#pragma once
#include "app/constant_description.h"
#include "ui/form.h"

namespace kurvelon {

class TFunDialog;

class TConDialog : public Form<ConstantField> {
public:
    TConDialog(TWindow* parent, TFunDialog* keypad);

protected:
    bool CanClose() override;

private:
    TFunDialog* keypad_;
};

}  // namespace kurvelon
