// The Zero finding dialog by meaning: the method, accuracy and iterations,
// and the fix-point function fix(t) of the user-defined method.
#pragma once
#include "app/dialog_description.h"
#include "app/settings.h"

namespace kurvelon {

enum class ZeroField { Method, Accuracy, Iterations, FixButton, FixName, Instructions };

const DialogDescription<ZeroField>& ZeroDescription();

// What the fix-point function's field shows while no fix(t) is on view.
inline constexpr const char* kNoFixText = "                ";

// The method's option, in the order the description lists them, and back.
int OptionOf(ZeroMethod method);
std::optional<ZeroMethod> ZeroMethodAt(int option);

}  // namespace kurvelon
