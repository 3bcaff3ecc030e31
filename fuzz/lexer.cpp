// The typed-formula reader on arbitrary text: a reading either yields keys
// whose texts make up the display exactly and form a formula the keypad's
// check accepts, or fails at a position inside the text with a reason that
// names it; read as keys after others it yields keys or fails the same way.
// What it yields goes through the evaluator. No constant it yields is
// infinite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/compiled.h"
#include "expr/formula.h"
#include "expr/validate.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool whole = size % 2 == 0;
    const kurvelon::TokenList before = {{kurvelon::LabelCode::T, 0.0, 1}};
    kurvelon::TypedFormula f = whole ? kurvelon::LexFormula(text) : kurvelon::LexKeys(text, before);
    if (!f.ok) {
        FUZZ_CHECK(f.error_position >= 1 && static_cast<std::size_t>(f.error_position) <= text.size() + 1);
        FUZZ_CHECK(!f.error.empty());
        if (f.error != kurvelon::formula_text::kEmpty)
            FUZZ_CHECK(f.error.find("character " + std::to_string(f.error_position)) != std::string::npos);
        FUZZ_CHECK(f.tokens.empty());
        return 0;
    }
    if (whole) FUZZ_CHECK(kurvelon::ValidateFunc(f.tokens) == 1 && !f.tokens.empty());
    std::size_t chars = 0;
    for (const kurvelon::Labels& key : f.tokens) {
        FUZZ_CHECK(key.nchar >= 0);
        // A typed number too large for a double is refused, never infinity.
        if (key.label == kurvelon::LabelCode::Const) FUZZ_CHECK(std::isfinite(key.cnum));
        chars += static_cast<std::size_t>(key.nchar);
    }
    FUZZ_CHECK(chars == f.display.size());
    std::string joined;
    for (const std::string& piece : kurvelon::SplitKeyTexts(f.tokens, f.display)) joined += piece;
    FUZZ_CHECK(joined == f.display);

    const int valid = kurvelon::ValidateFunc(f.tokens);
    FUZZ_CHECK(valid == 0 || valid == 1);
    if (valid) {
        const kurvelon::CompiledFunc compiled = kurvelon::CompileFunc(f.tokens);
        for (double t : {-2.5, 0.0, 1.0, 3.0}) (void)compiled.Evaluate(t);
    }
    return 0;
}
