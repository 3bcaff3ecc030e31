// Function maps for tests: a function of each kind the rules tell apart, made
// through the operations the program uses, and samples as vectors.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/sampled_function.h"

namespace kurvelon {

inline std::vector<double> Vec(std::span<const double> values) { return {values.begin(), values.end()}; }

// A point list when `points`, else a keypad function over the map's ranges
// (f = t, or 1/t, undefined at the sample t = 0). Only a point list can be
// irregular, so `irregular` makes one.
inline void DefineKind(SampledFunction& map, bool irregular, bool undefined, bool points) {
    if (points || irregular) {
        map.DefineFunc(std::vector<double>{0, 1, irregular ? 2.5 : 2},
                       std::vector<double>{1, undefined ? 1e100 : 2, 3});
    } else if (undefined) {
        map.SetList({Labels(LabelCode::Const, 1, 1), Labels(LabelCode::Divide, 0, 1), Labels(LabelCode::T, 0, 1)},
                    std::string("1/t"));
    } else {
        map.SetList({Labels(LabelCode::T, 0, 1)}, std::string("t"));
    }
}

}  // namespace kurvelon
