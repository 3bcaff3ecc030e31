/*
 * Keeps the rules of a parameter's slider and converts between its value and its whole-number
 * position. ParamRangeRefusal comes first: the position arithmetic divides by the step and relies
 * on a range it has accepted. PlayStep goes from value to position, moves by one and goes back,
 * while ReadParamAssignment stands apart and reads a setting from text.
 */
#include "app/parameters.h"

#include <algorithm>
#include <cmath>

#include "expr/cformat.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {
constexpr const char* kParamCaption = N_("Parameters");
}

ParamValues ParamSet::Values() const {
    ParamValues v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = ranges[i].value;
    return v;
}

std::optional<Message> ParamRangeRefusal(const ParamRange& r) {
    // Written as !(min < max) so that equal limits are refused too.
    if (!std::isfinite(r.min) || !std::isfinite(r.max) || !(r.min < r.max))
        return Message(Tr("The minimum must be less than the maximum"), Tr(kParamCaption));
    // The step is known to be positive before it divides. The cap also catches a range that
    // overflows to infinity, and keeps the count small enough for SliderSteps to convert to int.
    if (!std::isfinite(r.step) || !(r.step > 0) || (r.max - r.min) / r.step > kMaxParamSteps)
        return Message(cformat_int(Tr("The step must be positive and give at most %d slider steps"), kMaxParamSteps),
                       Tr(kParamCaption));
    if (!std::isfinite(r.value) || r.value < r.min || r.value > r.max)
        return Message(Tr("The value must lie between the minimum and the maximum"), Tr(kParamCaption));
    return std::nullopt;
}

int SliderSteps(const ParamRange& r) {
    // A last step shorter than the others still reaches max.
    return std::max(1, static_cast<int>(std::ceil((r.max - r.min) / r.step - 1e-9)));
}

double ValueAtPosition(const ParamRange& r, int position) {
    if (position >= SliderSteps(r)) return r.max;
    if (position <= 0) return r.min;
    // min + k*step, rounded to the step's own digits so that 0.1 steps give
    // 0.3 and not 0.30000000000000004.
    const double v = r.min + position * r.step;
    // Six decimals beyond the step's own: a step of 0.25 gives 10^7, so values are rounded to
    // seven decimals.
    const double digits = std::pow(10.0, std::ceil(-std::log10(r.step)) + 6);
    const double rounded = std::round(v * digits) / digits;
    // A very small step can make digits infinite and the rounded value NaN; the unrounded v is
    // used then.
    return std::isfinite(rounded) ? std::min(rounded, r.max) : std::min(v, r.max);
}

int PositionOf(const ParamRange& r) {
    const double k = std::round((r.value - r.min) / r.step);
    return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(SliderSteps(r))));
}

void PlayStep(ParamRange& r, int& direction) {
    const int last = SliderSteps(r);
    int k = PositionOf(r) + direction;
    // Outside 0..last the direction flips and the move is counted again from the current position:
    // at 100 of 100, going up gives 101, so the next position is 99.
    if (k > last || k < 0) {
        direction = -direction;
        k = PositionOf(r) + direction;
    }
    r.value = ValueAtPosition(r, std::clamp(k, 0, last));
}

std::string ParamNamesList() {
    std::string names;
    for (int i = 0; i < kParamCount; ++i) names += (i ? ", " : "") + std::string(ParamName(i));
    return names;
}

// Splits at the first '=', so "a=b=2" fails on the value "b=2". The name must match exactly,
// without blanks. *why is written only on refusal, and the value is not compared with any slider
// limits.
std::optional<ParamAssignment> ReadParamAssignment(const std::string& text, std::string* why) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) {
        *why = cformat_any(Tr("\"%s\" is not NAME=VALUE"), text.c_str());
        return std::nullopt;
    }
    const std::string name = text.substr(0, eq), value = text.substr(eq + 1);
    std::optional<int> index;
    for (int i = 0; i < kParamCount; ++i)
        if (name == ParamName(i)) index = i;
    if (!index) {
        *why =
            cformat_any(Tr("\"%s\" is not a parameter: the parameters are %s"), name.c_str(), ParamNamesList().c_str());
        return std::nullopt;
    }
    const std::optional<double> v = ReadFieldNumber(value);
    if (!v) {
        *why = cformat_any(Tr("\"%s\" is not a number"), value.c_str());
        return std::nullopt;
    }
    return ParamAssignment{*index, *v};
}

}  // namespace kurvelon
