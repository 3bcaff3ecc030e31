#include "ui/zerodiag.h"

#include <utility>

#include "app/rules.h"
#include "expr/cformat.h"
#include "ui/fundiag.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

using Z = ZeroField;

TZeroDialog::TZeroDialog(TWindow* parent, MainWindowHub* hub) : Form(parent, ZeroDescription()), hub_(hub) {
    OnClick(Z::Method, [this](int option) {
        if (auto method = ZeroMethodAt(option)) HandleMethodRadio(*method);
    });
    OnClick(Z::FixButton, [this](int) { HandleFunctionButtonMsg(); });
}

TFunDialog* TZeroDialog::Keypad() const {
    // The keypad destroys itself on its OK or Cancel and then leaves this
    // dialog's children at once, so a pointer found there is still alive.
    if (!AFunDialog) return nullptr;
    for (TWindow* child : Children())
        if (child == static_cast<TWindow*>(AFunDialog)) return AFunDialog;
    return nullptr;
}

void TZeroDialog::SetZeroSettings(ZSettings z) {
    ZeroSettings = std::move(z);
    const ZSettings& s = *ZeroSettings;
    SetChoice(Z::Method, OptionOf(s.method));
    SetText(Z::Accuracy, cformat_int("%d", s.accuracy));
    SetText(Z::Iterations, cformat_int("%d", s.niter));
    if (s.method != ZeroMethod::FixPoint)
        SetText(Z::FixName, kNoFixText);
    else if (s.FixFuncName)
        SetText(Z::FixName, *s.FixFuncName);
    initialised = 1;
}

void TZeroDialog::ShowFixName() {
    const bool named = ZeroSettings && ZeroSettings->FixFuncName;
    SetText(Z::FixName, named ? *ZeroSettings->FixFuncName : std::string(kNoFixText));
}

void TZeroDialog::HandleMethodRadio(ZeroMethod method) {
    if (!initialised || !ZeroSettings) return;
    ZeroSettings->method = method;
    if (method == ZeroMethod::FixPoint)
        ShowFixName();
    else
        SetText(Z::FixName, kNoFixText);
}

void TZeroDialog::HandleFunctionButtonMsg() {
    if (!ZeroSettings) return;
    if (ZeroSettings->method != ZeroMethod::FixPoint) {
        Tell(this, Message(msg::kSelectUserDefined));
        return;
    }
    // A child, so that it goes when this dialog goes; it reports to this
    // dialog, which keeps fix(t) in its own copy until OK.
    AFunDialog = MakeChild<TFunDialog>(static_cast<FunctionOwner*>(this));
    AFunDialog->Show();
    AFunDialog->SetParentType(0, ZeroSettings->FixButtonList, ZeroSettings->FixFuncName);
}

void TZeroDialog::SetList(TokenList list, FuncText fnname) {
    if (ZeroSettings) ZeroSettings->SetList(std::move(list), std::move(fnname));
}

void TZeroDialog::FuncChange() { ShowFixName(); }

bool TZeroDialog::CanClose() {
    if (!ZeroSettings) return true;  // nothing was handed to this dialog
    ZSettings& z = *ZeroSettings;

    if (auto refusal = ReadAccuracy(Text(Z::Accuracy, kFieldChars), z.accuracy)) {
        Tell(this, *refusal);
        return false;
    }
    if (auto refusal = ReadIterations(Text(Z::Iterations, kFieldChars), z.niter)) {
        Tell(this, *refusal);
        return false;
    }
    // The function may have changed while this dialog was open.
    bool irregular = false, undefined = false, user_defined = false;
    hub_->FuncType(irregular, undefined, user_defined);
    if (auto refusal = CheckZeroSettings(user_defined, undefined, z)) {
        Tell(this, *refusal);
        return false;
    }

    ZSettings handed = std::move(z);
    ZeroSettings.reset();
    hub_->ZeroSet(std::move(handed));
    return true;
}

}  // namespace kurvelon
