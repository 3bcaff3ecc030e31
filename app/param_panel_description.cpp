#include "app/param_panel_description.h"

#include <array>

#include "expr/cformat.h"
#include "expr/params.h"

namespace kurvelon {

namespace {

using P = ParamField;

std::optional<Message> NumberRule(const std::string& text) {
    if (ReadFieldNumber(text)) return std::nullopt;
    return Message("\"" + text + "\" is not a number", kParamPanelTitle);
}

DialogDescription<ParamField> Describe(int index) {
    const std::string n = ParamName(index);
    DialogDescription<ParamField> out;
    out.caption = "Parameter " + n;
    auto number = [&](P key, const std::string& name, const std::string& help) {
        return Field<P>{key, FieldKind::Number, "", {}, name + " of " + n, help, NumberRule};
    };
    out.groups = {{{
        {n + " =",
         {{P::Slider, FieldKind::Number, "", {}, "Slider of " + n,
           "Moves " + n + " between its minimum and maximum by its step; the curves follow at once."},
          number(P::Value, "Value", "The value of " + n + ", between the minimum and the maximum.")}},
        {"Minimum:", {number(P::Minimum, "Minimum", "The slider's lowest value.")}},
        {"Maximum:", {number(P::Maximum, "Maximum", "The slider's highest value.")}},
        {"Step:", {number(P::Step, "Step", "How far one step of the slider moves " + n + ".")}},
        {"",
         {{P::Play, FieldKind::Button, "Play", {}, "Play " + n,
           "Moves " + n + " step by step between its limits and back, until Pause or a new function."}}},
    }}};
    return out;
}

}  // namespace

const DialogDescription<ParamField>& ParamPanelDescription(int index) {
    static const std::array<DialogDescription<ParamField>, kParamCount> all = {Describe(0), Describe(1), Describe(2),
                                                                               Describe(3)};
    return all[static_cast<std::size_t>(index)];
}

}  // namespace kurvelon
