#include "ui/zerodiag.h"

#include <utility>

#include "app/resources.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "ui/fundiag.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

namespace {

// What label 516 shows while no fix-point function is on view.
const char* const kNoFixText = "                ";

}  // namespace

TZeroDialog::TZeroDialog(TWindow* parent, MainWindowHub* hub) : TDialog(parent, Dialog4()), hub_(hub) {
    for (ZeroMethod method : {ZeroMethod::Newton, ZeroMethod::Bisection, ZeroMethod::FixPoint})
        Bind(ControlId(method), [this, method](int notify) { HandleMethodRadio(method, notify); });
    Bind(IDC_FIX_BUTTON, [this](int notify) { HandleFunctionButtonMsg(notify); });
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
    CheckRadioButton(ControlId(ZeroMethod::Newton), ControlId(ZeroMethod::FixPoint), ControlId(s.method));
    SetItemText(IDC_ACCURACY, cformat_int("%d", s.accuracy));
    SetItemText(IDC_NITER, cformat_int("%d", s.niter));
    if (s.method != ZeroMethod::FixPoint)
        SetItemText(IDC_FIX_TEXT, kNoFixText);
    else if (s.FixFuncName)
        SetItemText(IDC_FIX_TEXT, *s.FixFuncName);
    initialised = 1;
}

void TZeroDialog::ShowFixName() {
    const bool named = ZeroSettings && ZeroSettings->FixFuncName;
    SetItemText(IDC_FIX_TEXT, named ? *ZeroSettings->FixFuncName : std::string(kNoFixText));
}

void TZeroDialog::HandleMethodRadio(ZeroMethod method, int notify) {
    if (notify != kClicked || !initialised || !ZeroSettings) return;
    ZeroSettings->method = method;
    if (method == ZeroMethod::FixPoint)
        ShowFixName();
    else
        SetItemText(IDC_FIX_TEXT, kNoFixText);
}

void TZeroDialog::HandleFunctionButtonMsg(int notify) {
    if (notify != kClicked || !ZeroSettings) return;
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

    if (auto refusal = ReadAccuracy(GetItemText(IDC_ACCURACY, kFieldChars), z.accuracy)) {
        Tell(this, *refusal);
        return false;
    }
    if (auto refusal = ReadIterations(GetItemText(IDC_NITER, kFieldChars), z.niter)) {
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
