#include "expr/formula.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "expr/cformat.h"
#include "expr/tr.h"
#include "expr/validate.h"

namespace kurvelon {
namespace {

// The typed line's own refusals; each names the 1-based character position.
constexpr const char* kUnknownWordFormat = N_("unknown word \"%s\" at character %d: the known words are %s");
constexpr const char* kUnexpectedFormat = N_("unexpected character \"%s\" at character %d");
constexpr const char* kTooLargeFormat = N_("number too large to compute with at character %d");
constexpr const char* kAmbiguousFormat =
    N_("\"%s\" at character %d makes an ambiguous product: write * and brackets to say what is multiplied, such as "
       "2^(2*t) or 2^2*t, 1/(2*t) or 1/2*t, sin(2*t) or sin(2)*t");
constexpr const char* kNeedsBracketsFormat = N_("\"%s\" at character %d needs its argument in brackets, such as %s(t)");
constexpr const char* kEndsEarlyAtFormat =
    N_("The formula ends too early at character %d: an operand or a bracket is missing");
constexpr const char* kBracketOpenAtFormat = N_("The bracket opened at character %d is not closed");

constexpr const char* kSqrtWord = "sqrt";
constexpr const char* kExpWord = "exp";
constexpr const char* kHalfText = "0.5";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// t and the parameters first: the known words are listed in this order,
// with pi and e after the operands.
constexpr LabelCode kWordCodes[] = {LabelCode::T,      LabelCode::ParamA, LabelCode::ParamB, LabelCode::ParamC,
                                    LabelCode::ParamD, LabelCode::Sin,    LabelCode::Cos,    LabelCode::Tan,
                                    LabelCode::ArcSin, LabelCode::ArcCos, LabelCode::ArcTan, LabelCode::Log,
                                    LabelCode::Ln};

std::optional<LabelCode> WordCode(const std::string& w) {
    for (LabelCode code : kWordCodes) {
        if (w == KeyText(code)) return code;
    }
    return std::nullopt;
}

std::string KnownWords() {
    std::string words;
    for (LabelCode code : kWordCodes) {
        if (!words.empty()) words += ", ";
        words += KeyText(code);
        if (code == LabelCode::ParamD) words += ", " + PiKeyText() + ", " + EKeyText();
    }
    return words + ", " + kSqrtWord + ", " + kExpWord;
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
    if (lead >= 0xF0 && lead < 0xF8)
        len = 4;
    else if (lead >= 0xE0)
        len = 3;
    else if (lead >= 0xC0)
        len = 2;
    std::size_t n = 1;
    while (n < len && pos + n < text.size() && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) {
        ++n;
    }
    return text.substr(pos, n);
}

int At(std::size_t pos) { return static_cast<int>(pos) + 1; }

// One word, number or symbol of the typed text.
struct Piece {
    enum Kind { Key, Number, Named, Sqrt, Exp } kind = Key;
    LabelCode code = LabelCode::T;  // the key's code; LabelCode::Const for numbers and pi, e
    std::size_t pos = 0, len = 0;
};

struct Refusal {
    std::size_t pos;
    std::string what;
};

// Splits the text into pieces, or names the first thing that is none.
std::optional<Refusal> Split(const std::string& text, std::vector<Piece>& pieces) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (IsAsciiLetter(c)) {
            std::size_t j = i;
            while (j < text.size() && IsAsciiLetter(text[j])) ++j;
            const std::string word = text.substr(i, j - i);
            Piece p{Piece::Key, LabelCode::T, i, j - i};
            if (word == PiKeyText() || word == EKeyText()) {
                p.kind = Piece::Named;
                p.code = LabelCode::Const;
            } else if (word == kSqrtWord) {
                p.kind = Piece::Sqrt;
            } else if (word == kExpWord) {
                p.kind = Piece::Exp;
            } else if (const auto code = WordCode(word)) {
                p.code = *code;
            } else {
                return Refusal{i, cformat_any(Tr(kUnknownWordFormat), word.c_str(), At(i), KnownWords().c_str())};
            }
            pieces.push_back(p);
            i = j;
        } else if (IsDigit(c) || c == '.') {
            std::size_t n = 0;
            c_strtod(text.c_str() + i, &n);
            if (n == 0) return Refusal{i, cformat_any(Tr(kUnexpectedFormat), StrayCharacter(text, i).c_str(), At(i))};
            // A number beyond the largest double would silently be infinity.
            if (OverflowPosition(text.substr(i, n)) != std::string::npos)
                return Refusal{i, cformat_int(Tr(kTooLargeFormat), At(i))};
            pieces.push_back(Piece{Piece::Number, LabelCode::Const, i, n});
            i += n;
        } else if (const auto code = SymbolCode(c)) {
            pieces.push_back(Piece{Piece::Key, *code, i, 1});
            ++i;
        } else {
            return Refusal{i, cformat_any(Tr(kUnexpectedFormat), StrayCharacter(text, i).c_str(), At(i))};
        }
    }
    return std::nullopt;
}

