#include "expr/formula.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "expr/cformat.h"

namespace kurvelon {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<LabelCode> WordCode(const std::string& w) {
    static const LabelCode codes[] = {LabelCode::T,      LabelCode::Sin,    LabelCode::Cos,    LabelCode::Tan, LabelCode::ArcSin,
                                LabelCode::ArcCos, LabelCode::ArcTan, LabelCode::Log,    LabelCode::Ln};
    for (LabelCode code : codes) {
        if (w == KeyText(code)) return code;
    }
    return std::nullopt;
}

std::optional<LabelCode> SymbolCode(char c) {
    switch (c) {
        case '+': return LabelCode::Plus;
        case '-': return LabelCode::Minus;
        case '*': return LabelCode::Times;
        case '/': return LabelCode::Divide;
        case '^': return LabelCode::Power;
        case '(': return LabelCode::LeftBracket;
        case ')': return LabelCode::RightBracket;
        default: return std::nullopt;
    }
}

// The characters of the stray character at pos: one byte, or a whole UTF-8
// sequence so the message shows what the user typed.
std::string StrayCharacter(const std::string& text, std::size_t pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    std::size_t len = 1;
    if (lead >= 0xF0 && lead < 0xF8) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    std::size_t n = 1;
    while (n < len && pos + n < text.size() &&
           (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) {
        ++n;
    }
    return text.substr(pos, n);
}

class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) {}

    TypedFormula Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            const char c = text_[i];
            if (IsBlank(c)) {
                ++i;
            } else if (IsAsciiLetter(c)) {
                std::size_t j = i;
                while (j < text_.size() && IsAsciiLetter(text_[j])) ++j;
                const std::string word = text_.substr(i, j - i);
                if (word == "pi") {
                    AddConstant(PiKeyText());
                } else if (word == "e") {
                    AddConstant(EKeyText());
                } else if (const auto code = WordCode(word)) {
                    AddKey(*code);
                } else {
                    return Fail(i, "unknown word \"" + word + "\"");
                }
                i = j;
            } else if (IsDigit(c) || c == '.') {
                const std::size_t n = NumberLength(i);
                if (n == 0) return Fail(i, "unexpected character \"" + StrayCharacter(text_, i) + "\"");
                if (OverflowPosition(text_.substr(i, n)) != std::string::npos) return TooLarge(i);
                AddConstant(text_.substr(i, n));
                i += n;
            } else if (c == '-' && OperandExpected() && i + 1 < text_.size() &&
                       (IsDigit(text_[i + 1]) || text_[i + 1] == '.') && NumberLength(i) > 1) {
                // No unary minus on the keypad: a negative number is a constant.
                const std::size_t n = NumberLength(i);
                if (OverflowPosition(text_.substr(i, n)) != std::string::npos) return TooLarge(i);
                AddConstant(text_.substr(i, n));
                i += n;
            } else if (const auto code = SymbolCode(c)) {
                AddKey(*code);
                ++i;
            } else {
                return Fail(i, "unexpected character \"" + StrayCharacter(text_, i) + "\"");
            }
        }
        result_.ok = true;
        return result_;
    }

private:
    std::size_t NumberLength(std::size_t pos) const {
        std::size_t consumed = 0;
        c_strtod(text_.c_str() + pos, &consumed);
        return consumed;
    }

    // Where the keypad would want an operand: a '-' there starts a number.
    bool OperandExpected() const {
        if (result_.tokens.empty()) return true;
        const LabelCode last = result_.tokens.back().label;
        return IsBinaryCode(last) || last == LabelCode::LeftBracket || IsUnaryCode(last);
    }

    void AddKey(LabelCode code) {
        const char* keytext = KeyText(code);
        result_.tokens.emplace_back(code, 0.0, static_cast<int>(std::strlen(keytext)));
        result_.display += keytext;
    }

    // Exactly as the constant dialog hands a text to the keypad.
    void AddConstant(const std::string& keytext) {
        const double value = NamedConstant(keytext).value_or(c_atof(keytext));
        result_.tokens.emplace_back(LabelCode::Const, value, static_cast<int>(keytext.size()));
        result_.display += keytext;
    }

    // A number beyond the largest double would silently be infinity.
    TypedFormula TooLarge(std::size_t pos) { return Fail(pos, "number too large to compute with"); }

    TypedFormula Fail(std::size_t pos, const std::string& what) {
        TypedFormula failed;
        failed.ok = false;
        failed.error_position = static_cast<int>(pos) + 1;
        failed.error = what + " at position " + std::to_string(pos + 1);
        return failed;
    }

    const std::string& text_;
    TypedFormula result_;
};

}  // namespace

// The keys name the constants rather than spell out digits: the token holds
// the double itself, and the formula shows pi and e as the user wrote them.
std::string PiKeyText() { return "pi"; }
std::string EKeyText() { return "e"; }

std::optional<double> NamedConstant(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const std::string name = text.substr(begin, end - begin);
    if (name == "pi") return std::numbers::pi;
    if (name == "e") return std::numbers::e;
    return std::nullopt;
}

TypedFormula LexFormula(const std::string& text) { return Lexer(text).Run(); }

}  // namespace kurvelon
