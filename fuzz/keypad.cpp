// Keypad check and evaluation on arbitrary key sequences, for memory errors,
// undefined behaviour and hangs, and for the fault finder agreeing with the
// check: the first eight
// bytes give t, then each byte is one key; the Constant key takes its value
// from the next eight bytes (any double, infinities and NaN included).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "expr/compiled.h"
#include "expr/validate.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace kurvelon;

constexpr LabelCode kKeys[] = {LabelCode::T,           LabelCode::Sin,          LabelCode::Cos,    LabelCode::Tan,
                               LabelCode::Plus,        LabelCode::Minus,        LabelCode::Times,  LabelCode::Divide,
                               LabelCode::Power,       LabelCode::Const,        LabelCode::Log,    LabelCode::Ln,
                               LabelCode::LeftBracket, LabelCode::RightBracket, LabelCode::ArcSin, LabelCode::ArcCos,
                               LabelCode::ArcTan,      LabelCode::ParamA,       LabelCode::ParamB, LabelCode::ParamC,
                               LabelCode::ParamD};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

double TakeDouble(const std::uint8_t*& p, const std::uint8_t* end) {
    double v = 0;
    std::size_t n = static_cast<std::size_t>(end - p) < sizeof v ? static_cast<std::size_t>(end - p) : sizeof v;
    std::memcpy(&v, p, n);
    p += n;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    const double t = TakeDouble(p, end);
    TokenList list;
    // Lists longer than a display line would hold only slow the search down.
    while (p < end && list.size() < 256) {
        const LabelCode code = kKeys[*p++ % kKeyCount];
        if (code == LabelCode::Const)
            list.emplace_back(code, TakeDouble(p, end), 8);
        else
            list.emplace_back(code, 0.0, 1);
    }
    const int valid = ValidateFunc(list);
    FUZZ_CHECK(valid == 0 || valid == 1);
    // The fault finder that names the first bad key agrees with the check.
    FUZZ_CHECK((valid == 1) == (list.empty() || !FirstInvalidKey(list)));
    // Also lists the keypad refuses: evaluation must end and stay in bounds
    // whatever it is given (its own notion of a malformed list is looser:
    // ")t(" evaluates to t).
    (void)CompileFunc(list).Evaluate(t);
    return 0;
}