bool IsUnary(std::optional<LabelCode> code) { return code && IsUnaryCode(*code); }

bool OperandExpectedAfter(LabelCode code) {
    return IsBinaryCode(code) || code == LabelCode::LeftBracket || IsUnaryCode(code);
}

// Turns the pieces into keypad keys, left to right. Each open bracket, typed
// or put in, is a frame; the frame remembers the last operator typed at its
// level, which decides whether an implicit product is clear.
class Writer {
public:
    Writer(const std::string& text, const TokenList& before, bool fragment)
        : text_(text), before_(before), fragment_(fragment) {
        frames_.push_back(Frame{});
        expect_operand_ = before.empty() || OperandExpectedAfter(before.back().label);
        for (const Labels& key : before) {
            if (key.label == LabelCode::LeftBracket) ++open_before_;
            if (key.label == LabelCode::RightBracket && open_before_ > 0) --open_before_;
        }
    }

    TypedFormula Run() {
        std::vector<Piece> pieces;
        if (auto refusal = Split(text_, pieces)) return Fail(*refusal);
        pieces_ = &pieces;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (auto refusal = Take(k)) return FailAfterEarlierFault(*refusal);
        }
        return fragment_ ? FinishFragment() : FinishWhole();
    }

private:
    enum FrameKind { Root, Bracket, FactorWrap, OperandWrap };
    struct Frame {
        FrameKind kind = Root;
        std::size_t open_pos = 0;
        bool sqrt = false;                 // append ^0.5 when closed
        bool close_wrap = false;           // and then close the bracket put in before it
        std::optional<LabelCode> last_op;  // the last binary operator at this level
        bool bare_arg = false;             // the last operand was a function's unbracketed argument
    };
    struct Placed {
        std::size_t pos, len;  // where in the typed text (len 0: put in)
    };

    const Piece& PieceAt(std::size_t k) const { return (*pieces_)[k]; }
    std::string Source(const Piece& p) const { return text_.substr(p.pos, p.len); }

    std::optional<LabelCode> PreviousCode() const {
        if (!result_.tokens.empty()) return result_.tokens.back().label;
        if (before_.empty()) return std::nullopt;
        return before_.back().label;
    }

    void EmitKey(LabelCode code, std::size_t pos, std::size_t len) {
        const char* keytext = KeyText(code);
        result_.tokens.emplace_back(code, 0.0, static_cast<int>(std::strlen(keytext)));
        result_.display += keytext;
        placed_.push_back(Placed{pos, len});
    }

    // Exactly as the constant dialog hands a text to the keypad.
    void EmitConstant(const std::string& keytext, std::size_t pos, std::size_t len) {
        const double value = NamedConstant(keytext).value_or(c_atof(keytext));
        result_.tokens.emplace_back(LabelCode::Const, value, static_cast<int>(keytext.size()));
        result_.display += keytext;
        placed_.push_back(Placed{pos, len});
    }

    // An operand is complete: close the brackets put around a function's
    // negated argument, which is that operand alone.
    void OperandDone(bool bare_arg, std::size_t end) {
        expect_operand_ = false;
        frames_.back().bare_arg = bare_arg;
        while (frames_.back().kind == OperandWrap) {
            frames_.pop_back();
            EmitKey(LabelCode::RightBracket, end, 0);
            frames_.back().bare_arg = true;
        }
    }

    // A negated exponent or divisor ends where its factor does.
    void CloseFactorWraps(std::size_t pos) {
        while (frames_.back().kind == FactorWrap) {
            frames_.pop_back();
            EmitKey(LabelCode::RightBracket, pos, 0);
            frames_.back().bare_arg = false;
        }
    }

    // An operand follows an operand: a product, when it is clear what is
    // multiplied. Right after a power, a divisor or a function's unbracketed
    // argument it is not (2^2t, 1/2t, sin 2t); a number after an operand is
    // no product at all and stays as typed for the check to refuse.
    std::optional<Refusal> ImplicitProduct(const Piece& next) {
        if (expect_operand_ || next.kind == Piece::Number) return std::nullopt;
        if (fragment_ && result_.tokens.empty()) return std::nullopt;  // no product across keys
        const Frame& f = frames_.back();
        if (f.kind != Root && f.kind != Bracket) return Ambiguous(next);
        if (f.last_op == LabelCode::Power || f.last_op == LabelCode::Divide || f.bare_arg) return Ambiguous(next);
        EmitKey(LabelCode::Times, next.pos, 0);
        frames_.back().last_op = LabelCode::Times;
        expect_operand_ = true;
        return std::nullopt;
    }

    Refusal Ambiguous(const Piece& next) const {
        return Refusal{next.pos, cformat_any(Tr(kAmbiguousFormat), Source(next).c_str(), At(next.pos))};
    }

    // A minus sign where an operand belongs. Before a number it is that
    // number's sign, as the constant dialog takes it, unless a power follows
    // (-2^2 is -(2^2)). Otherwise it is -1 *, which the keypad's scan groups
    // as -(factor) except after ^ or / (and a function), where brackets
    // keep the factor together.
    void UnaryMinus(std::size_t& k) {
        const Piece& minus = PieceAt(k);
        const std::size_t n = pieces_->size();
        if (k + 1 < n && PieceAt(k + 1).kind == Piece::Number && PieceAt(k + 1).pos == minus.pos + 1 &&
            !(k + 2 < n && PieceAt(k + 2).kind == Piece::Key && PieceAt(k + 2).code == LabelCode::Power)) {
            const Piece& number = PieceAt(k + 1);
            const bool bare = IsUnary(PreviousCode());
            EmitConstant("-" + Source(number), minus.pos, number.len + 1);
            ++k;
            OperandDone(bare, number.pos + number.len);
            return;
        }
        const std::optional<LabelCode> prev = PreviousCode();
        if (prev == LabelCode::Power || prev == LabelCode::Divide || IsUnary(prev)) {
            Frame wrap;
            wrap.kind = IsUnary(prev) ? OperandWrap : FactorWrap;
            wrap.open_pos = minus.pos;
            frames_.push_back(wrap);
            EmitKey(LabelCode::LeftBracket, minus.pos, 0);
        }
        EmitConstant("-1", minus.pos, 1);
        EmitKey(LabelCode::Times, minus.pos, 0);
        frames_.back().last_op = LabelCode::Times;
        frames_.back().bare_arg = false;
    }

    // sqrt(x) is (x)^0.5 and exp(x) is e^(x); after ^ or a function the
    // whole is bracketed, as the keypad would otherwise take only e or (x).
    std::optional<Refusal> Function(std::size_t& k) {
        const Piece& word = PieceAt(k);
        const bool bracket_follows = k + 1 < pieces_->size() && PieceAt(k + 1).kind == Piece::Key &&
                                     PieceAt(k + 1).code == LabelCode::LeftBracket;
        if (!bracket_follows) {
            const std::string name = Source(word);
            return Refusal{word.pos, cformat_any(Tr(kNeedsBracketsFormat), name.c_str(), At(word.pos), name.c_str())};
        }
        if (auto refusal = ImplicitProduct(word)) return refusal;
        const std::optional<LabelCode> prev = PreviousCode();
        const bool wrap = prev == LabelCode::Power || IsUnary(prev);
        if (wrap) EmitKey(LabelCode::LeftBracket, word.pos, 0);
        if (word.kind == Piece::Exp) {
            EmitConstant(EKeyText(), word.pos, 0);
            EmitKey(LabelCode::Power, word.pos, 0);
        }
        const Piece& open = PieceAt(++k);
        Frame f;
        f.kind = Bracket;
        f.open_pos = open.pos;
        f.sqrt = word.kind == Piece::Sqrt;
        f.close_wrap = wrap;
        frames_.push_back(f);
        EmitKey(LabelCode::LeftBracket, open.pos, 1);
        expect_operand_ = true;
        return std::nullopt;
    }

    void CloseBracket(const Piece& close) {
        while (frames_.back().kind == FactorWrap || frames_.back().kind == OperandWrap) {
            frames_.pop_back();
            EmitKey(LabelCode::RightBracket, close.pos, 0);
        }
        EmitKey(LabelCode::RightBracket, close.pos, 1);
        const std::size_t end = close.pos + 1;
        if (frames_.back().kind == Bracket) {
            const Frame f = frames_.back();
            frames_.pop_back();
            if (f.sqrt) {
                EmitKey(LabelCode::Power, end, 0);
                EmitConstant(kHalfText, end, 0);
            }
            if (f.close_wrap) EmitKey(LabelCode::RightBracket, end, 0);
            OperandDone(false, end);
        } else if (fragment_ && open_before_ > 0) {
            --open_before_;  // closes a bracket of the keys before
            OperandDone(false, end);
        } else {
            expect_operand_ = false;  // stray: the check refuses it
        }
    }

    std::optional<Refusal> Take(std::size_t& k) {
        const Piece& p = PieceAt(k);
        switch (p.kind) {
        case Piece::Sqrt:
        case Piece::Exp: return Function(k);
        case Piece::Number:
        case Piece::Named: {
            if (auto refusal = ImplicitProduct(p)) return refusal;
            const bool bare = IsUnary(PreviousCode());
            EmitConstant(Source(p), p.pos, p.len);
            OperandDone(bare, p.pos + p.len);
            return std::nullopt;
        }
        case Piece::Key: break;
        }
        if (IsOperandCode(p.code)) {  // t or a parameter
            if (auto refusal = ImplicitProduct(p)) return refusal;
            const bool bare = IsUnary(PreviousCode());
            EmitKey(p.code, p.pos, p.len);
            OperandDone(bare, p.pos + p.len);
        } else if (IsUnaryCode(p.code)) {
            if (auto refusal = ImplicitProduct(p)) return refusal;
            EmitKey(p.code, p.pos, p.len);
            expect_operand_ = true;
        } else if (p.code == LabelCode::LeftBracket) {
            if (auto refusal = ImplicitProduct(p)) return refusal;
            Frame f;
            f.kind = Bracket;
            f.open_pos = p.pos;
            frames_.push_back(f);
            EmitKey(LabelCode::LeftBracket, p.pos, 1);
            expect_operand_ = true;
        } else if (p.code == LabelCode::RightBracket) {
            CloseBracket(p);
        } else if (expect_operand_ && p.code == LabelCode::Minus) {
            UnaryMinus(k);
        } else {
            if (!expect_operand_) {
                if (p.code != LabelCode::Power) CloseFactorWraps(p.pos);
                frames_.back().last_op = p.code;
                frames_.back().bare_arg = false;
            }
            EmitKey(p.code, p.pos, 1);  // misplaced ones stay for the check
            expect_operand_ = true;
        }
        return std::nullopt;
    }

    std::size_t End() const {
        std::size_t end = 0;
        for (const Placed& p : placed_) end = std::max(end, p.pos + p.len);
        return end;
    }

    // What the keypad's OK would say, at the typed character it concerns.
    std::optional<Refusal> KeyFaultRefusal(bool misplaced_only) const {
        const std::optional<KeyFault> fault = FirstInvalidKey(result_.tokens);
        if (!fault) return std::nullopt;
        switch (fault->kind) {
        case KeyFault::Misplaced: {
            const Placed& at = placed_[static_cast<std::size_t>(fault->index)];
            const std::string shown =
                at.len > 0 ? text_.substr(at.pos, at.len)
                           : SplitKeyTexts(result_.tokens, result_.display)[static_cast<std::size_t>(fault->index)];
            return Refusal{at.pos, cformat_any(Tr(formula_text::kMisplacedFormat), shown.c_str(), At(at.pos))};
        }
        case KeyFault::Empty:
            if (misplaced_only) return std::nullopt;
            return Refusal{0, Tr(formula_text::kEmpty)};
        case KeyFault::EndsEarly:
            if (misplaced_only) return std::nullopt;
            return Refusal{End(), cformat_int(Tr(kEndsEarlyAtFormat), At(End()))};
        case KeyFault::BracketOpen: {
            if (misplaced_only) return std::nullopt;
            std::size_t open = End();
            for (const Frame& f : frames_)
                if (f.kind == Bracket) open = f.open_pos;
            return Refusal{open, cformat_int(Tr(kBracketOpenAtFormat), At(open))};
        }
        }
        return std::nullopt;
    }

    TypedFormula FinishWhole() {
        if (!expect_operand_) CloseFactorWraps(End());
        if (auto refusal = KeyFaultRefusal(false)) return Fail(*refusal);
        result_.ok = true;
        return result_;
    }

    // Keys may follow, but not into what was put in: a bracket around a
    // negated factor or a sqrt or exp argument must close on this line.
    TypedFormula FinishFragment() {
        if (!expect_operand_) CloseFactorWraps(End());
        for (const Frame& f : frames_) {
            if (f.kind == FactorWrap || f.kind == OperandWrap)
                return Fail(Refusal{End(), cformat_int(Tr(kEndsEarlyAtFormat), At(End()))});
            if (f.kind == Bracket && (f.sqrt || f.close_wrap))
                return Fail(Refusal{f.open_pos, cformat_int(Tr(kBracketOpenAtFormat), At(f.open_pos))});
        }
        result_.ok = true;
        return result_;
    }

    // A whole formula's first fault is the leftmost one.
    TypedFormula FailAfterEarlierFault(const Refusal& refusal) {
        if (!fragment_) {
            if (auto earlier = KeyFaultRefusal(true)) return Fail(*earlier);
        }
        return Fail(refusal);
    }

    TypedFormula Fail(const Refusal& refusal) const {
        TypedFormula failed;
        failed.ok = false;
        failed.error_position = At(refusal.pos);
        failed.error = refusal.what;
        return failed;
    }

    const std::string& text_;
    const TokenList& before_;
    const bool fragment_;
    const std::vector<Piece>* pieces_ = nullptr;
    std::vector<Frame> frames_;
    std::vector<Placed> placed_;
    bool expect_operand_ = true;
    int open_before_ = 0;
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

TypedFormula LexFormula(const std::string& text) { return Writer(text, TokenList{}, false).Run(); }

TypedFormula LexKeys(const std::string& text, const TokenList& before) { return Writer(text, before, true).Run(); }

}  // namespace kurvelon
