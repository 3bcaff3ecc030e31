/*
 * Builds the description of each parameter's group of controls in the panel and hands out the one
 * asked for. Describe makes a group by putting the parameter's name into shared translated
 * templates, and gives the fields meant for typing a rule that accepts numbers only. All the
 * groups are made at the first call of ParamPanelDescription and kept.
 */
#include "app/param_panel_description.h"

#include <array>

#include "expr/cformat.h"
#include "expr/params.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {

using P = ParamField;

// Nullopt means accepted. Only the text is judged here; whether the numbers suit each other, such
// as a minimum below the maximum, is for ParamRangeRefusal.
std::optional<Message> NumberRule(const std::string& text) {
    if (ReadFieldNumber(text)) return std::nullopt;
    return Message(cformat_any(Tr("\"%s\" is not a number"), text.c_str()), Tr(kParamPanelTitle));
}

DialogDescription<ParamField> Describe(int index) {
    const std::string n = ParamName(index);
    DialogDescription<ParamField> out;
    out.caption = cformat_any(Tr("Parameter %s"), n.c_str());
    // TRANSLATORS: %s is the parameter's name, a, b, c or d.
    const auto with_name = [&n](const char* text) { return cformat_any(Tr(text), n.c_str()); };
    // The name comes marked with N_ and is translated inside with_name, while help must arrive
    // finished. The slider does not go through here and so has no NumberRule.
    auto number = [&](P key, const char* name, const std::string& help) {
        return Field<P>{key, FieldKind::Number, "", {}, with_name(name), help, NumberRule};
    };
    out.groups = {{{
        {n + " =",
         {{P::Slider,
           FieldKind::Number,
           "",
           {},
           with_name(N_("Slider of %s")),
           with_name(N_("Moves %s between its minimum and maximum by its step; the curves follow at once."))},
          number(P::Value, N_("Value of %s"), with_name(N_("The value of %s, between the minimum and the maximum.")))}},
        {Tr("Minimum:"), {number(P::Minimum, N_("Minimum of %s"), Tr("The slider's lowest value."))}},
        {Tr("Maximum:"), {number(P::Maximum, N_("Maximum of %s"), Tr("The slider's highest value."))}},
        {Tr("Step:"), {number(P::Step, N_("Step of %s"), with_name(N_("How far one step of the slider moves %s.")))}},
        {"",
         {{P::Play,
           FieldKind::Button,
           Tr("Play"),
           {},
           with_name(N_("Play %s")),
           with_name(N_("Moves %s step by step between its limits and back, until Pause or a new function."))}}},
    }}};
    return out;
}

}  // namespace

const DialogDescription<ParamField>& ParamPanelDescription(int index) {
    // One call for each parameter, in the order of the names. If kParamCount grows, add a call, or
    // the new entry stays an empty description.
    static const std::array<DialogDescription<ParamField>, kParamCount> all = {Describe(0), Describe(1), Describe(2),
                                                                               Describe(3)};
    return all[static_cast<std::size_t>(index)];
}

}  // namespace kurvelon
