// The parameters a..d as the user sets them: each one's value with the
// limits and step of its slider, the rules those obey, the play animation's
// step and the batch tool's "NAME=VALUE". Qt-free: the main window's panel,
// the remembered settings and the batch tool share them.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "app/rules.h"
#include "expr/params.h"

namespace kurvelon {

// One parameter's slider. The defaults: value 1 (a factor that changes
// nothing), limits -5 and 5, step 0.1 (100 slider positions).
struct ParamRange {
    double value = kParamDefault;
    double min = -5;
    double max = 5;
    double step = 0.1;
    bool operator==(const ParamRange&) const = default;
};

// Every parameter's slider, a..d.
struct ParamSet {
    std::array<ParamRange, kParamCount> ranges;
    ParamValues Values() const;
    bool operator==(const ParamSet&) const = default;
};

// A slider has at most this many steps; a finer step is refused.
inline constexpr int kMaxParamSteps = 100000;

// Why a range cannot be a slider's (limits not finite or not in order, a
// step that is not positive or gives more than kMaxParamSteps positions, a
// value outside the limits); nullopt when it can.
std::optional<Message> ParamRangeRefusal(const ParamRange& r);
// The slider's positions 0..SliderSteps(r) stand for min, min + step, ...,
// the last one for max.
int SliderSteps(const ParamRange& r);
double ValueAtPosition(const ParamRange& r, int position);
// The nearest position to r.value.
int PositionOf(const ParamRange& r);

// One tick of the play animation: a step on in `direction` (+1 or -1),
// turning back at a limit. Changes r.value and direction.
void PlayStep(ParamRange& r, int& direction);

// "a=2" read as parameter 0 and 2; the refusal's text otherwise (a name
// that is no parameter, a value that is not a finite number).
struct ParamAssignment {
    int index = 0;
    double value = 0;
};
std::optional<ParamAssignment> ReadParamAssignment(const std::string& text, std::string* why);

// "a, b, c, d": the parameters' names as the messages list them.
std::string ParamNamesList();

}  // namespace kurvelon
