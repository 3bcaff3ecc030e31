/*
 * Describes the keypad dialog as data and tells which of its fields stand for a token of the
 * formula. KeypadDescription lays out the fields, TokenOf maps a field to its token or to nothing,
 * and TokenKeys joins the two by walking the first group of the layout and keeping the fields that
 * have a token. A new key therefore needs an enumerator, a place in that group and a case in
 * TokenOf. Both the layout and the list of keys are built on first use and stay unchanged
 * afterwards.
 */
#include "app/keypad_description.h"

#include "expr/cformat.h"

namespace kurvelon {

namespace {

using K = KeypadField;

// The name goes into the field as it stands and also into the help, so callers translate it first
// where it is a word: "plus" gives "Appends plus to the formula." Notation such as log is passed
// untranslated.
Field<K> Key(K key, const char* text, const char* name) {
    return {key, FieldKind::Button, text, {}, name, cformat_any(Tr("Appends %s to the formula."), name)};
}

}  // namespace

const DialogDescription<KeypadField>& KeypadDescription() {
    // The lambda runs at the first call only, so the texts keep the language that Tr gives at that
    // moment.
    static const DialogDescription<KeypadField> d = [] {
        DialogDescription<KeypadField> out;
        out.caption = Tr("Define Function");
        // The group of keys must stay first, as TokenKeys looks at groups.front() alone. Constant
        // is written out instead of going through Key because its help has to mention the extra
        // dialog.
        out.groups = {
            {{
                {"",
                 {Key(K::T, "t", "t"), Key(K::Plus, "+", Tr("plus")), Key(K::Minus, "-", Tr("minus")),
                  Key(K::Times, "*", Tr("times")), Key(K::Divide, "/", Tr("divided by"))}},
                {"",
                 {Key(K::Power, "^", Tr("to the power")),
                  Key(K::Log, "log", "log"),
                  Key(K::Ln, "ln", "ln"),
                  {K::Constant,
                   FieldKind::Button,
                   Tr("Constant"),
                   {},
                   Tr("Constant"),
                   Tr("Appends a number, pi or e, entered in a dialog of its own.")}}},
                {"",
                 {Key(K::Sin, "sin", Tr("sine")), Key(K::Cos, "cos", Tr("cosine")), Key(K::Tan, "tan", Tr("tangent"))}},
                {"",
                 {Key(K::ArcSin, "arcsin", Tr("arcsine")), Key(K::ArcCos, "arccos", Tr("arccosine")),
                  Key(K::ArcTan, "arctan", Tr("arctangent")), Key(K::LeftBracket, "(", Tr("opening bracket")),
                  Key(K::RightBracket, ")", Tr("closing bracket"))}},
                {"",
                 {Key(K::ParamA, "a", Tr("parameter a")), Key(K::ParamB, "b", Tr("parameter b")),
                  Key(K::ParamC, "c", Tr("parameter c")), Key(K::ParamD, "d", Tr("parameter d"))}},
            }},
            {{
                {Tr(kNewFunctionLabel),
                 {{K::Display,
                   FieldKind::Text,
                   "",
                   {},
                   Tr("Formula"),
                   Tr("The formula as the keys have built it so far."),
                   nullptr,
                   0,
                   true}}},
                {Tr("Type keys:"),
                 {{K::TypedLine,
                   FieldKind::Text,
                   "",
                   {},
                   Tr("Type keys"),
                   Tr("Type a formula: Enter or Add appends its keys; Enter on an empty line confirms, as OK does.")},
                  {K::Add,
                   FieldKind::Button,
                   Tr("Add"),
                   {},
                   Tr("Add typed keys"),
                   Tr("Appends the keys of the typed formula.")}}},
            }},
        };
        out.actions = {
            {K::Clear, FieldKind::Button, Tr("Clear"), {}, Tr("Clear"), Tr("Removes every key of the formula.")},
            {K::Delete, FieldKind::Button, Tr("Delete"), {}, Tr("Delete"), Tr("Removes the last key of the formula.")},
        };
        return out;
    }();
    return d;
}

std::optional<LabelCode> TokenOf(KeypadField key) {
    // Without a default, a compiler run with -Wswitch points here when KeypadField grows. The last
    // five enumerators append nothing and leave the switch for the nullopt below.
    switch (key) {
    case K::T: return LabelCode::T;
    case K::Plus: return LabelCode::Plus;
    case K::Minus: return LabelCode::Minus;
    case K::Times: return LabelCode::Times;
    case K::Divide: return LabelCode::Divide;
    case K::Power: return LabelCode::Power;
    case K::Log: return LabelCode::Log;
    case K::Ln: return LabelCode::Ln;
    case K::Constant: return LabelCode::Const;
    case K::Sin: return LabelCode::Sin;
    case K::Cos: return LabelCode::Cos;
    case K::Tan: return LabelCode::Tan;
    case K::ArcSin: return LabelCode::ArcSin;
    case K::ArcCos: return LabelCode::ArcCos;
    case K::ArcTan: return LabelCode::ArcTan;
    case K::LeftBracket: return LabelCode::LeftBracket;
    case K::RightBracket: return LabelCode::RightBracket;
    case K::ParamA: return LabelCode::ParamA;
    case K::ParamB: return LabelCode::ParamB;
    case K::ParamC: return LabelCode::ParamC;
    case K::ParamD: return LabelCode::ParamD;
    case K::Display:
    case K::TypedLine:
    case K::Add:
    case K::Clear:
    case K::Delete: break;
    }
    return std::nullopt;
}

const std::vector<KeypadField>& TokenKeys() {
    static const std::vector<KeypadField> keys = [] {
        std::vector<KeypadField> out;
        // Walked row by row, so the order is t, +, -, *, / and then ^, log and so on to d: 21 keys
        // in all.
        for (const Row<KeypadField>& r : KeypadDescription().groups.front().rows)
            for (const Field<KeypadField>& f : r.fields)
                if (TokenOf(f.key)) out.push_back(f.key);
        return out;
    }();
    return keys;
}

}  // namespace kurvelon
