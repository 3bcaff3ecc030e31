// The numeric field rules on arbitrary field texts (one field a line: range
// minimum, range maximum, sampling interval, accuracy, iterations, pen size,
// wave amplitude, wave period, initial t): whatever a rule accepts must keep
// the limits it promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/rules.h"
#include "engine/sampled_function.h"
#include "expr/cformat.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace kurvelon;

std::vector<std::string> Fields(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> fields(count);
    std::size_t k = 0;
    for (std::size_t i = 0; i < size && k < count; ++i) {
        if (data[i] == '\n')
            ++k;
        else
            fields[k] += static_cast<char>(data[i]);
    }
    return fields;
}

// c_strtod's count of characters read never passes the end of the text.
double Number(const std::string& text) {
    std::size_t used = 0;
    double v = c_strtod(text.c_str(), &used);
    FUZZ_CHECK(used <= std::strlen(text.c_str()));
    if (used == 0) FUZZ_CHECK(v == 0.0);
    const double a = c_atof(text);
    FUZZ_CHECK(a == v || (std::isnan(a) && std::isnan(v)) || used == 0);
    // A dialog's field reads a finite number that is the whole text (a comma
    // may stand for the point when there is none), and nothing else.
    const std::optional<double> field = ReadFieldNumber(text);
    if (!field) return std::nan("");
    FUZZ_CHECK(std::isfinite(*field));
    if (text.find(',') == std::string::npos) FUZZ_CHECK(*field == a);
    return *field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> f = Fields(data, size, 9);
    const SampledFunction map = MakeDefaultFunction();

    double min_val = 0, max_val = 0;
    if (!ReadRangeFields(f[0], f[1], min_val, max_val)) {
        FUZZ_CHECK(!f[0].empty() && !f[1].empty());
        FUZZ_CHECK(min_val < max_val);
    }
    for (int axis : {AXIS_Y, AXIS_T, AXIS_F}) {
        if (!CheckRangeFields(map, f[0], f[1], axis, min_val, max_val) && axis == AXIS_T) {
            const double intervals = (max_val - min_val) / map.Limits().t_inc;
            // The rule counts in float; allow for its rounding.
            FUZZ_CHECK(intervals >= 2 * (1 - 1e-6) && intervals <= 1500 * (1 + 1e-6));
        }
    }

    const double interval = Number(f[2]);
    if (CheckNewInterval(map, interval)) {
        FUZZ_CHECK(std::isfinite(interval) && interval >= 1e-9);
        FUZZ_CHECK((map.Limits().max_t - map.Limits().min_t) / interval <= 1500 * (1 + 1e-6));
        FUZZ_CHECK((map.Limits().max_t - map.Limits().min_t) / interval >= 2 * (1 - 1e-6));
    }

    int accuracy = -7;
    if (!ReadAccuracy(f[3], accuracy))
        FUZZ_CHECK(accuracy >= 1 && accuracy <= 14);
    else
        FUZZ_CHECK(accuracy == -7);
    int niter = -7;
    if (!ReadIterations(f[4], niter))
        FUZZ_CHECK(niter >= 2);
    else
        FUZZ_CHECK(niter == -7);
    const int pen = ReadPenSize(f[5]);
    if (!CheckPenSize(pen)) FUZZ_CHECK(pen >= 1 && pen <= msg::kMaxPenSize);

    const double amplitude = Number(f[6]), period = Number(f[7]);
    if (!CheckWave(amplitude, period)) FUZZ_CHECK(amplitude >= 0.0001 && period >= 0.0001);

    double t_min = 0, t_max = 0;
    const double start = Number(f[8]);
    if (ValidStartT(map, start, t_min, t_max)) FUZZ_CHECK(start >= t_min && start <= t_max);
    return 0;
}
