// What the settings dialogs and windows share: the size their number fields
// are read with, and the plain message box of a refusal or a note.
#pragma once
#include "app/messages.h"
#include "app/rules.h"
#include "platform/services.h"

namespace kurvelon {

// Edits are read as into a 30-character buffer.
inline constexpr int kFieldChars = 29;

inline void Tell(QWidget* owner, const Message& m) {
    GetServices().MessageBox(owner, m.text, m.caption, MsgButtons::OK, MsgIcon::None);
}

}  // namespace kurvelon
