#include "app/constant_description.h"

#include "expr/cformat.h"
#include "expr/formula.h"

namespace kurvelon {

namespace {

using C = ConstantField;

// Any text goes to the keypad, which reads what number it can; only a
// number too large for a double is refused, as it would be infinity.
std::optional<Message> ConstantRule(const std::string& text) {
    const std::size_t overflow = OverflowPosition(text);
    if (overflow == std::string::npos) return std::nullopt;
    return Message(cformat_int(Tr(msg::kConstantTooLargeFormat), static_cast<int>(overflow) + 1),
                   Tr(msg::kConstantTooLargeCaption));
}

}  // namespace

const DialogDescription<ConstantField>& ConstantDescription() {
    static const DialogDescription<ConstantField> d = [] {
        DialogDescription<ConstantField> out;
        out.caption = Tr("Enter constant");
        out.groups = {{{
            {Tr("Constant ="),
             {{C::Value,
               FieldKind::Text,
               "",
               {},
               Tr("Constant"),
               Tr("A number, or pi or e; the keypad reads as much of it as is a number."),
               ConstantRule}}},
            {"",
             {{C::Pi, FieldKind::Button, PiKeyText(), {}, "pi", Tr("Enters pi.")},
              {C::E, FieldKind::Button, EKeyText(), {}, "e", Tr("Enters e.")}}},
        }}};
        return out;
    }();
    return d;
}

}  // namespace kurvelon
