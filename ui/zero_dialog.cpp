#include "ui/zero_dialog.h"

#include <utility>

#include "app/rules.h"
#include "expr/cformat.h"
#include "ui/keypad_dialog.h"
#include "platform/services.h"
#include "ui/dialogkit.h"

namespace kurvelon {

using Z = ZeroField;

ZeroDialog::ZeroDialog(QWidget* parent, MainWindowHub* hub) : Form(parent, ZeroDescription()), hub_(hub) {
    OnClick(Z::Method, [this](int option) {
        if (auto method = ZeroMethodAt(option)) HandleMethodRadio(*method);
    });
    OnClick(Z::FixButton, [this](int) { HandleFunctionButtonMsg(); });
}

KeypadDialog* ZeroDialog::Keypad() const {
    // Left by its OK or Cancel, it is deleted a moment later: until then it
    // counts as gone.
    return AFunDialog && AFunDialog->IsOpen() ? AFunDialog.data() : nullptr;
}

void ZeroDialog::SetZeroSettings(ZeroSettings z) {
    working_ = std::move(z);
    const ZeroSettings& s = *working_;
    SetChoice(Z::Method, OptionOf(s.method));
    SetText(Z::Accuracy, cformat_int("%d", s.accuracy));
    SetText(Z::Iterations, cformat_int("%d", s.niter));
    if (s.method != ZeroMethod::FixPoint)
        SetText(Z::FixName, kNoFixText);
    else if (s.fix_name)
        SetText(Z::FixName, *s.fix_name);
    initialised = 1;
}

void ZeroDialog::ShowFixName() {
    const bool named = working_ && working_->fix_name;
    SetText(Z::FixName, named ? *working_->fix_name : std::string(kNoFixText));
}

void ZeroDialog::HandleMethodRadio(ZeroMethod method) {
    if (!initialised || !working_) return;
    working_->method = method;
    if (method == ZeroMethod::FixPoint)
        ShowFixName();
    else
        SetText(Z::FixName, kNoFixText);
}

void ZeroDialog::HandleFunctionButtonMsg() {
    if (!working_) return;
    if (working_->method != ZeroMethod::FixPoint) {
        Tell(this, Message(msg::kSelectUserDefined));
        return;
    }
    // A child, so that it goes when this dialog goes; it reports to this
    // dialog, which keeps fix(t) in its own copy until OK.
    AFunDialog = new KeypadDialog(this, static_cast<FunctionOwner*>(this));
    AFunDialog->show();
    AFunDialog->SetParentType(0, working_->fix_tokens, working_->fix_name);
}

void ZeroDialog::SetList(TokenList list, FuncText fnname) {
    if (working_) working_->SetList(std::move(list), std::move(fnname));
}

void ZeroDialog::FuncChange() { ShowFixName(); }

bool ZeroDialog::CanClose() {
    if (!working_) return true;  // nothing was handed to this dialog
    ZeroSettings& z = *working_;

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

    ZeroSettings handed = std::move(z);
    working_.reset();
    hub_->ZeroSet(std::move(handed));
    return true;
}

}  // namespace kurvelon
